/*
 * Turns the primary pointer into either a drag of the booth shelf or a tap on a booth, and
 * restarts the display's money effect on a timer. A press runs from BeginPress, which notes finger
 * and shelf, through FollowFinger, which hands a world point to CreateRayByTouch, to EndPress,
 * which reads the travel in moveDistance to decide whether GetGiftInfo opens a gift. Awake must
 * find the shelf before Update can act, and the effect before the check begun in Start can play
 * it. The booths and the game state are looked up through GameController::_instance when needed,
 * so a missing controller ends the step early.
 */
#include "game/PlaneMove.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "engine/Physics.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameController.h"
#include "game/IGiftDetail.h"
#include "game/IMainHud.h"
#include "game/PlaneManager.h"

namespace {

constexpr int kPrimaryPointer = 0;
// The shelf slides from three first-row booths on, and booths are switched on and off from four on.
constexpr std::size_t kFirstRowBoothsToSlide = 3;
constexpr std::size_t kFirstRowBoothsToCull = 4;

// Null stands both for no game controller and for a controller without a manager, so callers need
// a single check.
PlaneManager* Booths() {
    GameController* controller = GameController::_instance;
    return controller != nullptr ? controller->_planeM : nullptr;
}

}  // namespace

void PlaneMove::Awake() {
    moveControlle = transform().Find(kShelfName);
    if (moveControlle == nullptr) engine::Log::Error("PlaneMove: \"ShowToEarnMoney\" has no child \"AllPlane\"");
    engine::Transform* money = transform().Find(kMoneyEffectPath);
    engine::ParticleSystem* effect =
        money != nullptr ? money->gameObject().GetComponent<engine::ParticleSystem>() : nullptr;
    if (effect != nullptr) {
        _moneyEffect = effect->WeakAs<engine::ParticleSystem>();
    } else {
        engine::Log::Error("PlaneMove: no particle effect on \"desk/Money\"; the display plays no money effect");
    }
}

void PlaneMove::Start() { LoopCheckPlayMoneyEffect(); }

// ---------------------------------------------------------------- the finger

void PlaneMove::Update() {
    const PlaneManager* booths = Booths();
    // The gate covers the release too: a finger lifted while moving is not allowed opens nothing.
    if (booths == nullptr || moveControlle == nullptr || !MayMove(*booths)) return;
    if (engine::Input::GetMouseButtonDown(kPrimaryPointer)) {
        BeginPress();
    } else if (engine::Input::GetMouseButton(kPrimaryPointer)) {
        FollowFinger();
    }
    // Tested outside the chain above, so that a press and a release reported in the same frame
    // still run BeginPress and then EndPress, a tap with zero travel.
    if (engine::Input::GetMouseButtonUp(kPrimaryPointer)) EndPress();
}

bool PlaneMove::MayMove(const PlaneManager& booths) {
    const GameController* controller = GameController::_instance;
    return booths.isCanMove && controller != nullptr && controller->state != State::cutting &&
           GameController::GuideIsFinish(GuideStep::UpgradeBtn) &&
           GameController::GuideIsFinish(GuideStep::CuttingBtn1);
}

void PlaneMove::BeginPress() {
    // Travel is counted per press; a sum left from an earlier drag would make the next tap look
    // like a drag.
    moveDistance = 0.0f;
    startMvoePos = engine::Input::mousePosition();
    moveStartPos = moveControlle->position();
}

void PlaneMove::FollowFinger() {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    // The target is worked out from the press point and not from the previous frame, so no error
    // builds up. A finger pressed at screen x 300 and now at 420 asks for the shelf 120 pixels
    // right of where it was at the press.
    newMousePos = engine::Input::mousePosition();
    // The shelf follows the finger as if held at the point where the press began.
    const engine::Vector3 held = camera->WorldToScreenPoint(moveStartPos) + (newMousePos - startMvoePos);
    CreateRayByTouch(camera->ScreenToWorldPoint(held));
}

void PlaneMove::EndPress() {
    newMousePos = startMvoePos;
    moveStartPos = moveControlle->position();
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    if (!gameObject().world().physics().Raycast(ray, kPickDistance, hit)) return;
    const engine::GameObject* tapped = hit.gameObject();
    // The travel is a sum of absolute steps: 0.3 right and 0.3 back gives 0.6, a drag, although
    // the shelf ends where it began. With fewer than three first-row booths the shelf never
    // slides, so the travel stays 0.
    if (moveDistance < kTapTravel && tapped != nullptr && tapped->CompareTag(kBoothTapTag)) GetGiftInfo(hit);
}

// ---------------------------------------------------------------- the shelf and the view

void PlaneMove::CreateRayByTouch(engine::Vector3 lastPosition) {
    PlaneManager* booths = Booths();
    if (booths == nullptr || moveControlle == nullptr) return;
    if (booths->firstFloor.size() >= kFirstRowBoothsToSlide) {
        // std::clamp requires planeMoveMax to be no greater than kShelfHighestX.
        const float x = std::clamp(lastPosition.x, booths->planeMoveMax, PlaneManager::kShelfHighestX);
        engine::Vector3 position = moveControlle->position();
        // Measured after the clamp, so pushing against an end of the range adds no travel.
        moveDistance += std::fabs(position.x - x);
        position.x = x;
        moveControlle->SetPosition(position);
    }
    if (booths->firstFloor.size() >= kFirstRowBoothsToCull) {
        SetBoothsActiveInWindow(*booths, kViewLeftScreenX, kViewRightScreenX);
    }
}

void PlaneMove::ChangePlaneActive(float distance) {
    if (PlaneManager* booths = Booths()) {
        // Both edges move by the same amount: a distance of 100 puts the left edge at -40.
        SetBoothsActiveInWindow(*booths, distance + kViewLeftScreenX, distance + kViewRightScreenX);
    }
}

void PlaneMove::SetBoothsActiveInWindow(PlaneManager& booths, float left, float right) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    for (int i = 0; i < GameDataUtils::currentBoothValue; ++i) {
        // Plates are looked up by their index as text, "0", "1" and so on. Booths that are
        // switched off are tested as well, which is how they come back on.
        tempPlane = booths.GetPlaneTrans(std::to_string(i));
        if (tempPlane == nullptr || tempPlane->parent() == nullptr) continue;
        tempWorldToScreenX = camera->WorldToScreenPoint(tempPlane->position()).x;
        const bool inView = left < tempWorldToScreenX && tempWorldToScreenX < right;
        engine::Transform& booth = *tempPlane->parent();
        // It is the plate's parent that gets switched, and only on a change of state.
        if (PlaneManager::GetPlaneActive(booth) != inView) PlaneManager::SetPlaneActive(booth, inView);
    }
}

// ---------------------------------------------------------------- a tap on a booth

void PlaneMove::GetGiftInfo(const engine::RaycastHit& tapped) {
    const engine::Transform* collider = tapped.transform();
    const engine::Transform* boothNode = collider != nullptr ? collider->parent() : nullptr;
    PlaneManager* booths = Booths();
    GameController* controller = GameController::_instance;
    if (boothNode == nullptr || booths == nullptr || controller == nullptr) return;
    // The collider's parent carries the booth's name, the key to both the gift record and the gift
    // object.
    const std::string name = boothNode->gameObject().name();
    if (!booths->DicContainsKey(name)) return;
    const AwardGiftJsonData data = booths->GetDicData(name);
    const auto onBooth = booths->giftDic.find(name);
    engine::GameObject* gift = onBooth != booths->giftDic.end() ? onBooth->second.get() : nullptr;
    if (gift == nullptr) {
        engine::Log::Error("PlaneMove: booth \"" + name + "\" has a gift record but no gift object; nothing opens");
        return;
    }
    // The guide step is finished only once both record and gift are found, so a tap on an empty
    // booth does not advance the guide.
    controller->FinishGuideStep(GuideStep::Selling);
    if (IMainHud* hud = controller->MainHud()) hud->SetCuttingButton(true);
    if (IGiftDetail* detail = controller->OpenUIMainShowGiftPanel()) detail->InitText(data, name, *gift);
}

// ---------------------------------------------------------------- the money effect

void PlaneMove::LoopCheckPlayMoneyEffect() {
    engine::ParticleSystem* effect = _moneyEffect.get();
    // An effect that is already playing is left alone. Income falling to 0 does not stop it here;
    // it is just not started again.
    if (effect != nullptr && GameDataUtils::earnMoneyBySecond > 0 && !effect->isPlaying()) effect->Play();
    GameController* controller = GameController::_instance;
    if (controller == nullptr) {
        engine::Log::Error("PlaneMove: no game controller to schedule the money effect check on; it stops");
        return;
    }
    // Each run books the next one. The weak reference ends the chain once the component is gone.
    controller->mLogicScheduler.Schedule(
        [self = WeakAs<PlaneMove>()] {
            if (PlaneMove* carousel = self.get()) carousel->LoopCheckPlayMoneyEffect();
        },
        kMoneyEffectCheckSeconds, kMoneyEffectKey);
}

void PlaneMove::RegisterComponent(engine::ComponentRegistry& registry) { registry.Register<PlaneMove>("PlaneMove"); }
