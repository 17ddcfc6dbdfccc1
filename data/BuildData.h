#pragma once

#include "engine/Vector3.h"

// One cube of a voxel layout: its mesh, its layer and its placement in the model.
struct BuildData {
    int meshID = 0;
    int layer = 0;               // layer 0 is the base; higher layers lie above it
    engine::Vector3 brickPos;    // local position in the model
    engine::Vector3 brickQua;    // local Euler angles, degrees
    engine::Vector3 brickScale;  // local scale
};
