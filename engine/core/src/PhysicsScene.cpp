#include "PhysicsScene.h"

#include <algorithm>
#include <cassert>

#include "PhysicsBody.h"
#include "PhysicsConvert.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RaycastHit.h"

namespace engine {
namespace {

// An endless ray is cast this far: beyond it float precision of the hit suffers.
constexpr float kLongestRay = 100000.0f;
// Cubes of the voxel models are 0.1 across. The broadphase pads moving boxes by this much
// (Bullet's 0.05 would pair a cube with every neighbour within a cube's width).
constexpr float kBroadphaseMargin = 0.01f;
// Solver passes per step; the cubes tumble and rest, nothing stacks high.
constexpr int kSolverIterations = 4;
// How long a body must be nearly still before it falls asleep (Bullet's default is 2 s). Six
// steps: a cube on a heap that has moved less than a hundredth of its width in that time looks
// still, and every awake cube of a heap costs a step its contacts.
constexpr float kSecondsStillBeforeSleep = 0.1f;

[[nodiscard]] const PhysicsBody& BodyBehind(const btCollisionObject& object) {
    return *static_cast<const PhysicsBody*>(object.getUserPointer());
}

[[nodiscard]] bool FiltersMeet(const btBroadphaseProxy& a, const btBroadphaseProxy& b) {
    return (a.m_collisionFilterGroup & b.m_collisionFilterMask) != 0 &&
           (b.m_collisionFilterGroup & a.m_collisionFilterMask) != 0;
}

class WakeSleepersCallback final : public btBroadphaseAabbCallback {
public:
    explicit WakeSleepersCallback(const btCollisionObject& self) : self_(self) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (object == &self_ || object->isStaticOrKinematicObject() || object->isActive()) return true;
        if (FiltersMeet(*proxy, *self_.getBroadphaseHandle())) object->activate(true);
        return true;
    }

private:
    const btCollisionObject& self_;
};

class LayerRayCallback final : public btCollisionWorld::ClosestRayResultCallback {
public:
    LayerRayCallback(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers)
        : ClosestRayResultCallback(from, to), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto& object = *static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // A ray finds the cubes themselves, never the boxes merged from them.
        if (PhysicsStandingSupports::IsSupport(object)) return false;
        const PhysicsBody& body = BodyBehind(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if ((layerMask_ & PhysicsLayerMatrix::GroupOf(body.layer())) == 0) return false;
        return hitTriggers_ || !body.isTrigger();
    }

private:
    int layerMask_;
    bool hitTriggers_;
};

}  // namespace

bool PhysicsScene::PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if (!FiltersMeet(*a, *b)) return false;
    const auto& first = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& second = *static_cast<const btCollisionObject*>(b->m_clientObject);
    const bool firstIsSupport = PhysicsStandingSupports::IsSupport(first);
    const bool secondIsSupport = PhysicsStandingSupports::IsSupport(second);
    if (firstIsSupport || secondIsSupport) {
        // The merged boxes of a block hold up what moves; triggers see the cubes themselves.
        if (firstIsSupport && secondIsSupport) return false;
        const auto& other = firstIsSupport ? second : first;
        return !other.isStaticObject() && !BodyBehind(other).isTrigger();
    }
    // Two standing bodies never touch: a still voxel block makes no pairs at all.
    if (first.isStaticObject() && second.isStaticObject()) return false;
    const PhysicsBody& firstBody = BodyBehind(first);
    const PhysicsBody& secondBody = BodyBehind(second);
    // A cube standing in a merged plane meets only triggers: the plane's boxes hold up the rest.
    if (firstBody.standingPlane() >= 0 && !secondBody.isTrigger()) return false;
    if (secondBody.standingPlane() >= 0 && !firstBody.isTrigger()) return false;
    return firstBody.owner() != secondBody.owner();
}

PhysicsScene::PhysicsScene() {
    // These two are Bullet-wide settings; every world of the game wants the same.
    gDbvtMargin = kBroadphaseMargin;
    gDeactivationTime = kSecondsStillBeforeSleep;
    // Pairs whose boxes parted are dropped at the next step, not a tenth of them per step.
    broadphase_.m_cupdates = 100;
    world_.getPairCache()->setOverlapFilterCallback(&pairFilter_);
    // Only moving bodies need their bounds refreshed each step; teleports refresh their own.
    world_.setForceUpdateAllAabbs(false);
    world_.getSolverInfo().m_numIterations = kSolverIterations;
    world_.setGravity(ToBullet(gravity_));
}

PhysicsScene::~PhysicsScene() {
    for (auto& slot : slots_) {
        if (!slot) continue;
        if (slot->built() && slot->simulatedIndex() >= 0) world_.removeRigidBody(&slot->body());
        if (slot->colliderAlive()) {
            Collider& collider = slot->collider();
            collider.physics_ = nullptr;
            collider.physicsSlot_ = -1;
            collider.simulationSerial_ = 0;
        }
        slot->ReleaseRigidbody(false);
    }
    slots_.clear();
}

PhysicsBody* PhysicsScene::BodyOf(const Collider& collider) const {
    if (collider.physicsSlot_ < 0 || collider.physicsSlot_ >= static_cast<int>(slots_.size())) return nullptr;
    return slots_[static_cast<std::size_t>(collider.physicsSlot_)].get();
}

// ---------------------------------------------------------------- registration

void PhysicsScene::Add(Collider& collider) {
    PhysicsBody* body = BodyOf(collider);
    if (body == nullptr) {
        int slot = static_cast<int>(slots_.size());
        if (!freeSlots_.empty()) {
            slot = freeSlots_.back();
            freeSlots_.pop_back();
        } else {
            slots_.emplace_back();
        }
        slots_[static_cast<std::size_t>(slot)] = std::make_unique<PhysicsBody>(collider, slot);
        collider.physicsSlot_ = slot;
        body = slots_[static_cast<std::size_t>(slot)].get();
    }
    if (body->simulatedIndex() >= 0) return;
    collider.simulationSerial_ = nextSerial_++;
    if (nextSerial_ == 0) nextSerial_ = 1;  // 0 means "out of the simulation"
    body->ForgetMoves();
    body->MarkUnbuilt();
    body->SetSimulatedIndex(static_cast<int>(simulated_.size()));
    simulated_.push_back(body);
}

void PhysicsScene::Remove(Collider& collider) {
    PhysicsBody* body = BodyOf(collider);
    if (body == nullptr || body->simulatedIndex() < 0) return;
    if (body->built()) {
        WakeAround(*body);
        TakeOutOfWorld(*body);
        body->MarkUnbuilt();
    }
    body->ReleaseRigidbody();
    const auto index = static_cast<std::size_t>(body->simulatedIndex());
    simulated_[index] = simulated_.back();
    simulated_[index]->SetSimulatedIndex(static_cast<int>(index));
    simulated_.pop_back();
    body->SetSimulatedIndex(-1);
    collider.simulationSerial_ = 0;
}

void PhysicsScene::Forget(Collider& collider, bool quiet) {
    PhysicsBody* body = BodyOf(collider);
    if (body == nullptr) return;
    if (quiet) body->ReleaseRigidbody(false);
    Remove(collider);
    freeSlots_.push_back(body->slot());
    slots_[static_cast<std::size_t>(body->slot())].reset();
    collider.physicsSlot_ = -1;
}

// ---------------------------------------------------------------- settings

void PhysicsScene::SetIgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layers_.Ignores(layerA, layerB) == ignore) return;
    layers_.SetIgnore(layerA, layerB, ignore);
    filtersChanged_ = true;
}

void PhysicsScene::SetGravity(Vector3 gravity) {
    gravity_ = gravity;
    world_.setGravity(ToBullet(gravity));
    for (PhysicsBody* body : simulated_) {
        if (body->built()) body->SetGravity(gravity);
    }
}

// ---------------------------------------------------------------- step

void PhysicsScene::Step(float seconds) {
    if (delivering_) {
        assert(false && "Physics::Step called from a trigger handler");
        Log::Error("Physics::Step called from a trigger handler; the step is skipped");
        return;
    }
    if (!(seconds > 0.0f)) return;
    Sync(seconds, true);
    supports_.Refresh(layers_);
    world_.stepSimulation(seconds, 1, seconds);
    PullMotions();
    triggerPairs_.Collect(dispatcher_);
    DeliverTriggerEnters();
}

void PhysicsScene::Sync(float seconds, bool pushMotion) {
    // A changed layer matrix is rare (scene set-up): every body takes its new filter.
    const bool rebuildAll = filtersChanged_;
    filtersChanged_ = false;
    if (rebuildAll) supports_.MasksChanged();
    for (std::size_t i = 0; i < simulated_.size(); ++i) SyncBody(*simulated_[i], seconds, pushMotion, rebuildAll);
}

void PhysicsScene::SyncBody(PhysicsBody& body, float seconds, bool pushMotion, bool rebuild) {
    bool moved = false;
    bool rescaled = false;
    if (body.built() && body.TransformMoved()) {
        moved = true;
        rescaled = body.ScaleChanged();
        if (body.kind() == PhysicsBodyKind::Static && body.drivingRigidbody() == nullptr) body.NoteMovedByGame();
    }
    if (rebuild || body.NeedsRebuild() || rescaled || body.LayerChanged() || !body.TakeRigidbodySettings(gravity_)) {
        Rebuild(body);
    } else if (moved) {
        Teleport(body);
    }
    if (pushMotion) body.PushMotion(seconds);
}

void PhysicsScene::Rebuild(PhysicsBody& body) {
    // A built body is in the world; a fresh one is not yet.
    if (body.built()) {
        WakeAround(body);
        TakeOutOfWorld(body);
    }
    body.Build(gravity_);
    AddToWorld(body);
    WakeAround(body);
}

void PhysicsScene::AddToWorld(PhysicsBody& body) {
    // The filter asks for the body's plane when the pairs are made: it joins first.
    if (PhysicsStandingSupports::CanStand(body)) supports_.Join(body);
    world_.addRigidBody(&body.body(), PhysicsLayerMatrix::GroupOf(body.layer()), layers_.MaskOf(body.layer()));
}

void PhysicsScene::TakeOutOfWorld(PhysicsBody& body) {
    supports_.Leave(body);
    world_.removeRigidBody(&body.body());
}

void PhysicsScene::Teleport(PhysicsBody& body) {
    WakeAround(body);
    const bool standing = body.standingPlane() >= 0;
    supports_.Leave(body);
    body.PlaceAtTransform();
    world_.updateSingleAabb(&body.body());
    if (standing) supports_.Join(body);
    WakeAround(body);
}

void PhysicsScene::WakeAround(PhysicsBody& body) {
    // Triggers hold nothing up.
    if (body.isTrigger()) return;
    const btBroadphaseProxy* proxy = body.body().getBroadphaseHandle();
    if (proxy == nullptr) return;
    WakeSleepersCallback wake(body.body());
    broadphase_.aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

void PhysicsScene::PullMotions() {
    for (PhysicsBody* body : simulated_) {
        if (body->built() && body->kind() == PhysicsBodyKind::Dynamic) body->PullMotion();
    }
}

// ---------------------------------------------------------------- trigger events

void PhysicsScene::DeliverTriggerEnters() {
    delivering_ = true;
    for (const PhysicsTriggerPairs::Entered& entered : triggerPairs_.entered()) {
        Deliver(entered.first, entered.firstSerial, entered.second, entered.secondSerial);
        Deliver(entered.second, entered.secondSerial, entered.first, entered.firstSerial);
    }
    delivering_ = false;
}

void PhysicsScene::Deliver(const WeakRef<Collider>& receiver, std::uint32_t receiverSerial,
                           const WeakRef<Collider>& other, std::uint32_t otherSerial) {
    // Handlers may disable, deactivate or destroy either side: each call checks both are still in.
    const auto stillIn = [](const WeakRef<Collider>& collider, std::uint32_t serial) {
        const Collider* alive = collider.get();
        return alive != nullptr && !alive->destroyed() && alive->simulationSerial_ == serial;
    };
    if (!stillIn(receiver, receiverSerial) || !stillIn(other, otherSerial)) return;
    receivers_.clear();
    for (const auto& component : receiver->gameObject().components()) receivers_.push_back(component->Weak());
    for (const WeakRef<Component>& reference : receivers_) {
        if (!stillIn(receiver, receiverSerial) || !stillIn(other, otherSerial)) return;
        Component* component = reference.get();
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        component->OnTriggerEnter(*other.get());
    }
}

// ---------------------------------------------------------------- queries

bool PhysicsScene::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                           QueryTriggerInteraction triggers) {
    if (!(maxDistance > 0.0f) || ray.direction.sqrMagnitude() == 0.0f) return false;
    const float length = std::min(maxDistance, kLongestRay);
    SyncTransforms();
    const btVector3 from = ToBullet(ray.origin);
    const btVector3 to = ToBullet(ray.GetPoint(length));
    LayerRayCallback closest(from, to, layerMask, triggers == QueryTriggerInteraction::Collide);
    world_.rayTest(from, to, closest);
    if (!closest.hasHit()) return false;
    const PhysicsBody& body = BodyBehind(*closest.m_collisionObject);
    hit.collider = &body.collider();
    hit.point = FromBullet(closest.m_hitPointWorld);
    hit.normal = FromBullet(closest.m_hitNormalWorld).normalized();
    hit.distance = closest.m_closestHitFraction * length;
    return true;
}

}  // namespace engine
