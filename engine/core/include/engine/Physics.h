#pragma once

#include <memory>

#include "engine/LayerMask.h"
#include "engine/Ray.h"
#include "engine/Vector3.h"

namespace engine {

class Collider;
class PhysicsScene;
struct RaycastHit;
class World;

// Whether a query sees trigger colliders.
enum class QueryTriggerInteraction { Ignore, Collide };

// The physics of one world: rigid bodies, colliders, triggers and ray casts,
// stepped at a fixed rate by the frame loop.
//
// Colliders join when they are enabled on an active object and leave when
// disabled, deactivated or destroyed. A collider on an object with a
// Rigidbody is simulated (or kinematic, or fixed when every axis is frozen);
// a collider without one stands still until its transform moves, and a
// trigger without one follows its transform. Transform changes, layer
// changes and scale changes made by the game are picked up at the next step.
class Physics {
public:
    static constexpr int kLayerCount = 32;

    explicit Physics(World& world);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // One fixed step of `seconds`; trigger-enter events are delivered at its end,
    // once per pair that started touching in this step, to both objects.
    void Step(float seconds);

    // Brings the simulation up to the transforms the game has set since the last
    // step (ray casts do this themselves).
    void SyncTransforms();

    // ---- layer collision matrix (every pair collides at first) ----
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    [[nodiscard]] bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    [[nodiscard]] Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 gravity);

    // The closest collider on layers of `layerMask` that the ray meets within
    // `maxDistance`; `hit` is filled only on a hit. A ray that starts inside a
    // collider does not hit that collider.
    [[nodiscard]] bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit,
                               int layerMask = LayerMask::kEverything,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

private:
    friend class Collider;

    // Called by colliders from their enable, disable and destroy hooks.
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    // `quiet` while the collider's object is being torn down without its hooks.
    void ForgetCollider(Collider& collider, bool quiet = false);

    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::unique_ptr<PhysicsScene> scene_;
};

}  // namespace engine
