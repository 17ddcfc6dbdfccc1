/*
 * The engine's front to the physics simulation: it checks layer numbers, keeps the gravity value
 * and each collider's link back to its Physics, and passes everything else to the PhysicsScene it
 * owns.
 */
#include "engine/Physics.h"

#include <cassert>
#include <string>

#include "PhysicsScene.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/RaycastHit.h"

namespace engine {
namespace {

// Stops in builds with asserts; elsewhere it logs the pair with the caller's name and returns
// false, so the caller leaves the scene untouched.
[[nodiscard]] bool ValidLayers(int layerA, int layerB, const char* operation) {
    const auto valid = [](int layer) { return layer >= 0 && layer < Physics::kLayerCount; };
    if (valid(layerA) && valid(layerB)) return true;
    assert(false && "a layer is 0 to 31");
    Log::Error(std::string("Physics::") + operation + ": layers " + std::to_string(layerA) + " and " +
               std::to_string(layerB) + " are not both 0 to 31");
    return false;
}

}  // namespace

Physics::Physics(World& /*world*/) : scene_(std::make_unique<PhysicsScene>()) {}

// Defined here because deleting the scene needs the complete PhysicsScene type.
Physics::~Physics() = default;

void Physics::Step(float seconds) { scene_->Step(seconds); }

void Physics::SyncTransforms() { scene_->SyncTransforms(); }

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayers(layerA, layerB, "IgnoreLayerCollision")) return;
    scene_->SetIgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) const {
    // A bad layer pair is reported as not ignored.
    if (!ValidLayers(layerA, layerB, "GetIgnoreLayerCollision")) return false;
    return scene_->IgnoresLayerCollision(layerA, layerB);
}

void Physics::SetGravity(Vector3 gravity) {
    // Kept here as well as in the scene; both must change together.
    gravity_ = gravity;
    scene_->SetGravity(gravity);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit, int layerMask,
                      QueryTriggerInteraction triggers) {
    return scene_->Raycast(ray, maxDistance, hit, layerMask, triggers);
}

void Physics::AddCollider(Collider& collider) {
    collider.physics_ = this;
    scene_->Add(collider);
}

// The collider keeps its link to this Physics here; ForgetCollider is the call that cuts it.
void Physics::RemoveCollider(Collider& collider) { scene_->Remove(collider); }

void Physics::ForgetCollider(Collider& collider, bool quiet) {
    scene_->Forget(collider, quiet);
    // Cleared only after the scene has let go of the collider.
    collider.physics_ = nullptr;
}

}  // namespace engine
