/*
 * Drags the knife with the finger while a cutting game runs and takes the game down layer by
 * layer. A press records where knife and finger started, holding moves the knife in x and z and
 * switches its Trigger and Collision children by the finger's direction, and a release returns it
 * to its rest pose. While the finger is up, Update checks SpliteGameController's count and, once
 * the layer is done, lowers Config::spliteCurrentLayer and tells that controller. A separate
 * scheduled check opens the guide for an idle player.
 */
#include "game/knife.h"

#include <cmath>
#include <string>

#include "data/GameDataUtils.h"
#include "data/GameRandom.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/ICuttingHud.h"
#include "game/INewPlayerGuide.h"
#include "game/KnifeTrigger.h"
#include "game/SpliteGameController.h"

namespace {

constexpr int kPointer = 0;
// The knife hangs this share of a cube's height below the middle of its layer.
constexpr float kBelowLayerMiddle = 0.3f;
// Once the first cut has been made, a touch dismisses the idle hint.
// Layer 1 counts as done with this many cubes still standing; higher layers need all cut.
constexpr int kLastLayerCubesLeft = 2;

int RandomBelow(int count) { return GameRandom::Inclusive(GameRandom::Stream::Texts, 0, count - 1); }

engine::GameObject* ChildObject(const engine::Transform& parent, std::string_view name) {
    engine::Transform* child = parent.Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

}  // namespace

knife::~knife() = default;

void knife::Awake() {
    triggerObject_ = ChildObject(transform(), kTriggerName);
    _knifeTrigger = triggerObject_ != nullptr ? triggerObject_->GetComponent<KnifeTrigger>() : nullptr;
    if (_knifeTrigger == nullptr)
        engine::Log::Error("knife \"" + name() + "\": no child \"Trigger\" with a KnifeTrigger");
    originKnifePosition = transform().position();
    orginKnifeRotation = transform().localEulerAngles();
    collisionObject = ChildObject(transform(), kCollisionName);
    if (collisionObject == nullptr) engine::Log::Error("knife \"" + name() + "\": no child \"Collision\"");
}

void knife::OnEnable() {
    if (_3DCamera != nullptr) return;
    if (SpliteGameController* game = SpliteGameController::_instance) _3DCamera = game->_3DCamera;
}

engine::GameObject* knife::triggerObject() const { return triggerObject_; }

// The height is stored in originKnifePosition as well, so each release returns the knife to the
// current layer; x and z stay as Awake found them. With heightY 2 and decreaseY 0.5 the knife
// rests at 2 - 0.3 * 0.5 = 1.85.
void knife::Init(float heightY, float decreaseY) {
    originKnifePosition.y = heightY - kBelowLayerMiddle * decreaseY;
    transform().SetPosition(originKnifePosition);
    transform().SetLocalEulerAngles(orginKnifeRotation);
    if (collisionObject != nullptr) collisionObject->SetActive(false);
}

void knife::InitKnifeInfo() {
    second = kIdleChecks;
    HideGuideHint();
}

void knife::HideGuideHint() {
    if (!GameController::GuideIsFinish(GuideStep::Slider1)) return;
    GameController* controller = GameController::_instance;
    INewPlayerGuide* guide = controller != nullptr ? controller->_newPlayerGuide() : nullptr;
    if (guide == nullptr || !guide->GuideObject().activeSelf()) return;
    guide->Set3DFingerActive(false);
    guide->GuideObject().SetActive(false);
}

void knife::Update() {
    if (!GameStarting) return;
    if (_3DCamera == nullptr) {
        engine::Log::Error("knife \"" + name() + "\": the cutting game has no camera (_3DCamera); the knife stops");
        // Cleared so that the error is logged once per start, not every frame.
        GameStarting = false;
        return;
    }
    if (engine::Input::GetMouseButtonDown(kPointer)) FingerDown();
    if (engine::Input::GetMouseButton(kPointer)) FingerHeld();
    if (engine::Input::GetMouseButtonUp(kPointer)) FingerLifted();
    // Comes after the lift is handled, so a finished layer is closed in the frame of the release
    // and not in mid-stroke.
    if (!isPress) CheckLayerDone();
}

engine::Vector3 knife::FingerWorldPoint() const {
    const engine::Vector3 finger = engine::Input::mousePosition();
    // The depth is the knife's own at the press, so FingerDown must set beginPosition before
    // calling this.
    return _3DCamera->ScreenToWorldPoint(engine::Vector3(finger.x, finger.y, beginPosition.z));
}

void knife::FingerDown() {
    isPress = true;
    const engine::Vector3 position = transform().position();
    beginPosition = _3DCamera->WorldToScreenPoint(position);
    transformBeginPos = position;
    // The gap between knife and finger; adding it back while holding keeps the knife from jumping
    // to the finger.
    offset = position - FingerWorldPoint();
    knifeOffset = 0.0f;
    second = kIdleChecks;
    HideGuideHint();
    previousVec3 = engine::Input::mousePosition();
}

void knife::FingerHeld() {
    second = kIdleChecks;
    const engine::Vector3 target = FingerWorldPoint() + offset;
    const engine::Vector3 finger = engine::Input::mousePosition();
    MouseDirect(previousVec3, finger);
    previousVec3 = finger;
    if (directInt == -1) {
        // Moving down: the blade levels out and cuts.
        if (collisionObject != nullptr) collisionObject->SetActive(false);
        if (triggerObject_ != nullptr) triggerObject_->SetActive(true);
        transform().SetLocalEulerAngles(engine::Vector3(0.0f, orginKnifeRotation.y, orginKnifeRotation.z));
    } else if (directInt == 1) {
        if (collisionObject != nullptr) collisionObject->SetActive(true);
        if (triggerObject_ != nullptr) triggerObject_->SetActive(false);
        transform().SetLocalEulerAngles(orginKnifeRotation);
    }
    const engine::Vector3 position = transform().position();
    // Uses the position before this frame's move. With knifeRate 0.1, a start z of 5 and a current
    // z of 3, the factor is 2 * 0.1 + 1 = 1.2, so a target z of 3 becomes 3.6; a factor below 1
    // leaves the target unscaled.
    knifeOffset = (transformBeginPos.z - position.z) * knifeRate + 1.0f;
    // The knife never leaves its layer's height.
    const float z = knifeOffset >= 1.0f ? target.z * knifeOffset : target.z;
    transform().SetPosition(engine::Vector3(target.x, position.y, z));
}

void knife::FingerLifted() {
    if (collisionObject != nullptr) collisionObject->SetActive(false);
    transform().SetLocalEulerAngles(orginKnifeRotation);
    transform().SetPosition(originKnifePosition);
    isPress = false;
    if (SpliteGameController* game = SpliteGameController::_instance) game->CheckRemainCuttedCubeCount();
}

void knife::CheckLayerDone() {
    const int layer = Config::spliteCurrentLayer;
    if (layer <= 0) return;
    SpliteGameController* game = SpliteGameController::_instance;
    if (game == nullptr) return;
    const int remaining = game->currentLayerBrickCount();
    // On layer 1, two cubes left pass and three do not; on a higher layer a single cube holds the
    // game there.
    if (layer == 1 ? remaining > kLastLayerCubesLeft : remaining > 0) return;

    const std::string id = std::to_string(RandomID());
    const auto text = GameDataUtils::EncourageDic.find(id);
    if (text == GameDataUtils::EncourageDic.end()) {
        engine::Log::Error("knife: Configs/Encourage has no text \"" + id + "\"; the title stays");
    } else if (ICuttingHud* hud = GameController::CuttingHud()) {
        hud->ChangeTitleText(text->second.Text);
    }
    // Lowered before the call, because the controller goes on from the new value.
    Config::spliteCurrentLayer -= 1;
    game->RequireCurrentLayerBrickCount();
}

// Sideways movement, or none, keeps the last direction, so a stroke does not flip when the finger
// drifts. A dx of 3 with a dy of -3 gives -1; a dx of 4 with the same dy changes nothing.
void knife::MouseDirect(engine::Vector3 begin, engine::Vector3 end) {
    const float dx = end.x - begin.x;
    const float dy = end.y - begin.y;
    if (dx != 0.0f && std::abs(dx) > std::abs(dy)) return;  // mainly sideways
    if (dy > 0.0f) {
        directInt = 1;
    } else if (dy < 0.0f) {
        directInt = -1;
    }
}

// The number serves as a key into EncourageDic, so the ids must run from 0 to size - 1 for every
// pick to be found. A -1 in ID1 or ID2 marks a free slot.
int knife::RandomID() {
    const int count = static_cast<int>(GameDataUtils::EncourageDic.size());
    if (count <= 0) return 0;
    for (;;) {
        const int a = RandomBelow(count);
        if (ID1 == -1) {
            ID1 = a;
            return a;
        }
        if (ID2 == -1) {
            ID2 = a;
            return a;
        }
        // With fewer than three texts no pick can differ from the last two; the pick stays free then.
        if ((a == ID1 || a == ID2) && count >= 3) continue;
        ID1 = a;
        ID2 = -1;
        return a;
    }
}

void knife::LoopCheckPlayerOperation() {
    GameController* controller = GameController::_instance;
    if (controller == nullptr) return;
    // From 2, three checks give 1, 0 and -1, and the third opens the guide; a touch during the
    // game resets the count.
    second -= 1;
    if (second < 0) controller->OpenUINewPlayerGuide(GuideStep::Slider2);
    // Each run books the next until the key is unscheduled; the weak reference lets a booked run
    // end quietly if the knife is gone.
    controller->mLogicScheduler.Schedule(
        [self = WeakAs<knife>()] {
            if (knife* alive = self.get()) alive->LoopCheckPlayerOperation();
        },
        1.0f, kIdleCheckKey);
}

void knife::UnLoopCheckPlayerOperation() {
    if (GameController* controller = GameController::_instance) controller->mLogicScheduler.UnSchedule(kIdleCheckKey);
}

void knife::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<knife>("knife", engine::Field<knife>("knifeRate", &knife::knifeRate));
}
