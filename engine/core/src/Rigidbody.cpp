/*
 * Keeps a body's settings and the motion asked of it. A changed setting is announced through
 * SettingsChanged, while velocities, forces and sleep requests are stored in fields and move
 * nothing by themselves. Of velocity, force, sleep and wake calls, the last one decides the sleep
 * request.
 */
#include "engine/Rigidbody.h"

#include <cassert>
#include <string>

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

// Copies the settings only. Velocities, pending forces and the sleep request keep their initial
// values, so a copy does not inherit motion.
Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentT(other),
      mass_(other.mass_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_),
      constraints_(other.constraints_) {}

void Rigidbody::SetMass(float mass) {
    assert(mass > 0.0f && "a rigidbody's mass is above 0");
    // Written as a negation so that NaN is refused too. AddForce divides by the mass, so it must
    // stay above 0.
    if (!(mass > 0.0f)) {
        Log::Error("Rigidbody of \"" + name() + "\": mass " + std::to_string(mass) + " is not above 0; kept " +
                   std::to_string(mass_));
        return;
    }
    mass_ = mass;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    if (useGravity_ == useGravity) return;
    useGravity_ = useGravity;
    SettingsChanged();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) return;
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    velocity_ = velocity;
    // The flag records that a velocity was set, which the value alone cannot show when it is zero.
    velocitySet_ = true;
    sleepRequest_ = SleepRequest::None;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    angularVelocity_ = angularVelocity;
    angularVelocitySet_ = true;
    sleepRequest_ = SleepRequest::None;
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            // Divided by the mass at the time of the call: a force of 10 on mass 2 adds 5, and a
            // later SetMass does not rescale it. Repeated calls add up.
            pendingAcceleration_ += force / mass_;
            break;
        case ForceMode::Acceleration:
            pendingAcceleration_ += force;
            break;
        case ForceMode::Impulse:
            pendingVelocityChange_ += force / mass_;
            break;
        case ForceMode::VelocityChange:
            pendingVelocityChange_ += force;
            break;
    }
    sleepRequest_ = SleepRequest::None;
}

// Discards motion that was set or added earlier, so none of it is left beside the sleep request.
void Rigidbody::Sleep() {
    velocitySet_ = false;
    angularVelocitySet_ = false;
    pendingVelocityChange_ = Vector3::zero();
    pendingAcceleration_ = Vector3::zero();
    velocity_ = Vector3::zero();
    angularVelocity_ = Vector3::zero();
    sleepRequest_ = SleepRequest::Sleep;
}

void Rigidbody::WakeUp() { sleepRequest_ = SleepRequest::WakeUp; }

// The colliders of the object build their bodies again at the next step, with or without this one.
void Rigidbody::TellColliders() {
    for (Collider* collider : gameObject().GetComponents<Collider>()) collider->MarkShapeChanged();
}

void Rigidbody::OnEnable() { TellColliders(); }

void Rigidbody::OnDisable() { TellColliders(); }

void Rigidbody::OnDestroy() { TellColliders(); }

}  // namespace engine
