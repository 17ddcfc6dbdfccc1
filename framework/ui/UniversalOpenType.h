#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// Part of the framework's vocabulary; nothing in the game reads it.
enum class UniversalOpenType : std::int32_t {
    Offline = 0,
    Setting = 1,
    DoubleCash = 2,
    SpeedCash = 3,
    ReSetToClaim = 4,
};

}  // namespace Zentrik::UIBase
