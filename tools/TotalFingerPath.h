#pragma once

#include <vector>

#include "tools/FingerPath.h"

// A finger-path file's content: the points of a path (anchors and controls) and the mesh id.
struct TotalFingerPath {
    std::vector<FingerPath> paths;
    int partId = 0;
};
