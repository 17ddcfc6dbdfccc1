/*
 * Turns the contact manifolds Bullet holds after a step into trigger-enter events. Each touching
 * pair gets one 64-bit key from its two body serials, the sorted keys are compared with those of
 * the previous call, and a key that is new yields an entry. Collect therefore has to run once per
 * step, since "before" simply means the previous call.
 */
#include "PhysicsTriggerPairs.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>

#include "PhysicsBody.h"
#include "engine/Collider.h"

namespace engine {
namespace {

// Points kept for a pair that is about to separate have a positive distance.
[[nodiscard]] bool Touching(const btPersistentManifold& manifold) {
    for (int i = 0; i < manifold.getNumContacts(); ++i) {
        if (manifold.getContactPoint(i).getDistance() <= 0.0f) return true;
    }
    return false;
}

}  // namespace

void PhysicsTriggerPairs::Collect(btDispatcher& dispatcher) {
    touching_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
        auto* a = static_cast<PhysicsBody*>(manifold.getBody0()->getUserPointer());
        auto* b = static_cast<PhysicsBody*>(manifold.getBody1()->getUserPointer());
        if (a == nullptr || b == nullptr) continue;  // a merged box of a block meets solids only
        if (!a->isTrigger() && !b->isTrigger()) continue;
        if (!Touching(manifold)) continue;
        // Lower serial first, so a pair has the same key whichever body Bullet lists first:
        // serials 7 and 3 give (3 << 32) | 7.
        if (b->serial() < a->serial()) std::swap(a, b);
        touching_.push_back({(std::uint64_t{a->serial()} << 32) | b->serial(), a, b});
    }
    std::sort(touching_.begin(), touching_.end());
    // A pair found in several manifolds counts once. unique only drops neighbours, so the sort
    // must come first.
    touching_.erase(
        std::unique(touching_.begin(), touching_.end(), [](const Touch& x, const Touch& y) { return x.key == y.key; }),
        touching_.end());

    entered_.clear();
    touchingNow_.clear();
    for (const Touch& touch : touching_) {
        touchingNow_.push_back(touch.key);
        // The binary search needs ascending keys, which touchingBefore_ has because they were
        // pushed in sorted order.
        if (std::binary_search(touchingBefore_.begin(), touchingBefore_.end(), touch.key)) continue;
        entered_.push_back({touch.first->collider().WeakAs<Collider>(), touch.second->collider().WeakAs<Collider>(),
                            touch.first->serial(), touch.second->serial()});
    }
    touchingBefore_.swap(touchingNow_);
}

}  // namespace engine
