#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"
#include "engine/ui/RaycastFilter.h"

namespace engine {
class Camera;
class ComponentRegistry;
class Material;
}  // namespace engine
namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine::ui

// The guide overlay's round cut-out: a component beside the overlay's image,
// whose material (shader "UI/GuideHole") takes the hole's centre "_Center" and
// radius "_Slider" in the canvas's units. The hole is laid over a target
// rectangle (a button) or, for a target in the 3D scene, over a circle on the
// screen. Presses on the target pass through to what lies under the hole;
// every other press lands on the overlay, so nothing else can be tapped.
class CircleGuidanceController final : public engine::ComponentT<CircleGuidanceController>,
                                       public engine::ui::RaycastFilter {
public:
    CircleGuidanceController() = default;
    // A copy takes its own material and canvas when it is set up.
    CircleGuidanceController(const CircleGuidanceController& other) : ComponentT(other), RaycastFilter(other) {}

    std::vector<engine::WeakRef<engine::ui::Image>> Target;  // not read
    std::int32_t TargetIndex = 0;                            // not read

    void Awake() override;

    void SetTargetImage(engine::ui::RectTransform* target);
    [[nodiscard]] engine::ui::RectTransform* targetImage() const { return _targetImage.get(); }
    // Lays the hole over the target's rectangle: centred on it, as wide as half its diagonal.
    void InitTargetSize(engine::ui::RectTransform& image);
    // Lays the hole over a circle of the screen (pixels, origin bottom left): a target in the 3D scene.
    // Presses inside the circle pass through.
    void InitTargetCircle(engine::Vector2 screenCenter, float screenRadius);
    void UpdateNewPlayerState() { OpenAnimation = true; }

    // The last press's answer: false when it fell on the target.
    [[nodiscard]] bool IsonTargetImage() const { return _isOutOfTargetImage; }
    [[nodiscard]] bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    // The hole as the material holds it, in canvas units from the canvas's centre.
    [[nodiscard]] engine::Vector2 holeCenter() const { return {_center.x, _center.y}; }
    [[nodiscard]] float holeRadius() const { return _radius; }

    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void FindCanvas();
    [[nodiscard]] engine::Vector2 WorldToCanvasPos(engine::Vector3 world) const;
    void ApplyHole(engine::Vector2 center, float radius);

    std::array<engine::Vector3, 4> _corners{};
    engine::Vector4 _center;
    float _radius = 0.0f;
    std::shared_ptr<engine::Material> _material;
    float _currentRadius = 0.0f;
    float _shrinkTime = 0.2f;  // not read: the hole does not shrink
    engine::WeakRef<engine::ui::RectTransform> _targetImage;
    engine::WeakRef<engine::ui::Canvas> canvas;
    engine::WeakRef<engine::Camera> _camera;
    mutable bool _isOutOfTargetImage = false;
    std::function<void()> hasClick;  // not called
    float _shrinkVelocity = 0.0f;    // not read
    bool isTouch = false;
    bool OpenAnimation = false;
    // The screen circle of a 3D target: presses inside it pass through.
    std::optional<std::pair<engine::Vector2, float>> screenCircle_;
};
