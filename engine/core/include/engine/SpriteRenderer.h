#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Vector2.h"
#include "engine/WorldDrawItem.h"

namespace engine {

// A picture on a flat quad in the object's local x-y plane, centred on the
// object, facing a viewer that looks along the object's forward (the quad's
// front is on its -z side). pixelsPerUnit picture pixels make one local unit.
class SpriteRenderer final : public ComponentT<SpriteRenderer>, public Renderable {
public:
    SpriteRenderer() = default;

    [[nodiscard]] const std::shared_ptr<const Image>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Image> sprite) { sprite_ = std::move(sprite); }
    // The picture at a resource path ("Textures/finger"), for templates; a missing one is logged.
    void SetSpritePath(std::string resourcePath);

    // Tints the picture (alpha included).
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    [[nodiscard]] bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    // Among transparent items, higher draws later (in front).
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float pixels);
    [[nodiscard]] const std::string& shaderName() const { return shaderName_; }
    void SetShaderName(std::string shaderName) { shaderName_ = std::move(shaderName); }

    // The quad's width and height in local units; zero without a picture.
    [[nodiscard]] Vector2 size() const;

    // One quad; nothing without a picture or for a camera that does not draw the object's layer.
    void CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) override;

private:
    std::shared_ptr<const Image> sprite_;
    Color color_ = Color::white();
    bool flipX_ = false;
    bool flipY_ = false;
    int sortingOrder_ = 0;
    float pixelsPerUnit_ = 100.0f;
    std::string shaderName_ = "Unlit/Transparent";
};

}  // namespace engine
