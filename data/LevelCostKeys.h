#pragma once

#include <string>
#include <vector>

// The levels a level-cost row holds: 1-9, 10-90, 100-900, 1000-9000, 10000 and 20000,
// each stored under "Power_" followed by the level.
class LevelCostKeys {
public:
    // The level-cost table holds one row per production id, 0 to 9.
    static constexpr int kRows = 10;

    [[nodiscard]] static const std::vector<int>& Levels();
    [[nodiscard]] static std::string KeyFor(int level);
};
