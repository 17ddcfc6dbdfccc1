#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// The axis a recycling list scrolls along.
enum class Direction : std::int32_t { Vertical = 0, Horizontal = 1 };

// What a recycling list does with cells that have no item to show.
enum class ReuseType : std::int32_t {
    SetActive = 0,   // they are hidden
    MoveingOut = 1,  // they stay visible; they are only moved
};

// Left, right, top and bottom padding of a list's content.
struct ListPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

}  // namespace Zentrik::UIBase
