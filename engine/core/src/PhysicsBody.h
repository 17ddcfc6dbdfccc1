#pragma once

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>

#include <cstdint>
#include <memory>

#include "engine/LifeToken.h"
#include "engine/Matrix4x4.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How a body takes part in the simulation.
enum class PhysicsBodyKind : std::uint8_t {
    Static,     // stands where its transform put it; meets only moving bodies
    Kinematic,  // follows its transform; sees standing bodies too
    Dynamic,    // moved by the simulation
};

// The simulated body of one collider: its Bullet body and shape, and what it
// was built from, so that a step can tell what the game changed since.
class PhysicsBody {
public:
    PhysicsBody(Collider& collider, int slot);
    ~PhysicsBody();
    PhysicsBody(const PhysicsBody&) = delete;
    PhysicsBody& operator=(const PhysicsBody&) = delete;

    [[nodiscard]] Collider& collider() const { return *collider_; }
    [[nodiscard]] bool colliderAlive() const { return colliderLife_.alive(); }
    [[nodiscard]] const GameObject* owner() const { return owner_; }
    [[nodiscard]] int slot() const { return slot_; }
    [[nodiscard]] btRigidBody& body() { return *body_; }
    [[nodiscard]] const btRigidBody& body() const { return *body_; }
    [[nodiscard]] PhysicsBodyKind kind() const { return kind_; }
    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    [[nodiscard]] int layer() const { return layer_; }
    [[nodiscard]] bool built() const { return built_; }
    // The collider's current time in the simulation (see Collider::simulationSerial_).
    [[nodiscard]] std::uint32_t serial() const;
    // Where the body sits in the scene's list of simulated bodies; -1 while it is out.
    [[nodiscard]] int simulatedIndex() const { return simulatedIndex_; }
    void SetSimulatedIndex(int index) { simulatedIndex_ = index; }
    // The body left the Bullet world; the next step builds it again.
    void MarkUnbuilt() { built_ = false; }
    // The plane of merged boxes this standing box is part of, and its place there; -1 for none.
    [[nodiscard]] int standingPlane() const { return standingPlane_; }
    [[nodiscard]] int standingSlot() const { return standingSlot_; }
    void SetStanding(int plane, int slot) {
        standingPlane_ = plane;
        standingSlot_ = slot;
    }
    // Of the built shape, in world units.
    [[nodiscard]] Vector3 halfExtents() const { return halfExtents_; }
    // The rigidbody this body is driven by (dynamic or kinematic), if it still lives.
    [[nodiscard]] Rigidbody* drivingRigidbody() const;

    // Something the body was built from changed: shape, trigger, rigidbody presence or kind.
    [[nodiscard]] bool NeedsRebuild() const;
    [[nodiscard]] bool LayerChanged() const;
    [[nodiscard]] bool TransformMoved() const;
    [[nodiscard]] bool ScaleChanged() const;
    // A move of a standing collider without rigidbody turns it into a follower.
    void NoteMovedByGame() { movedByGame_ = true; }
    void ForgetMoves() { movedByGame_ = false; }

    // Rebuilds the body from its collider, rigidbody and transform (while out of the world).
    void Build(Vector3 gravity);
    // Takes the rigidbody's changed settings that keep the body's kind; false when the kind must change.
    [[nodiscard]] bool TakeRigidbodySettings(Vector3 gravity);
    // Puts the body where its transform is now (a teleport).
    void PlaceAtTransform();
    // Hands the rigidbody's velocity changes and sleep requests to the body.
    void PushMotion(float seconds);
    // Writes the simulated pose to the transform and the motion to the rigidbody.
    void PullMotion();
    // Lets go of the rigidbody (the collider leaves the simulation); `tellOthers` lets
    // another collider of the object drive it.
    void ReleaseRigidbody(bool tellOthers = true);
    void SetGravity(Vector3 gravity);

private:
    [[nodiscard]] Rigidbody* ClaimRigidbody();
    [[nodiscard]] PhysicsBodyKind KindFor(const Rigidbody* driving, bool follower) const;
    void BuildShape();
    void ApplyKind();
    void ApplyRigidbodySettings(const Rigidbody& rigidbody, Vector3 gravity);

    Collider* collider_;
    WeakRef<Collider> colliderLife_;
    const GameObject* owner_;
    Transform* transform_;
    int slot_;
    int simulatedIndex_ = -1;
    int standingPlane_ = -1;
    int standingSlot_ = -1;

    std::unique_ptr<btBoxShape> shape_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsBodyKind kind_ = PhysicsBodyKind::Static;
    bool built_ = false;
    bool isTrigger_ = false;
    bool movedByGame_ = false;
    bool restingWritten_ = false;  // the pose of the sleeping body is on the transform already
    int layer_ = 0;
    std::uint32_t shapeVersion_ = 0;
    std::uint32_t settingsVersion_ = 0;
    WeakRef<Rigidbody> rigidbody_;  // the rigidbody found at the last build, driving or not
    bool drivesRigidbody_ = false;
    Vector3 worldScale_ = Vector3::one();
    Vector3 center_;       // of the box, in the object's space
    Vector3 halfExtents_;  // of the built shape, in world units
    Matrix4x4 placedMatrix_;
    btVector3 linearFactor_{1, 1, 1};
    btVector3 angularFactor_{1, 1, 1};
};

}  // namespace engine
