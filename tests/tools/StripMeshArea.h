#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vector3.h"

namespace striptest {

// The area a strip mesh's triangles cover in the xy plane, and how many of them wind against the
// rest: every triangle of a strip faces -z, the camera's side, winding clockwise seen from there.
struct FrontArea {
    float area = 0.0f;
    int backFacing = 0;  // triangles that wind counter-clockwise (or not at all)
};

inline FrontArea FrontFacingArea(const std::vector<engine::Vector3>& vertices,
                                 const std::vector<std::uint32_t>& triangles) {
    FrontArea front;
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const engine::Vector3 a = vertices[triangles[t]], b = vertices[triangles[t + 1]],
                              c = vertices[triangles[t + 2]];
        // Positive counter-clockwise.
        const float signedArea = 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
        if (signedArea < 0.0f) {
            front.area -= signedArea;
        } else {
            ++front.backFacing;
        }
    }
    return front;
}

}  // namespace striptest
