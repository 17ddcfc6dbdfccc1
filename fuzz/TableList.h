#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace fuzzsupport {

// The tables a fuzzed input can stand for: its first byte picks one (modulo the
// count), the rest is that table's file text.
inline constexpr std::array<std::string_view, 12> kTableFiles = {
    "Configs/Config.json",           "Configs/AwardGiftJson.json",     "Configs/AwardModelJson.json",
    "Configs/SpliteModelJson.json",  "Configs/Encourage.json",         "Configs/VibratorConfig.json",
    "Configs/StatisticsData.json",   "Configs/BigIntergaeIndex.json",  "Configs/Language.json",
    "Configs/_giftTest.json",        "Configs/ProductionNewMathf.json", "Configs/SpliteModelPositionJson/Splite_0.json",
};

inline std::size_t PickTable(const std::uint8_t* data, std::size_t size) {
    return size == 0 ? 0 : data[0] % kTableFiles.size();
}

}  // namespace fuzzsupport
