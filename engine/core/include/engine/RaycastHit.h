#pragma once

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Vector3.h"

namespace engine {

class Rigidbody;

// What a ray cast met. The collider is borrowed: valid until it is destroyed.
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;  // unit length, facing the ray
    float distance = 0.0f;

    [[nodiscard]] GameObject* gameObject() const { return collider != nullptr ? &collider->gameObject() : nullptr; }
    [[nodiscard]] Transform* transform() const { return collider != nullptr ? &collider->transform() : nullptr; }
    [[nodiscard]] Rigidbody* rigidbody() const { return collider != nullptr ? collider->attachedRigidbody() : nullptr; }
};

}  // namespace engine
