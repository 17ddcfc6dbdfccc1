#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/UiDrawCommand.h"
#include "engine/Vector2.h"

namespace engine {
class Material;
}

namespace engine::ui {

class RectTransform;

// What a canvas tells its graphics while it collects their quads.
struct UiDrawContext {
    float scaleFactor = 1.0f;                  // screen pixels per canvas unit
    Rect clip{0.0f, 0.0f, 0.0f, 0.0f};         // the masks' screen rectangle; width 0: none
    NewContentAllowance* allowance = nullptr;  // none: a text may always draw itself anew
};

// Something a canvas draws in the rectangle of its object (an image, a text),
// and that may catch presses. Needs a RectTransform on its object; without one
// it draws nothing and catches nothing.
class Graphic : public Component {
public:
    static constexpr const char* kDefaultShader = "UI/Default";
    // A material with the vector "_Center" (x, y in canvas units from the canvas's centre) and the float
    // "_Slider" (the radius in canvas units) draws with a round hole there (shader "UI/GuideHole").
    static constexpr const char* kHoleCenterProperty = "_Center";
    static constexpr const char* kHoleRadiusProperty = "_Slider";

    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Presses on a graphic that is no raycast target pass to what lies below.
    [[nodiscard]] bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

    // None draws with the default UI shader; several graphics may share one material
    // (the grey look of unaffordable buttons uses "Sprites/ImageGrey").
    [[nodiscard]] const std::shared_ptr<Material>& material() const { return material_; }
    void SetMaterial(std::shared_ptr<Material> material) { material_ = std::move(material); }
    [[nodiscard]] std::string shaderName() const;

    // A hook that decides whether a screen point hits this graphic, asked after
    // the rectangle test; none lets every point inside the rectangle hit. Set in
    // code, so a copied graphic starts without one.
    void SetTouchFilter(std::function<bool(Vector2 screenPoint)> filter) { touchFilter_ = std::move(filter); }
    [[nodiscard]] bool hasTouchFilter() const { return static_cast<bool>(touchFilter_); }

    // The colour a button's transition lays over this graphic; multiplies color() when drawn.
    [[nodiscard]] Color transitionTint() const { return transitionTint_; }
    void SetTransitionTint(Color tint) { transitionTint_ = tint; }

    [[nodiscard]] RectTransform* rectTransform() const;

    // Whether a press at the screen point lands here: a raycast target, active
    // and enabled, the point inside the rectangle, and the touch filter and every
    // RaycastFilter on the object agreeing.
    [[nodiscard]] bool Raycast(Vector2 screenPoint) const;

    // Appends this graphic's quads (none when there is nothing to show).
    virtual void AppendDrawCommands(UiDrawList& out, const UiDrawContext& context) = 0;

protected:
    Graphic() = default;
    // Copies the look; not the touch filter (it belongs to the code that set it) nor a button's tint.
    Graphic(const Graphic& other);

    [[nodiscard]] Color drawColor() const { return color_ * transitionTint_; }
    [[nodiscard]] UiDrawCommand MakeCommand(const UiDrawContext& context) const;

private:
    void SetHole(UiDrawCommand& command, const UiDrawContext& context) const;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    std::shared_ptr<Material> material_;
    std::function<bool(Vector2)> touchFilter_;
    Color transitionTint_ = Color::white();
};

}  // namespace engine::ui
