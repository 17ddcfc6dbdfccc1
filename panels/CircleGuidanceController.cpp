/*
 * Cuts a round hole into a guide overlay by writing a centre and a radius to a private copy of the
 * image's material, and decides which presses get through. Awake makes that copy; both Init
 * methods turn a target into canvas units and hand the result to ApplyHole, the one place that
 * writes the hole. Presses are judged against the target in screen pixels, not against the hole as
 * drawn: a button passes presses in its rectangle, even though the circle around it is larger.
 */
#include "panels/CircleGuidanceController.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "panels/GuidanceEventPenetrate.h"

void CircleGuidanceController::Awake() {
    engine::ui::Image* overlay = GetComponent<engine::ui::Image>();
    if (overlay == nullptr || overlay->material() == nullptr) {
        engine::Log::Error("CircleGuidanceController: \"" + name() +
                           "\" has no image with a material; the guide overlay shows no hole");
        return;
    }
    // The hole belongs to this overlay alone, not to the template it was copied from.
    _material = std::make_shared<engine::Material>(*overlay->material());
    overlay->SetMaterial(_material);
    ApplyHole({}, 0.0f);
}

void CircleGuidanceController::SetTargetImage(engine::ui::RectTransform* target) {
    _targetImage =
        target != nullptr ? target->WeakAs<engine::ui::RectTransform>() : engine::WeakRef<engine::ui::RectTransform>();
}

void CircleGuidanceController::FindCanvas() {
    // The canvas is searched for again only once the remembered one is gone.
    if (canvas.alive()) return;
    if (engine::ui::Canvas* found = GetComponentInParent<engine::ui::Canvas>()) {
        canvas = found->WeakAs<engine::ui::Canvas>();
        if (engine::Camera* camera = found->worldCamera()) _camera = camera->WeakAs<engine::Camera>();
    }
}

engine::Vector2 CircleGuidanceController::WorldToCanvasPos(engine::Vector3 world) const {
    // On the screen-space canvas a world point below it is a screen pixel.
    engine::ui::Canvas* found = canvas.get();
    // With no canvas, screen pixels stand in for canvas units.
    if (found == nullptr) return {world.x, world.y};
    return found->rectTransform().ScreenPointToLocalPoint({world.x, world.y});
}

void CircleGuidanceController::InitTargetSize(engine::ui::RectTransform& image) {
    FindCanvas();
    isTouch = false;
    OpenAnimation = true;
    // A circle left from an earlier scene target would overrule this rectangle in
    // IsRaycastLocationValid.
    screenCircle_.reset();
    SetTargetImage(&image);
    _corners = image.GetWorldCorners();  // bottom left, top left, top right, bottom right
    const engine::Vector2 bottomLeft = WorldToCanvasPos(_corners[0]);
    const engine::Vector2 topRight = WorldToCanvasPos(_corners[2]);
    // Half the diagonal makes the circle reach the rectangle's corners: 60 by 80 units has a
    // diagonal of 100, so the radius is 50.
    const float radius = engine::Vector2::Distance(bottomLeft, topRight) * 0.5f;
    const engine::Vector3 middle{_corners[0].x + (_corners[3].x - _corners[0].x) * 0.5f,
                                 _corners[0].y + (_corners[1].y - _corners[0].y) * 0.5f, 0.0f};
    const engine::Vector2 center = WorldToCanvasPos(middle);
    if (engine::ui::Canvas* found = canvas.get()) {
        for (const engine::Vector3& corner : found->rectTransform().GetWorldCorners()) {
            _currentRadius = std::max(_currentRadius, engine::Vector2::Distance(center, WorldToCanvasPos(corner)));
        }
    }
    ApplyHole(center, radius);
}

void CircleGuidanceController::InitTargetCircle(engine::Vector2 screenCenter, float screenRadius) {
    FindCanvas();
    isTouch = false;
    OpenAnimation = true;
    SetTargetImage(nullptr);
    screenCircle_ = std::make_pair(screenCenter, screenRadius);
    const engine::ui::Canvas* found = canvas.get();
    // The radius arrives in pixels and the material wants canvas units: at a scale factor of 2, 80
    // pixels become 40. The fallback of 1 also keeps a zero factor out of the division.
    const float scale = found != nullptr && found->scaleFactor() > 0.0f ? found->scaleFactor() : 1.0f;
    ApplyHole(WorldToCanvasPos({screenCenter.x, screenCenter.y, 0.0f}), screenRadius / scale);
}

void CircleGuidanceController::ApplyHole(engine::Vector2 center, float radius) {
    _center = {center.x, center.y, 0.0f, 0.0f};
    _radius = radius;
    // Without a material the values are still kept, so holeCenter and holeRadius answer as usual.
    if (_material == nullptr) return;
    _material->SetVector(engine::ui::Graphic::kHoleCenterProperty, _center);
    _material->SetFloat(engine::ui::Graphic::kHoleRadiusProperty, _radius);
}

bool CircleGuidanceController::IsRaycastLocationValid(engine::Vector2 screenPoint) const {
    bool catches = GuidanceEventPenetrate::CatchesPress(_targetImage.get(), screenPoint);
    // A screen circle replaces the rectangle's answer, which is "caught" here because
    // InitTargetCircle clears the target. A press exactly on the rim passes.
    if (screenCircle_) catches = engine::Vector2::Distance(screenPoint, screenCircle_->first) > screenCircle_->second;
    _isOutOfTargetImage = catches;
    return catches;
}

void CircleGuidanceController::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<CircleGuidanceController>("CircleGuidanceController");
}
