/*
 * A light shines along the forward axis of its transform.
 */
#include "engine/Light.h"

#include "engine/Transform.h"

namespace engine {

Vector3 Light::direction() const { return transform().forward(); }

}  // namespace engine
