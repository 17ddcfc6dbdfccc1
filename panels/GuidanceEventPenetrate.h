#pragma once

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Vector2.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
class ComponentRegistry;
}
namespace engine::ui {
class RectTransform;
}

// A touch filter for a guide overlay: presses on the target's rectangle pass
// through to the control under it, every other press lands on the overlay (and
// goes no further). Without a target the overlay catches every press.
class GuidanceEventPenetrate final : public engine::ComponentT<GuidanceEventPenetrate>,
                                     public engine::ui::RaycastFilter {
public:
    GuidanceEventPenetrate() = default;
    GuidanceEventPenetrate(const GuidanceEventPenetrate& other) : ComponentT(other), RaycastFilter(other) {}

    void SetTargetImage(engine::ui::RectTransform* target);
    [[nodiscard]] engine::ui::RectTransform* targetImage() const { return _targetImage.get(); }

    [[nodiscard]] bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    // The rule both guide filters share: false (the press passes) on the target's rectangle.
    [[nodiscard]] static bool CatchesPress(const engine::ui::RectTransform* target, engine::Vector2 screenPoint);

    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    engine::WeakRef<engine::ui::RectTransform> _targetImage;
};
