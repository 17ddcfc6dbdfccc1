#pragma once

namespace engine {

// The grip of every solid surface: cubes, floors and the merged boxes of a block alike.
inline constexpr float kSurfaceFriction = 0.6f;

}  // namespace engine
