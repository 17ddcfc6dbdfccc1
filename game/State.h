#pragma once

#include <cstdint>

// The game controller's view: the booths with the main HUD, or a model being cut.
enum class State : std::int32_t {
    show = 0,
    cutting = 1,
};
