#pragma once

#include "engine/Vector2.h"

// One point of a recorded finger path.
struct FingerPath {
    engine::Vector2 path;
};
