#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BigInteger.h"

// The eight settings of "Configs/Config" that the economy and a first run use
// (named in SettingName.h), parsed from their texts.
struct EconomySettings {
    int baseGiftBuff = 0;
    int baseBoothCount = 0;
    BigInteger boothBaseCost = 0;
    float boothCostFactor = 0.0f;
    BigInteger giftBaseCost = 0;
    float giftCostFactor = 0.0f;
    float giftStep = 0.0f;
    float incomeRatio = 0.0f;

    // The setting names, in the order of SettingName::All.
    static const std::vector<std::string>& Names();

    // Reads the settings from GameDataUtils::otherConfigDic. Gives none when a
    // setting is missing or its text is not a number of its kind, and then
    // appends one line per problem to `problems` (when given).
    [[nodiscard]] static std::optional<EconomySettings> FromConfig(std::vector<std::string>* problems = nullptr);

    // Whether the game reads a setting of that name.
    [[nodiscard]] static bool IsSetting(std::string_view name);
    // What is wrong with `value` as the text of setting `name`: a name the game
    // does not read, a text that is not a number of the setting's kind, or a
    // negative number; none when it is fine. check-content and the economy
    // tool's settings files are judged by it alike.
    [[nodiscard]] static std::optional<std::string> ValueProblem(std::string_view name, const std::string& value);

    // One setting of GameDataUtils::otherConfigDic, parsed strictly (the whole
    // text must be the number); none, with a problem line, when missing or not
    // a number of that kind. Floats are single precision and must be finite.
    [[nodiscard]] static std::optional<int> ReadInt(const std::string& name,
                                                    std::vector<std::string>* problems = nullptr);
    [[nodiscard]] static std::optional<float> ReadFloat(const std::string& name,
                                                        std::vector<std::string>* problems = nullptr);
    [[nodiscard]] static std::optional<BigInteger> ReadMoney(const std::string& name,
                                                             std::vector<std::string>* problems = nullptr);
};
