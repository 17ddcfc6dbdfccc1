/*
 * Ties one collider to one Bullet rigid body and carries state both ways between them. Build
 * claims the object's rigidbody, chooses the body's kind and sets up shape, mass and pose; the
 * version numbers and the matrix it stores let later checks tell what the game changed. PushMotion
 * hands the game's requests to Bullet, and PullMotion brings the simulated result back. A
 * rigidbody is driven by a single body, the one whose slot stands in its drivenSlot_; bodies of
 * other colliders on the same object follow as kinematic ones.
 */
#include "PhysicsBody.h"

#include <algorithm>
#include <cmath>

#include "PhysicsConvert.h"
#include "PhysicsSurface.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// A box thinner than this would make the contact solver unstable; flat boxes get this much.
constexpr float kMinHalfExtent = 1e-4f;
// Sliding and spinning of the cubes' size come to rest below these.
constexpr float kLinearSleepingThreshold = 0.1f;
constexpr float kAngularSleepingThreshold = 0.3f;
constexpr float kAngularDamping = 0.05f;

// Bullet multiplies motion by these factors: with only y frozen the result is (1, 0, 1).
[[nodiscard]] btVector3 AxisFactors(RigidbodyConstraints constraints, RigidbodyConstraints x, RigidbodyConstraints y,
                                    RigidbodyConstraints z) {
    return {HasAll(constraints, x) ? 0.0f : 1.0f, HasAll(constraints, y) ? 0.0f : 1.0f,
            HasAll(constraints, z) ? 0.0f : 1.0f};
}

// Mirrored objects have negative scale, but a box needs positive extents.
[[nodiscard]] Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

}  // namespace

PhysicsBody::PhysicsBody(Collider& collider, int slot)
    : collider_(&collider),
      colliderLife_(collider.WeakAs<Collider>()),
      owner_(&collider.gameObject()),
      transform_(&collider.transform()),
      slot_(slot) {}

// Members die in reverse order of declaration, so body_ goes before the shape_ it points to.
PhysicsBody::~PhysicsBody() = default;

Rigidbody* PhysicsBody::drivingRigidbody() const {
    if (!drivesRigidbody_) return nullptr;
    // The weak reference covers a rigidbody that is already gone, the destroyed() check one that
    // is marked but still in memory.
    Rigidbody* rigidbody = rigidbody_.get();
    return rigidbody != nullptr && !rigidbody->destroyed() ? rigidbody : nullptr;
}

bool PhysicsBody::NeedsRebuild() const {
    if (!built_ || collider_->shapeVersion_ != shapeVersion_) return true;
    if (rigidbody_.get() == nullptr && drivesRigidbody_) return true;  // destroyed without its hooks
    // A standing collider that the game moves is rebuilt as kinematic, after which this no longer
    // holds. A fully frozen rigidbody is static too, but it drives its body and is left out.
    return movedByGame_ && kind_ == PhysicsBodyKind::Static && !drivesRigidbody_;
}

std::uint32_t PhysicsBody::serial() const { return collider_->simulationSerial_; }

bool PhysicsBody::ScaleChanged() const { return transform_->lossyScale() != worldScale_; }

bool PhysicsBody::LayerChanged() const { return owner_->layer() != layer_; }

// Compares with the matrix stored by the last PlaceAtTransform or PullMotion, so the simulation's
// own writes do not count as moves by the game.
bool PhysicsBody::TransformMoved() const { return transform_->localToWorldMatrix().m != placedMatrix_.m; }

// Returns the active rigidbody of the object even when another collider drives it;
// drivesRigidbody_ tells the two cases apart. A disabled rigidbody counts as none.
Rigidbody* PhysicsBody::ClaimRigidbody() {
    Rigidbody* rigidbody = owner_->GetComponent<Rigidbody>();
    if (rigidbody != nullptr && !rigidbody->isActiveAndEnabled()) rigidbody = nullptr;
    // Must come before rigidbody_ is overwritten, because the release finds the old rigidbody
    // through it.
    if (drivingRigidbody() != rigidbody) ReleaseRigidbody();
    drivesRigidbody_ = false;
    rigidbody_ = rigidbody != nullptr ? rigidbody->WeakAs<Rigidbody>() : WeakRef<Rigidbody>{};
    // A negative slot means that nobody drives the rigidbody yet. Meeting its own slot again, as
    // on a rebuild, keeps the claim.
    if (rigidbody != nullptr && (rigidbody->drivenSlot_ < 0 || rigidbody->drivenSlot_ == slot_)) {
        rigidbody->drivenSlot_ = slot_;
        drivesRigidbody_ = true;
    }
    return rigidbody;
}

void PhysicsBody::ReleaseRigidbody(bool tellOthers) {
    // Fetched before the flag is cleared, since drivingRigidbody() returns null without it.
    Rigidbody* rigidbody = drivingRigidbody();
    drivesRigidbody_ = false;
    if (rigidbody == nullptr || rigidbody->drivenSlot_ != slot_) return;
    rigidbody->drivenSlot_ = -1;
    if (tellOthers) rigidbody->TellColliders();
}

// The order decides: a kinematic rigidbody stays kinematic even with all axes frozen. `follower`
// means that the object's rigidbody is driven by another collider. Uses isTrigger_, so Build
// refreshes that first.
PhysicsBodyKind PhysicsBody::KindFor(const Rigidbody* driving, bool follower) const {
    if (driving != nullptr) {
        if (driving->isKinematic_) return PhysicsBodyKind::Kinematic;
        if (HasAll(driving->constraints_, RigidbodyConstraints::FreezeAll)) return PhysicsBodyKind::Static;
        return PhysicsBodyKind::Dynamic;
    }
    // Triggers follow their transform so that they also see standing colliders.
    if (follower || isTrigger_ || movedByGame_) return PhysicsBodyKind::Kinematic;
    return PhysicsBodyKind::Static;
}

void PhysicsBody::Build(Vector3 gravity) {
    const Rigidbody* found = ClaimRigidbody();
    isTrigger_ = collider_->isTrigger_;
    shapeVersion_ = collider_->shapeVersion_;
    layer_ = owner_->layer();
    const Rigidbody* driving = drivesRigidbody_ ? found : nullptr;
    // A rigidbody that was found but is driven from another slot makes this body a follower.
    kind_ = KindFor(driving, found != nullptr && driving == nullptr);
    BuildShape();
    // The Bullet body is made once and reused by later builds; only its shape, kind and settings
    // change.
    if (!body_) {
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape_.get());
        info.m_friction = kSurfaceFriction;
        info.m_angularDamping = kAngularDamping;
        info.m_linearSleepingThreshold = kLinearSleepingThreshold;
        info.m_angularSleepingThreshold = kAngularSleepingThreshold;
        body_ = std::make_unique<btRigidBody>(info);
        // Leads from the Bullet object back to this PhysicsBody.
        body_->setUserPointer(this);
        // Otherwise Bullet would overwrite the body's own gravity with the world's on adding it,
        // and useGravity_ would have no effect.
        body_->setFlags(BT_DISABLE_WORLD_GRAVITY);
    }
    ApplyKind();
    if (kind_ == PhysicsBodyKind::Dynamic) {
        ApplyRigidbodySettings(*driving, gravity);
        // ApplyKind has just zeroed the motion, so a moving body gets its velocity back from the
        // rigidbody and a rebuild does not stop it.
        body_->setLinearVelocity(ToBullet(driving->velocity_) * linearFactor_);
        body_->setAngularVelocity(ToBullet(driving->angularVelocity_) * angularFactor_);
    } else if (driving != nullptr) {
        settingsVersion_ = driving->settingsVersion_;
    }
    PlaceAtTransform();
    built_ = true;
}

void PhysicsBody::BuildShape() {
    const Bounds box = collider_->localBox();
    center_ = box.center;
    worldScale_ = transform_->lossyScale();
    // A size of (2, 1, 0) at scale (1, -3, 1) gives half extents (1, 1.5, 0), and the next line
    // lifts the flat axis to 0.0001.
    Vector3 half = Abs(Vector3::Scale(box.size(), worldScale_)) * 0.5f;
    half = Vector3::Max(half, Vector3(kMinHalfExtent, kMinHalfExtent, kMinHalfExtent));
    if (shape_ && half == halfExtents_) return;  // a cut or a layer change keeps the box
    halfExtents_ = half;
    auto shape = std::make_unique<btBoxShape>(ToBullet(half));
    // The body must point to the new shape before the move below frees the old one.
    if (body_) body_->setCollisionShape(shape.get());
    shape_ = std::move(shape);
}

// Brings the body to a common base, without mass, gravity or motion, before the kind is applied. A
// dynamic body gets its mass and motion afterwards, from Build.
void PhysicsBody::ApplyKind() {
    const btVector3 zero(0, 0, 0);
    linearFactor_ = btVector3(1, 1, 1);
    angularFactor_ = btVector3(1, 1, 1);
    body_->setLinearFactor(linearFactor_);
    body_->setAngularFactor(angularFactor_);
    body_->setMassProps(0.0f, zero);
    body_->setGravity(zero);
    body_->setLinearVelocity(zero);
    body_->setAngularVelocity(zero);
    // Read after setMassProps, because a mass of 0 makes Bullet mark the body static; the old
    // marks are cleared so that nothing of the former kind stays.
    int flags =
        body_->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (kind_ == PhysicsBodyKind::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (kind_ == PhysicsBodyKind::Kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->updateInertiaTensor();
    switch (kind_) {
        case PhysicsBodyKind::Static:
            // The forced call is needed throughout this switch: setActivationState does not
            // replace DISABLE_DEACTIVATION, which the body may still carry from its time as a
            // trigger.
            body_->forceActivationState(ISLAND_SLEEPING);
            break;
        // A still trigger stays awake so that a standing collider put into it is seen.
        case PhysicsBodyKind::Kinematic:
            body_->forceActivationState(isTrigger_ ? DISABLE_DEACTIVATION : ACTIVE_TAG);
            break;
        case PhysicsBodyKind::Dynamic:
            body_->forceActivationState(ACTIVE_TAG);
            break;
    }
    body_->setDeactivationTime(0.0f);
    // Lets PullMotion write the pose again even if the body is asleep.
    restingWritten_ = false;
}

void PhysicsBody::ApplyRigidbodySettings(const Rigidbody& rigidbody, Vector3 gravity) {
    linearFactor_ = AxisFactors(rigidbody.constraints_, RigidbodyConstraints::FreezePositionX,
                                RigidbodyConstraints::FreezePositionY, RigidbodyConstraints::FreezePositionZ);
    angularFactor_ = AxisFactors(rigidbody.constraints_, RigidbodyConstraints::FreezeRotationX,
                                 RigidbodyConstraints::FreezeRotationY, RigidbodyConstraints::FreezeRotationZ);
    const int flags = body_->getCollisionFlags();
    btVector3 inertia(0, 0, 0);
    shape_->calculateLocalInertia(rigidbody.mass_, inertia);
    body_->setLinearFactor(linearFactor_);
    body_->setAngularFactor(angularFactor_);
    body_->setMassProps(rigidbody.mass_, inertia);
    body_->setCollisionFlags(flags);  // the mass must not turn the body static
    body_->updateInertiaTensor();
    // Comes after the mass, because Bullet stores gravity as a force, acceleration times mass.
    body_->setGravity(rigidbody.useGravity_ ? ToBullet(gravity) : btVector3(0, 0, 0));
    // Removes motion along axes that have just been frozen: (3, 2, 0) with y frozen becomes (3, 0,
    // 0).
    body_->setLinearVelocity(body_->getLinearVelocity() * linearFactor_);
    body_->setAngularVelocity(body_->getAngularVelocity() * angularFactor_);
    settingsVersion_ = rigidbody.settingsVersion_;
}

bool PhysicsBody::TakeRigidbodySettings(Vector3 gravity) {
    const Rigidbody* driving = drivingRigidbody();
    if (driving == nullptr || driving->settingsVersion_ == settingsVersion_) return true;
    // Leaves settingsVersion_ as it was, so the change stays pending until Build takes it.
    if (KindFor(driving, false) != kind_) return false;
    if (kind_ == PhysicsBodyKind::Dynamic) {
        ApplyRigidbodySettings(*driving, gravity);
        body_->activate(true);
    }
    settingsVersion_ = driving->settingsVersion_;
    return true;
}

void PhysicsBody::SetGravity(Vector3 gravity) {
    const Rigidbody* driving = drivingRigidbody();
    // Bodies of other kinds have no gravity of their own; if one becomes dynamic, Build gives it
    // the value.
    if (kind_ != PhysicsBodyKind::Dynamic || driving == nullptr || !driving->useGravity_) return;
    body_->setGravity(ToBullet(gravity));
    body_->activate(true);
}

void PhysicsBody::PlaceAtTransform() {
    placedMatrix_ = transform_->localToWorldMatrix();
    // Bullet places a box by its middle, so the collider's centre offset goes through the object's
    // matrix.
    const Vector3 origin = placedMatrix_.MultiplyPoint3x4(center_);
    const btTransform pose(ToBullet(transform_->rotation()), ToBullet(origin));
    // A teleport: kinematic bodies get no velocity from it.
    body_->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so both
    // have to be set.
    body_->setInterpolationWorldTransform(pose);
    // Without `true`, Bullet ignores the call for kinematic bodies.
    if (kind_ != PhysicsBodyKind::Static) body_->activate(true);
    restingWritten_ = false;
}

void PhysicsBody::PushMotion(float seconds) {
    Rigidbody* rigidbody = drivingRigidbody();
    if (rigidbody == nullptr) return;
    const bool velocitySet = rigidbody->velocitySet_;
    const bool angularSet = rigidbody->angularVelocitySet_;
    // Accelerations count for the length of the step: a change of 5 plus an acceleration of 10
    // over 0.02 s adds 5.2.
    const Vector3 change = rigidbody->pendingVelocityChange_ + rigidbody->pendingAcceleration_ * seconds;
    const auto request = rigidbody->sleepRequest_;
    // Requests are cleared for every kind of body, so none piles up while the body is frozen or
    // kinematic and breaks loose later.
    rigidbody->velocitySet_ = false;
    rigidbody->angularVelocitySet_ = false;
    rigidbody->pendingVelocityChange_ = Vector3::zero();
    rigidbody->pendingAcceleration_ = Vector3::zero();
    rigidbody->sleepRequest_ = Rigidbody::SleepRequest::None;
    if (kind_ != PhysicsBodyKind::Dynamic) {
        // Frozen and kinematic bodies have no motion of their own.
        rigidbody->velocity_ = Vector3::zero();
        rigidbody->angularVelocity_ = Vector3::zero();
        rigidbody->sleeping_ = kind_ == PhysicsBodyKind::Static;
        return;
    }
    // Sleep wins over velocities and forces of the same step, which are already cleared and thus
    // dropped.
    if (request == Rigidbody::SleepRequest::Sleep) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->setActivationState(ISLAND_SLEEPING);
        return;
    }
    if (request == Rigidbody::SleepRequest::WakeUp) body_->activate(true);
    // Without a request the body is left alone, as waking it on each step would never let it rest.
    if (!velocitySet && !angularSet && change == Vector3::zero()) return;
    // A velocity set by the game replaces the simulated one, and the changes come on top: set (1,
    // 0, 0) plus change (0, 5, 0) gives (1, 5, 0).
    btVector3 linear = velocitySet ? ToBullet(rigidbody->velocity_) : body_->getLinearVelocity();
    const btVector3 angular = angularSet ? ToBullet(rigidbody->angularVelocity_) : body_->getAngularVelocity();
    linear += ToBullet(change);
    body_->setLinearVelocity(linear * linearFactor_);
    body_->setAngularVelocity(angular * angularFactor_);
    body_->activate(true);
}

void PhysicsBody::PullMotion() {
    const bool active = body_->isActive();
    // A sleeping body is written back once, then skipped until it wakes or is placed anew.
    if (!active && restingWritten_) return;
    restingWritten_ = !active;
    const btTransform& pose = body_->getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    transform_->SetRotation(rotation);
    // Undoes the centre offset of PlaceAtTransform: an unrotated body at y = 3 with centre y 0.5
    // and scale 2 puts the object at y = 2.
    transform_->SetPosition(FromBullet(pose.getOrigin()) - rotation * Vector3::Scale(center_, worldScale_));
    // Remembered so that TransformMoved does not take this write for a move by the game.
    placedMatrix_ = transform_->localToWorldMatrix();
    if (Rigidbody* rigidbody = drivingRigidbody()) {
        rigidbody->velocity_ = FromBullet(body_->getLinearVelocity());
        rigidbody->angularVelocity_ = FromBullet(body_->getAngularVelocity());
        rigidbody->sleeping_ = !active;
    }
}

}  // namespace engine
