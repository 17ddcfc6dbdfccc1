#pragma once

#include <array>
#include <string_view>

// The names of the rows of "Configs/Config" the game reads; the tables and the
// settings files of the economy tool use them as keys.
namespace SettingName {
inline constexpr std::string_view BaseGiftBuff = "基础增益数";       // first-run gift value percentage / 100
inline constexpr std::string_view BaseBoothCount = "基础展位数";     // booths of a first run
inline constexpr std::string_view BoothBaseCost = "展位基础消耗";    // money: the first booth's cost
inline constexpr std::string_view BoothCostFactor = "展位消耗指数";  // growth of the booth cost
inline constexpr std::string_view GiftBaseCost = "增益基础消耗";     // money: the first gift-value cost
inline constexpr std::string_view GiftCostFactor = "增益消耗指数";   // growth of the gift-value cost
inline constexpr std::string_view GiftStep = "增益增加";             // gift value gained per upgrade
inline constexpr std::string_view IncomeRatio = "每秒收益价值比例";  // share of the booth prices earned a second

inline constexpr std::array<std::string_view, 8> All = {BaseGiftBuff, BaseBoothCount, BoothBaseCost, BoothCostFactor,
                                                        GiftBaseCost, GiftCostFactor, GiftStep,      IncomeRatio};
}  // namespace SettingName
