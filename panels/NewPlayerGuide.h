#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Vector3.h"
#include "framework/ui/GamePanels.h"
#include "game/INewPlayerGuide.h"

namespace engine {
class Animation;
class ComponentRegistry;
class SpriteRenderer;
class Transform;
}  // namespace engine

class CircleGuidanceController;

// The new-player guide: eight named steps that lead a new player through the
// first plays. Each step is recorded finished once, by the screen that sees the
// player do it; a finished step is never shown again and the record is part of
// the saved progress. A component on the guide object "UINewPlayerGuide",
// which the game controller creates on first use. Main thread only.
//
// A step with a target dims the screen but for a round hole over the target,
// and the 2D finger taps at it; until the step is done only the target can be
// pressed. The cutting steps show the 3D finger over the model instead.
class NewPlayerGuide final : public engine::ComponentT<NewPlayerGuide>, public INewPlayerGuide {
public:
    static constexpr std::string_view kTemplatePath = GamePanels::NewPlayerGuide.path;
    static constexpr std::string_view kFingerParentName = "FingerParent";
    static constexpr std::string_view kFingerPath = "FingerParent/Finger";
    static constexpr std::string_view kOverlayPath = "Mask";
    static constexpr std::string_view kFingerClickClip = "FingerClick";
    // The scene's 3D finger that shows the cutting stroke over the model.
    static constexpr std::string_view k3DFingerObjectName = "finger";
    // Where the finger waits while the 3D finger shows, in the guide's units.
    static constexpr engine::Vector3 kCuttingFingerPlace{299.0f, 599.0f, 0.0f};
    // The fingertip taps this far right of and below the target's centre, in the guide's units.
    static constexpr engine::Vector3 kFingerOffset{50.0f, -50.0f, 0.0f};
    // The hole over a gift on a booth, in the guide's units.
    static constexpr float kSceneTargetRadius = 150.0f;

    NewPlayerGuide() = default;
    // A copy looks its parts up again when it is set up.
    NewPlayerGuide(const NewPlayerGuide& other) : ComponentT(other), INewPlayerGuide(other) {}

    // The action that shows each step, by step name.
    std::map<std::string, std::function<void()>, std::less<>> functionDic;
    engine::WeakRef<engine::Transform> fingerParent;
    engine::WeakRef<engine::Animation> fingerAnimation;  // the 2D pointing finger
    engine::WeakRef<engine::Transform> _target;          // what the current step points at
    engine::WeakRef<engine::Animation> _3DFinger;
    engine::WeakRef<engine::SpriteRenderer> _3dFingerRenderer;
    engine::WeakRef<CircleGuidanceController> overlay;  // the dimming with the hole

    // Finds the fingers and the overlay (each may be missing: the guide then
    // records steps without showing that part) and registers the step actions.
    void Awake() override;
    // Keeps the finger and the hole on the target as it moves (a sliding shelf, a pressed button).
    void LateUpdate() override;
    void OnDisable() override;

    // Shows `guideName` pointing at `target` unless a step is showing already.
    void OnShow(std::string_view guideName, engine::Transform* target) override;
    // Lays out the fingers and the overlay for the step `id`; nothing for an unknown name.
    void GuideRequest(std::string_view id);
    // Records `GuideStr` finished, hides the fingers and the guide, counts the step
    // and reports its analytics event. True only when this call finished it.
    bool GuideFinishCondition(std::string_view GuideStr = "") override;
    // Shows or hides the 3D finger.
    void Set3DFingerActive(bool fingerActive = true) override;
    [[nodiscard]] engine::GameObject& GuideObject() override { return gameObject(); }
    // Reports the analytics event of a finished step; nothing for a step without one.
    static void GABuried(std::string_view str);
    // The analytics event of a finished step; empty for a step without one.
    [[nodiscard]] static std::string_view FinishEvent(std::string_view step);
    // Registers the action of step number `id` (its index in the step list).
    void AddListener(int id);

    // The step on screen; empty while the guide is hidden.
    [[nodiscard]] const std::string& currentStep() const { return currentStep_; }

    // Makes "NewPlayerGuide" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void ShowSlider1();
    void PointAtTarget();
    void PointAtSceneTarget();
    void ShowIdleHint();
    void Show2DFinger(bool shown);
    void Play3DFinger();
    void ShowOverlay(bool shown);
    // Where the target shows on the screen, in pixels; none without a target (or a camera for a 3D one).
    [[nodiscard]] bool TargetScreenPoint(engine::Vector3& point) const;
    void FollowTarget();
    // The panel under the canvas's root that holds the target (the main HUD for a target in the scene).
    [[nodiscard]] engine::Transform* TargetPanel() const;
    void PlaceOverTargetPanel();

    std::string currentStep_;
    bool targetInScene_ = false;
};
