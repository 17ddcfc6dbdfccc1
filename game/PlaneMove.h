#pragma once

#include <string_view>

#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Ray.h"
#include "engine/RaycastHit.h"
#include "engine/Vector3.h"
#include "game/PlaneManager.h"

namespace engine {
class ComponentRegistry;
class ParticleSystem;
class Transform;
}  // namespace engine

// The booth carousel: the player slides the shelf "AllPlane" sideways with one
// finger within [planeMoveMax, 0.41], taps a booth that holds a gift to open its
// detail, only the booths near the view stay switched on, and the display's
// money effect keeps playing while there is income. A component on
// "ShowToEarnMoney"; the booths belong to the game controller's PlaneManager.
// Main thread only.
class PlaneMove final : public engine::ComponentT<PlaneMove> {
public:
    // A release after less travel of the shelf than this (world units) is a tap.
    static constexpr float kTapTravel = 0.5f;
    // A booth is switched on while its plate shows strictly between these screen x.
    static constexpr float kViewLeftScreenX = -140.0f;
    static constexpr float kViewRightScreenX = PlaneManager::kBuildVisibleScreenX;
    static constexpr float kPickDistance = 1000.0f;
    static constexpr float kMoneyEffectCheckSeconds = 1.0f;

    static constexpr std::string_view kShelfName = "AllPlane";
    static constexpr std::string_view kMoneyEffectPath = "desk/Money";
    static constexpr std::string_view kBoothTapTag = "PlaneClick";
    static constexpr std::string_view kMoneyEffectKey = "LoopCheckPlayMoneyEffect";

    PlaneMove() = default;
    // A copy finds its own scene references when it is set up.
    PlaneMove(const PlaneMove& other) : ComponentT(other) {}

    engine::Ray ray;                             // the pick ray of the last release
    engine::RaycastHit hit;                      // what it hit
    engine::Transform* moveControlle = nullptr;  // the shelf
    float moveDistance = 0.0f;                   // the shelf's travel along x during this press
    engine::Vector3 startMvoePos;                // the finger's screen point at the press
    engine::Vector3 newMousePos;                 // the finger's screen point now
    engine::Vector3 moveStartPos;                // the shelf's world position at the press
    engine::Transform* tempPlane = nullptr;      // the plate under test
    float tempWorldToScreenX = 0.0f;             // and its screen x
    engine::WeakRef<engine::ParticleSystem> _moneyEffect;

    void Awake() override;
    // Starts the money effect check (after every Awake, when the game controller is there).
    void Start() override;
    void Update() override;

    // Slides the shelf to the x of `lastPosition` within its range (from three
    // first-row booths on) and, from four on, switches booths on and off with the view.
    void CreateRayByTouch(engine::Vector3 lastPosition);
    // Switches every booth on or off with the view shifted right by `distance` pixels.
    void ChangePlaneActive(float distance);
    // Opens the detail of the gift on the booth whose tap collider `hit` met; nothing for an empty booth.
    void GetGiftInfo(const engine::RaycastHit& tapped);
    // Plays the money effect while there is income; again every second.
    void LoopCheckPlayMoneyEffect();

    // Makes "PlaneMove" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    [[nodiscard]] static bool MayMove(const PlaneManager& booths);
    void BeginPress();
    void FollowFinger();
    void EndPress();
    void SetBoothsActiveInWindow(PlaneManager& booths, float left, float right);
};
