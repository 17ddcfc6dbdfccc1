/*
 * Runs the new player's guide one step at a time. Awake finds the fingers and the overlay and
 * fills a table from step name to action; OnShow stores the target, places the guide among the
 * panels and runs the step's action through GuideRequest. Pointing steps then follow their target
 * from LateUpdate, while the two slider steps play the 3D finger's stroke instead.
 * GuideFinishCondition closes the guide, records the step as done and reports its event.
 * currentStep_ and targetInScene_ tell LateUpdate what to follow, and OnDisable resets both.
 */
#include "panels/NewPlayerGuide.h"

#include <array>
#include <string>
#include <utility>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseView.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "panels/CircleGuidanceController.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

// The analytics event each step reports when it is finished.
constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kFinishEvents = {{
    {GuideStep::Slider1, "Guide_start"},
    {GuideStep::OnShelvesBtn, "Guide_upload"},
    {GuideStep::UpgradeBtn, "Guide_upgrade"},
    {GuideStep::CuttingBtn1, "Guide_cutbutton"},
    {GuideStep::Selling, "Guide_sellpannel"},
    {GuideStep::Selled, "Guide_sellbutton"},
}};
// Reported when the Selling step starts, whereas the events above are sent when a step finishes.
constexpr std::string_view kShelfFullEvent = "Guide_full";
// The cutting game of the first step starts halfway through the camera move it skips.
constexpr float kCuttingStartShareOfCameraMove = 0.5f;

// Steps whose target is a control on the canvas. Selling is absent because its target stands in
// the scene and is followed through targetInScene_ instead.
[[nodiscard]] bool PointsAtTarget(std::string_view step) {
    return step == GuideStep::OnShelvesBtn || step == GuideStep::UpgradeBtn || step == GuideStep::CuttingBtn1 ||
           step == GuideStep::Selled || step == GuideStep::CuttingBtn2;
}

// Screen pixels per guide unit.
[[nodiscard]] float CanvasScale(const engine::Component& onCanvas) {
    const auto* canvas = onCanvas.GetComponentInParent<engine::ui::Canvas>();
    return canvas != nullptr && canvas->scaleFactor() > 0.0f ? canvas->scaleFactor() : 1.0f;
}

}  // namespace

// Each part is optional: one that is not found leaves its reference empty, and the methods below
// test for that before use.
void NewPlayerGuide::Awake() {
    if (engine::Transform* parent = transform().Find(kFingerParentName))
        fingerParent = parent->WeakAs<engine::Transform>();
    if (engine::Transform* finger = transform().Find(kFingerPath)) {
        if (auto* animation = finger->gameObject().GetComponent<engine::Animation>())
            fingerAnimation = animation->WeakAs<engine::Animation>();
    }
    if (engine::Transform* mask = transform().Find(kOverlayPath)) {
        if (auto* circle = mask->gameObject().GetComponent<CircleGuidanceController>())
            overlay = circle->WeakAs<CircleGuidanceController>();
    }
    // The 3D finger's clip draws its stroke along the shipped finger path (the FingerPathFollower on
    // "finger", "FingerPathJson/CutStroke/CutStroke0"): playing the clip plays the stroke.
    if (engine::GameObject* finger3D = engine::GameObject::Find(k3DFingerObjectName)) {
        if (auto* animation = finger3D->GetComponent<engine::Animation>())
            _3DFinger = animation->WeakAs<engine::Animation>();
        if (auto* renderer = finger3D->GetComponent<engine::SpriteRenderer>())
            _3dFingerRenderer = renderer->WeakAs<engine::SpriteRenderer>();
    }
    for (int id = 0; id < static_cast<int>(GuideStep::All.size()); ++id) AddListener(id);
    ShowOverlay(false);
}

void NewPlayerGuide::AddListener(int id) {
    if (id < 0 || id >= static_cast<int>(GuideStep::All.size())) return;
    const std::string_view step = GuideStep::All[static_cast<std::size_t>(id)];
    // The action captures the name from GuideStep::All rather than the temporary string made for
    // the key.
    functionDic[std::string(step)] = [this, step] { GuideRequest(step); };
}

void NewPlayerGuide::OnShow(std::string_view guideName, engine::Transform* target) {
    // A guide already on show ignores new requests; the current step has to be finished or the
    // guide hidden first.
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    // Must be stored before the two calls below, as both the placement and the step's action read
    // it.
    _target = target != nullptr ? target->WeakAs<engine::Transform>() : engine::WeakRef<engine::Transform>();
    PlaceOverTargetPanel();
    const auto action = functionDic.find(guideName);
    if (action != functionDic.end()) action->second();
}

// Climbs from the target to the ancestor that is a sibling of this guide. For
// root/Panel/Row/Button it passes Button and Row and returns Panel, whose sibling index can be
// compared with the guide's own.
engine::Transform* NewPlayerGuide::TargetPanel() const {
    const engine::Transform* root = transform().parent();
    for (engine::Transform* at = _target.get(); at != nullptr && root != nullptr; at = at->parent()) {
        if (at->parent() == root) return at;
    }
    // A target in the scene, or none: the step belongs to the main HUD.
    const GameController* controller = GameController::_instance;
    const Zentrik::UIBase::BaseView* hud = controller != nullptr ? controller->uiMain.get() : nullptr;
    return hud != nullptr && hud->transform().parent() == root ? &hud->transform() : nullptr;
}

void NewPlayerGuide::PlaceOverTargetPanel() {
    // Right over the panel of the target: it dims that panel and those under it,
    // while a dialog opened over it (the offline earnings at start-up) stays on top and usable.
    engine::Transform* panel = TargetPanel();
    if (panel == nullptr) {
        // With no panel to sit over, the guide goes on top of everything.
        transform().SetAsLastSibling();
        return;
    }
    const int panelIndex = panel->GetSiblingIndex();
    // Moving the guide up from below the panel shifts the panel down by one. With the guide at 1
    // and the panel at 3, the panel slides to 2 and index 3 is right above it; with the guide at
    // 5, the panel stays at 3 and the guide needs 4.
    transform().SetSiblingIndex(transform().GetSiblingIndex() < panelIndex ? panelIndex : panelIndex + 1);
}

void NewPlayerGuide::GuideRequest(std::string_view id) {
    currentStep_ = std::string(id);
    targetInScene_ = false;
    // Each step starts from the same state, finger shown and overlay hidden, because the step
    // before may have left them otherwise.
    Show2DFinger(true);
    ShowOverlay(false);
    if (id == GuideStep::Slider1) {
        ShowSlider1();
    } else if (PointsAtTarget(id)) {
        PointAtTarget();
    } else if (id == GuideStep::Selling) {
        SDKSupervisorDemo::GADesignEvent_NoKey(kShelfFullEvent);
        PointAtSceneTarget();
    } else if (id == GuideStep::Slider2) {
        ShowIdleHint();
    }
}

void NewPlayerGuide::ShowSlider1() {
    GameController* controller = GameController::_instance;
    SpliteGameController* cutting = SpliteGameController::_instance;
    if (controller == nullptr || cutting == nullptr) {
        // Nothing to show the stroke on: the guide steps aside rather than hide the screen for good.
        engine::Log::Error("NewPlayerGuide: no game controller or cutting game; the first cut cannot start");
        gameObject().SetActive(false);
        return;
    }
    // Straight into the cutting view: a new player starts with the knife in hand.
    controller->state = State::cutting;
    // Half the camera animation's length is passed on: a length of 2 gives 1.
    cutting->StartSplite(controller->GetCameraAnimationLength() * kCuttingStartShareOfCameraMove);
    controller->OpenUICuttingPanel();
    controller->PlayBackwardCameraAnimation();
    cutting->InitInfo();
    Play3DFinger();
    // GuideRequest has just switched the 2D finger on; this step uses the 3D one.
    Show2DFinger(false);
    if (engine::Transform* parent = fingerParent.get()) parent->SetLocalPosition(kCuttingFingerPlace);
}

void NewPlayerGuide::PointAtTarget() {
    if (engine::Animation* finger = fingerAnimation.get()) finger->Play(kFingerClickClip);
    engine::Transform* target = _target.get();
    if (target == nullptr) return;
    // The overlay appears only for a target with a rectangle to cut the hole around; otherwise the
    // finger points alone.
    if (auto* rect = target->gameObject().GetComponent<engine::ui::RectTransform>()) {
        ShowOverlay(true);
        if (CircleGuidanceController* circle = overlay.get()) circle->InitTargetSize(*rect);
    }
    FollowTarget();
}

void NewPlayerGuide::PointAtSceneTarget() {
    targetInScene_ = true;
    if (engine::Animation* finger = fingerAnimation.get()) finger->Play(kFingerClickClip);
    // Without a target the overlay would catch every press and leave the player stuck, so it stays
    // hidden.
    if (_target.get() != nullptr) ShowOverlay(true);
    FollowTarget();
}

void NewPlayerGuide::ShowIdleHint() {
    Show2DFinger(false);
    Play3DFinger();
    if (engine::Transform* parent = fingerParent.get()) parent->SetLocalPosition(kCuttingFingerPlace);
}

void NewPlayerGuide::LateUpdate() {
    // The target may move while the step shows, so finger and hole are placed anew each time.
    // Slider steps are left out even if they were given a target, which keeps their finger at
    // kCuttingFingerPlace.
    if (_target.get() != nullptr && (targetInScene_ || PointsAtTarget(currentStep_))) FollowTarget();
}

// Gives the target's place in screen pixels. On false the point is left untouched, and
// FollowTarget leaves finger and hole where they were.
bool NewPlayerGuide::TargetScreenPoint(engine::Vector3& point) const {
    const engine::Transform* target = _target.get();
    if (target == nullptr) return false;
    if (!targetInScene_) {
        // A UI target's world position is its pivot in screen pixels.
        point = target->position();
        return true;
    }
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return false;
    point = camera->WorldToScreenPoint(target->position());
    return true;
}

void NewPlayerGuide::FollowTarget() {
    engine::Vector3 onScreen;
    if (!TargetScreenPoint(onScreen)) return;
    const float scale = CanvasScale(*this);
    if (engine::Transform* parent = fingerParent.get()) {
        // The offset is in guide units and the position in pixels: at a scale of 2, an offset of
        // 10 moves the finger 20 pixels.
        parent->SetPosition({onScreen.x + kFingerOffset.x * scale, onScreen.y + kFingerOffset.y * scale, 0.0f});
    }
    CircleGuidanceController* circle = overlay.get();
    if (circle == nullptr) return;
    if (targetInScene_) {
        // InitTargetCircle divides by its canvas's scale factor again. With the same canvas on
        // both sides the drawn hole keeps a radius of kSceneTargetRadius units at any resolution,
        // while presses are tested against the scaled pixel radius.
        circle->InitTargetCircle({onScreen.x, onScreen.y}, kSceneTargetRadius * scale);
    } else if (auto* rect = _target->gameObject().GetComponent<engine::ui::RectTransform>()) {
        circle->InitTargetSize(*rect);
    }
}

// Also reached when GuideFinishCondition deactivates the guide. The target reference stays, but
// with the step cleared LateUpdate no longer follows it.
void NewPlayerGuide::OnDisable() {
    currentStep_.clear();
    targetInScene_ = false;
}

// Returns true just once for a step. The first call stores it as done, raises newPlayerIndex by 1
// and sends the event; a repeat finds the stored true and changes nothing, so neither the index
// nor the analytics count it twice.
bool NewPlayerGuide::GuideFinishCondition(std::string_view GuideStr) {
    if (GuideStr.empty()) return false;
    const std::string step(GuideStr);
    const bool* finished = GameDataUtils::newPlayerGuideDic.Find(step);
    // A step stored as false counts as unfinished, the same as one with no entry.
    if (finished != nullptr && *finished) return false;
    // The finger never leaves its parent: it follows the target from above the
    // dimming instead of hanging under it, where the dimming would cover it.
    Set3DFingerActive(false);
    ShowOverlay(false);
    gameObject().SetActive(false);
    GameDataUtils::newPlayerGuideDic.Set(step, true);
    GameDataUtils::newPlayerIndex += 1;
    GABuried(GuideStr);
    return true;
}

void NewPlayerGuide::Set3DFingerActive(bool fingerActive) {
    // Only the drawing is switched; the object stays active and its clip is not stopped.
    if (engine::SpriteRenderer* renderer = _3dFingerRenderer.get()) renderer->SetEnabled(fingerActive);
}

void NewPlayerGuide::Play3DFinger() {
    Set3DFingerActive(true);
    if (engine::Animation* animation = _3DFinger.get()) animation->Play();
}

void NewPlayerGuide::Show2DFinger(bool shown) {
    // Hides the animated finger but not its parent, so the parent can still be positioned
    // meanwhile.
    if (engine::Animation* finger = fingerAnimation.get()) finger->gameObject().SetActive(shown);
}

void NewPlayerGuide::ShowOverlay(bool shown) {
    if (CircleGuidanceController* circle = overlay.get()) circle->gameObject().SetActive(shown);
}

void NewPlayerGuide::GABuried(std::string_view str) {
    const std::string_view event = FinishEvent(str);
    // Steps without an entry in kFinishEvents, such as Slider2 and CuttingBtn2, finish without a
    // report.
    if (!event.empty()) SDKSupervisorDemo::GADesignEvent_NoKey(event);
}

// The returned view refers to the constant table, so it stays valid after the call; an unlisted
// step gives an empty one.
std::string_view NewPlayerGuide::FinishEvent(std::string_view step) {
    for (const auto& [name, event] : kFinishEvents) {
        if (name == step) return event;
    }
    return {};
}

void NewPlayerGuide::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<NewPlayerGuide>("NewPlayerGuide");
}
