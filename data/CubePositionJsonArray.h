#pragma once

#include <vector>

#include "data/BuildData.h"

// A voxel layout: its cubes in file order, which is ascending by layer.
struct CubePositionJsonArray {
    std::vector<BuildData> data;
};
