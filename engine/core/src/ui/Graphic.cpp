/*
 * Decides whether a screen point hits a graphic, and fills in the parts of a draw command that do
 * not depend on what kind of graphic it is.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// Both graphics point to the same material afterwards. The touch filter is not carried over.
Graphic::Graphic(const Graphic& other)
    : Component(other), color_(other.color_), raycastTarget_(other.raycastTarget_), material_(other.material_) {}

std::string Graphic::shaderName() const { return material_ != nullptr ? material_->shaderName() : kDefaultShader; }

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// Each step can only refuse the hit: first the flags, then the rectangle, then the touch filter,
// then the live RaycastFilter components on the same object.
bool Graphic::Raycast(Vector2 screenPoint) const {
    if (!raycastTarget_ || !isActiveAndEnabled()) return false;
    const RectTransform* area = rectTransform();
    if (area == nullptr || !area->ContainsScreenPoint(screenPoint)) return false;
    if (touchFilter_ && !touchFilter_(screenPoint)) return false;
    for (const auto& component : gameObject().components()) {
        const auto* filter = dynamic_cast<const RaycastFilter*>(component.get());
        if (filter == nullptr || !component->isActiveAndEnabled() || component->destroyed()) continue;
        if (!filter->IsRaycastLocationValid(screenPoint)) return false;
    }
    return true;
}

UiDrawCommand Graphic::MakeCommand(const UiDrawContext& context) const {
    UiDrawCommand command;
    command.color = drawColor();
    command.shaderName = shaderName();
    command.clip = context.clip;
    // The centre property decides whether the material has a hole; without it the radius is not
    // looked at.
    if (material_ != nullptr && material_->HasVector(kHoleCenterProperty)) SetHole(command, context);
    return command;
}

void Graphic::SetHole(UiDrawCommand& command, const UiDrawContext& context) const {
    // The material keeps the hole in the canvas's units, from the canvas's centre.
    const Vector4 center = material_->GetVector(kHoleCenterProperty);
    Canvas* canvas = GetComponentInParent<Canvas>();
    const RectTransform* root = canvas != nullptr ? &canvas->rectTransform() : nullptr;
    command.holeCenter =
        root != nullptr ? root->LocalPointToScreenPoint({center.x, center.y}) : Vector2{center.x, center.y};
    // The centre goes through the canvas's transform, but a radius is a length and needs only the
    // scale: 50 units at scale 2 become 100 pixels.
    command.holeRadius = material_->GetFloat(kHoleRadiusProperty) * context.scaleFactor;
}

}  // namespace engine::ui
