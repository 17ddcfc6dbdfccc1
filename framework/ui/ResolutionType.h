#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// The shapes of screen DeviceUtil tells apart.
enum class ResolutionType : std::int32_t {
    Screen_Notscale = 0,
    Screen_Large = 1,
    Screen_Small = 2,
    Screen_Large_Ipad = 3,
    Screen_Small_Ipad = 4,
    Screen_Large_IphoneX = 5,
};

}  // namespace Zentrik::UIBase
