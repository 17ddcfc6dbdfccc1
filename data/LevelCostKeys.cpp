/*
 * Builds the 38 level numbers of a cost row in ascending order, once on first use, and turns a
 * level into its key.
 */
#include "data/LevelCostKeys.h"

const std::vector<int>& LevelCostKeys::Levels() {
    static const std::vector<int> levels = [] {
        std::vector<int> all;
        for (int scale = 1; scale <= 1000; scale *= 10) {
            for (int digit = 1; digit <= 9; ++digit) all.push_back(digit * scale);
        }
        all.push_back(10000);
        all.push_back(20000);
        return all;
    }();
    return levels;
}

std::string LevelCostKeys::KeyFor(int level) { return "Power_" + std::to_string(level); }
