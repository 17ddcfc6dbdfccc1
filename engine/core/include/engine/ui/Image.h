#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A picture or a plain colour filling its rectangle. Without a sprite the
// rectangle is drawn in the colour; with one, the sprite (or its sub-rectangle)
// tinted by the colour.
class Image final : public ComponentT<Image, Graphic> {
public:
    enum class Type {
        Simple = 0,  // the whole rectangle
        Filled = 1,  // the left fillAmount of it, the sprite cut the same way (a bar)
    };

    [[nodiscard]] const std::shared_ptr<const engine::Image>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const engine::Image> sprite);
    // The sprite from a picture file under the resource root ("UI/coin" is UI/coin.png
    // or .jpg); a missing or unreadable file is logged and leaves no sprite.
    void SetSpritePath(std::string resourcePath);
    [[nodiscard]] const std::string& spritePath() const { return spritePath_; }
    // The part of the sprite shown, in its pixels with the origin at its bottom left; none: all of it.
    [[nodiscard]] const std::optional<Rect>& spriteRect() const { return spriteRect_; }
    void SetSpriteRect(std::optional<Rect> pixels) { spriteRect_ = pixels; }
    void SetSpriteRectPixels(Rect pixels) { spriteRect_ = pixels; }

    [[nodiscard]] Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // 0..1; used by Filled.
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void AppendDrawCommands(UiDrawList& out, const UiDrawContext& context) override;

private:
    std::shared_ptr<const engine::Image> sprite_;
    std::string spritePath_;
    std::optional<Rect> spriteRect_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui
