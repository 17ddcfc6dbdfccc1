#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// How a panel is shown and parked; chosen in the panel's template.
enum class RectTransformType : std::int32_t {
    ACTIVE = 0,  // shown and hidden by activating its object
    MOVING = 1,  // shown at anchored position (0, 0), parked at (5000, 5000)
};

}  // namespace Zentrik::UIBase
