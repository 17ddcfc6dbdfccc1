#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"

namespace fuzzsupport {

// The tables a fuzzed input can stand for: its first byte picks one (modulo the
// count), the rest is that table's file text.
inline constexpr std::array<std::string_view, 12> kTableFiles = {
    "Configs/Config.json",          "Configs/AwardGiftJson.json",      "Configs/AwardModelJson.json",
    "Configs/SpliteModelJson.json", "Configs/Encourage.json",          "Configs/VibratorConfig.json",
    "Configs/StatisticsData.json",  "Configs/BigIntergaeIndex.json",   "Configs/Language.json",
    "Configs/_giftTest.json",       "Configs/ProductionNewMathf.json", "Configs/SpliteModelPositionJson/Splite_0.json",
};

inline std::size_t PickTable(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? 0 : data[0] % kTableFiles.size();
}

// The shipped text of each table of kTableFiles, in that order, read once; a table
// missing from the shipped content stops the harness, as it could find nothing then.
inline const std::vector<std::string>& ShippedTableTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> read;
        for (const std::string_view file : kTableFiles) {
            read.push_back(ReadFile(std::filesystem::path(GIFTCARVER_CONTENT_DIR) / file));
            if (read.back().empty()) std::abort();
        }
        return read;
    }();
    return texts;
}

}  // namespace fuzzsupport
