#pragma once

#include <string>

#include "engine/Vector3.h"

// Placement of one gift model while it is cut, after cutting and on a booth.
struct GiftInfo {
    std::string name;
    engine::Vector3 giftEularAngle;
    engine::Vector3 cuttingPos;
    engine::Vector3 afterCuttingShowPos;
    engine::Vector3 lastAngle;
    std::string showCanvasRotateAngle;
    std::string chinsesName;  // filled from the award model table, not from the gift file
};
