#pragma once

#include <string>
#include <string_view>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"

namespace testsupport {

// Marks the new-player guide's steps from the first up to and including `last`
// finished, and counts them, as the save of a player that far along has them.
// Call after the tables are loaded (CuttingStage's adjustTables) or before the HUD opens.
inline void FinishGuideSteps(std::string_view last) {
    int finished = 0;
    for (const std::string_view step : GuideStep::All) {
        GameDataUtils::newPlayerGuideDic.Set(std::string(step), true);
        ++finished;
        if (step == last) break;
    }
    GameDataUtils::newPlayerIndex = finished;
}

}  // namespace testsupport
