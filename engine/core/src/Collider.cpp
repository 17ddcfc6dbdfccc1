#include "engine/Collider.h"

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Rigidbody.h"
#include "engine/World.h"

namespace engine {

Collider::~Collider() {
    // Normally OnDestroy has left the physics already.
    if (physics_ != nullptr) physics_->ForgetCollider(*this, true);
}

void Collider::SetIsTrigger(bool isTrigger) {
    if (isTrigger_ == isTrigger) return;
    isTrigger_ = isTrigger;
    MarkShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

void Collider::OnEnable() {
    // Templates in an asset world never take part in a simulation.
    World& world = gameObject().world();
    if (world.role() == World::Role::Assets) return;
    world.physics().AddCollider(*this);
}

void Collider::OnDisable() {
    if (physics_ != nullptr) physics_->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    if (physics_ != nullptr) physics_->ForgetCollider(*this);
}

}  // namespace engine
