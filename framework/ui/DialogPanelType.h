#pragma once

#include <cstdint>

namespace Zentrik::UIBase {

// Part of the framework's vocabulary; nothing in the game reads it.
enum class DialogPanelType : std::int32_t {
    Consume = 0,
    Normal = 1,
};

}  // namespace Zentrik::UIBase
