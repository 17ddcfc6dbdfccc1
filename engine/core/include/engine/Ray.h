/*
 * Pairs a start point with a heading to reach points by distance.
 */
#pragma once

#include "engine/Vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Ray() = default;
    // Normalized so GetPoint moves exactly `distance`: direction (0, 0, 5) at 2 moves 2, not 10.
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    [[nodiscard]] Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
