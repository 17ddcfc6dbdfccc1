/*
 * Lets a guide overlay take every press except those on its target, with the test in a static
 * method so that other filters can use it.
 */
#include "panels/GuidanceEventPenetrate.h"

#include "engine/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

void GuidanceEventPenetrate::SetTargetImage(engine::ui::RectTransform* target) {
    _targetImage =
        target != nullptr ? target->WeakAs<engine::ui::RectTransform>() : engine::WeakRef<engine::ui::RectTransform>();
}

bool GuidanceEventPenetrate::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    return CatchesPress(_targetImage.get(), screenPoint);
}

bool GuidanceEventPenetrate::CatchesPress(const engine::ui::RectTransform* target, engine::Vector2 screenPoint) {
    // A target destroyed while the guide shows reads as null here too, so the overlay then catches
    // every press.
    return target == nullptr || !target->ContainsScreenPoint(screenPoint);
}

void GuidanceEventPenetrate::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<GuidanceEventPenetrate>("GuidanceEventPenetrate");
}
