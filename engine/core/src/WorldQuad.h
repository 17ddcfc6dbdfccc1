#pragma once

#include <array>
#include <cstdint>

#include "engine/Color.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/WorldDrawItem.h"

namespace engine {

// Corners in the order bottom left, top left, top right, bottom right: clockwise
// (a front face) as seen by a viewer the quad faces.
using QuadCorners = std::array<Vector3, 4>;
using QuadUvs = std::array<Vector2, 4>;

inline constexpr QuadUvs kFullQuadUvs{Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)};

// Appends two triangles; the item's uvs and colours stay one per position.
inline void AppendQuad(WorldDrawItem& item, const QuadCorners& corners, const QuadUvs& uvs, Color color) {
    const auto first = static_cast<std::uint32_t>(item.positions.size());
    for (int i = 0; i < 4; ++i) {
        item.positions.push_back(corners[static_cast<std::size_t>(i)]);
        item.uvs.push_back(uvs[static_cast<std::size_t>(i)]);
        item.colors.push_back(color);
    }
    for (std::uint32_t index : {0u, 1u, 2u, 0u, 2u, 3u}) item.indices.push_back(first + index);
}

}  // namespace engine
