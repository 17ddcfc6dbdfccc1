/*
 * Passes a component's requests on to its game object and that object's world, which handles
 * coroutines and enabled changes.
 */
#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::name() const { return gameObject_->name(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // A component with no game object yet just stores the flag.
    if (gameObject_ != nullptr) gameObject_->world().OnComponentEnabledChanged(*this);
}

// The component's own flag is not enough: a pending destroy or an inactive parent also makes this
// false.
bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyRequested_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->world().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(const RoutineHandle& handle) { gameObject_->world().StopRoutine(handle); }

void Component::StopAllCoroutines() { gameObject_->world().StopRoutinesOf(*this); }

}  // namespace engine
