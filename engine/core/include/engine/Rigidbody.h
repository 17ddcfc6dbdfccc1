#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Vector3.h"

namespace engine {

// How AddForce acts: over the step (Force, Acceleration) or at once (Impulse,
// VelocityChange); Acceleration and VelocityChange ignore the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axes a body may not move along or turn about, in world axes.
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

[[nodiscard]] constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints wanted) {
    return (set & wanted) == wanted;
}

// Makes the collider of its object a simulated body. The physics writes the
// body's pose to the transform after each step; moving the transform from the
// game teleports the body. A kinematic body only follows its transform. A body
// frozen in every axis stands fixed and costs nothing while it stands.
//
// Settings take effect at the next physics step. One collider per object is
// driven by the body (the first that joins); colliders of child objects are
// not part of it.
class Rigidbody final : public ComponentT<Rigidbody> {
public:
    Rigidbody() = default;
    // A copy keeps the settings, not the motion.
    Rigidbody(const Rigidbody& other);

    [[nodiscard]] float mass() const { return mass_; }
    void SetMass(float mass);
    [[nodiscard]] bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    [[nodiscard]] bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    [[nodiscard]] RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // In world units per second; read back from the simulation after each step.
    [[nodiscard]] Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 velocity);
    // In radians per second about the world axes.
    [[nodiscard]] Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(Vector3 angularVelocity);

    // Adds to the motion at the next step (frozen axes stay still).
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);

    [[nodiscard]] bool IsSleeping() const { return sleeping_; }
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsBody;

    enum class SleepRequest : std::uint8_t { None, Sleep, WakeUp };

    void SettingsChanged() { ++settingsVersion_; }
    void TellColliders();

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    std::uint32_t settingsVersion_ = 0;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    bool velocitySet_ = false;
    bool angularVelocitySet_ = false;
    Vector3 pendingVelocityChange_;
    Vector3 pendingAcceleration_;
    SleepRequest sleepRequest_ = SleepRequest::None;
    bool sleeping_ = false;
    // The collider slot that drives this body; -1 while none does.
    int drivenSlot_ = -1;
};

}  // namespace engine
