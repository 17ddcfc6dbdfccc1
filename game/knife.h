#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {
class Camera;
class ComponentRegistry;
class GameObject;
}  // namespace engine

class KnifeTrigger;

// The player's tool in the cutting area. It hangs at the height of the layer
// being cut and follows the finger over the model: moving down the screen
// levels the blade and turns its cutting trigger on, moving up turns the solid
// collider on instead. While the finger is up it checks whether the layer is
// done, and it runs the idle hint that shows how to cut. A component on the
// cutting area's "Knife", with the children "Trigger" and "Collision".
class knife final : public engine::ComponentT<knife> {
public:
    static constexpr std::string_view kTriggerName = "Trigger";
    static constexpr std::string_view kCollisionName = "Collision";
    static constexpr std::string_view kIdleCheckKey = "LoopCheckPlayerOperation";
    // Idle checks (one a second) before the cutting hint shows.
    static constexpr int kIdleChecks = 5;

    knife() = default;
    // A copy keeps its tuning; what creation finds is its own.
    knife(const knife& other) : ComponentT(other), knifeRate(other.knifeRate) {}
    ~knife() override;

    engine::Vector3 beginPosition;  // the knife on the screen when the finger went down (z: depth)
    engine::Vector3 offset;         // knife minus the world point under the finger, at the press
    bool isPress = false;
    engine::Vector3 originKnifePosition;  // the rest position in world space; y set per layer by Init
    engine::Vector3 orginKnifeRotation;   // the rest tilt (local Euler angles)
    bool GameStarting = false;
    KnifeTrigger* _knifeTrigger = nullptr;
    engine::GameObject* collisionObject = nullptr;
    engine::Camera* _3DCamera = nullptr;  // the cutting camera, taken from the cutting game
    float knifeOffset = 0.0f;
    float knifeRate = 0.035f;
    engine::Vector3 transformBeginPos;
    engine::Vector3 previousVec3;  // the finger in the previous frame
    int ID1 = -1;                  // the last encouragement texts shown; -1 for none
    int ID2 = -1;
    int second = kIdleChecks;  // the idle counter
    int directInt = 0;         // the last vertical move: 1 up, -1 down, 0 none yet

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Places the knife for a layer: a little below `heightY` (the layer's cube centre),
    // `decreaseY` being the cube's height.
    void Init(float heightY, float decreaseY);
    // Resets the idle counter and hides a showing guide hint.
    void InitKnifeInfo();
    // Takes the finger's last vertical direction from a move from `begin` to `end`.
    void MouseDirect(engine::Vector3 begin, engine::Vector3 end);
    // The index of the next encouragement text: the first two picks are free, every
    // third differs from the two before it.
    [[nodiscard]] int RandomID();
    // One idle check; it reschedules itself every second under kIdleCheckKey.
    void LoopCheckPlayerOperation();
    void UnLoopCheckPlayerOperation();

    // The "Trigger" and "Collision" children (none when the scene lacks them).
    [[nodiscard]] engine::GameObject* triggerObject() const;

    // Makes "knife" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void FingerDown();
    void FingerHeld();
    void FingerLifted();
    void CheckLayerDone();
    void HideGuideHint();
    [[nodiscard]] engine::Vector3 FingerWorldPoint() const;

    engine::GameObject* triggerObject_ = nullptr;
};
