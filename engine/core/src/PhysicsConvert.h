/*
 * Carries vectors and quaternions between the engine's types and Bullet's component by component,
 * in the same x, y, z, w order, with no change of axes or scale.
 */
#pragma once

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btVector3.h>

#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

[[nodiscard]] inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
[[nodiscard]] inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
[[nodiscard]] inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
[[nodiscard]] inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

}  // namespace engine
