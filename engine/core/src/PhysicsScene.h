#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "PhysicsDynamicsWorld.h"
#include "PhysicsLayerMatrix.h"
#include "PhysicsStandingSupports.h"
#include "PhysicsTriggerPairs.h"
#include "engine/LifeToken.h"
#include "engine/Physics.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;
class Component;
class PhysicsBody;
struct RaycastHit;

// The Bullet world behind a Physics: the bodies of the registered colliders,
// kept in step with their transforms, rigidbodies and layers.
//
// What makes a still voxel block cheap: standing bodies are Bullet static
// objects, pairs of two static objects are never made, the world does not
// refresh the bounds of sleeping and static objects, and nothing here wakes
// a body unless something near it moved. What falls onto the block rests on
// a few merged boxes per layer, not on each cube (PhysicsStandingSupports).
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    // Leaves the simulation for good; `quiet` while the object itself is being torn down.
    void Forget(Collider& collider, bool quiet);

    void Step(float seconds);
    void SyncTransforms() { Sync(0.0f, false); }

    void SetIgnoreLayerCollision(int layerA, int layerB, bool ignore);
    [[nodiscard]] bool IgnoresLayerCollision(int layerA, int layerB) const { return layers_.Ignores(layerA, layerB); }
    void SetGravity(Vector3 gravity);

    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                               QueryTriggerInteraction triggers);

private:
    class PairFilter final : public btOverlapFilterCallback {
    public:
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
    };

    void Sync(float seconds, bool pushMotion);
    void SyncBody(PhysicsBody& body, float seconds, bool pushMotion, bool rebuild);
    void Rebuild(PhysicsBody& body);
    void AddToWorld(PhysicsBody& body);
    void TakeOutOfWorld(PhysicsBody& body);
    void Teleport(PhysicsBody& body);
    void PullMotions();
    void DeliverTriggerEnters();
    void Deliver(const WeakRef<Collider>& receiver, std::uint32_t receiverSerial, const WeakRef<Collider>& other,
                 std::uint32_t otherSerial);
    // Wakes the sleeping bodies that may rest on or lean against `body`.
    void WakeAround(PhysicsBody& body);
    [[nodiscard]] PhysicsBody* BodyOf(const Collider& collider) const;

    PairFilter pairFilter_;  // outlives the world that calls it
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PhysicsDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    PhysicsStandingSupports supports_{world_};  // its boxes leave the world before the world goes

    PhysicsLayerMatrix layers_;
    bool filtersChanged_ = false;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::vector<std::unique_ptr<PhysicsBody>> slots_;
    std::vector<int> freeSlots_;
    std::vector<PhysicsBody*> simulated_;
    std::uint32_t nextSerial_ = 1;
    PhysicsTriggerPairs triggerPairs_;
    std::vector<WeakRef<Component>> receivers_;
    bool delivering_ = false;
};

}  // namespace engine
