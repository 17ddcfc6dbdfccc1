#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// Part of the framework's vocabulary; nothing in the game reads it.
enum class SkipType : std::int32_t {
    ThirtySecond = 0,
    OneMinute = 1,
    ninetySecond = 2,
    FiveMinute = 3,
    ThirtyMin = 4,
    ThreeHours = 5,
    OneDay = 6,
    SevenDay = 7,
    FourteenDay = 8,
};

}  // namespace Zentrik::UIBase
