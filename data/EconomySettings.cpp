#include "data/EconomySettings.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "data/GameDataUtils.h"

namespace {

void Report(std::vector<std::string>* problems, std::string line) {
    if (problems != nullptr) problems->push_back(std::move(line));
}

// The text of a setting, or none (reported) when the row is missing or its
// value cell was not text.
const std::string* SettingText(const std::string& name, std::vector<std::string>* problems) {
    const auto found = GameDataUtils::otherConfigDic.find(name);
    if (found == GameDataUtils::otherConfigDic.end()) {
        Report(problems, "setting \"" + name + "\" is missing");
        return nullptr;
    }
    if (!found->second.value) {
        Report(problems, "setting \"" + name + "\": value is not text");
        return nullptr;
    }
    return &*found->second.value;
}

void ReportNotNumber(std::vector<std::string>* problems, const std::string& name, const std::string& text,
                     const char* kind) {
    Report(problems, "setting \"" + name + "\": value \"" + text + "\" is not " + kind);
}

}  // namespace

const std::vector<std::string>& EconomySettings::Names() {
    static const std::vector<std::string> names = {
        "基础增益数",   "基础展位数",   "展位基础消耗", "展位消耗指数",
        "增益基础消耗", "增益消耗指数", "增益增加",     "每秒收益价值比例",
    };
    return names;
}

std::optional<int> EconomySettings::ReadInt(const std::string& name, std::vector<std::string>* problems) {
    const std::string* text = SettingText(name, problems);
    if (text == nullptr) return std::nullopt;
    int value = 0;
    const char* last = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), last, value);
    if (text->empty() || parsed.ec != std::errc() || parsed.ptr != last) {
        ReportNotNumber(problems, name, *text, "a whole number");
        return std::nullopt;
    }
    return value;
}

std::optional<float> EconomySettings::ReadFloat(const std::string& name, std::vector<std::string>* problems) {
    const std::string* text = SettingText(name, problems);
    if (text == nullptr) return std::nullopt;
    float value = 0.0f;
    const char* last = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), last, value);
    if (text->empty() || parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(value)) {
        ReportNotNumber(problems, name, *text, "a number");
        return std::nullopt;
    }
    return value;
}

std::optional<BigInteger> EconomySettings::ReadMoney(const std::string& name, std::vector<std::string>* problems) {
    const std::string* text = SettingText(name, problems);
    if (text == nullptr) return std::nullopt;
    BigInteger value = 0;
    if (!GameDataUtils::TryParseBigInteger(*text, value)) {
        ReportNotNumber(problems, name, *text, "a whole number");
        return std::nullopt;
    }
    return value;
}

std::optional<EconomySettings> EconomySettings::FromConfig(std::vector<std::string>* problems) {
    const std::vector<std::string>& names = Names();
    const std::optional<int> baseGiftBuff = ReadInt(names[0], problems);
    const std::optional<int> baseBoothCount = ReadInt(names[1], problems);
    const std::optional<BigInteger> boothBaseCost = ReadMoney(names[2], problems);
    const std::optional<float> boothCostFactor = ReadFloat(names[3], problems);
    const std::optional<BigInteger> giftBaseCost = ReadMoney(names[4], problems);
    const std::optional<float> giftCostFactor = ReadFloat(names[5], problems);
    const std::optional<float> giftStep = ReadFloat(names[6], problems);
    const std::optional<float> incomeRatio = ReadFloat(names[7], problems);
    if (!baseGiftBuff || !baseBoothCount || !boothBaseCost || !boothCostFactor || !giftBaseCost || !giftCostFactor ||
        !giftStep || !incomeRatio) {
        return std::nullopt;
    }
    EconomySettings settings;
    settings.baseGiftBuff = *baseGiftBuff;
    settings.baseBoothCount = *baseBoothCount;
    settings.boothBaseCost = *boothBaseCost;
    settings.boothCostFactor = *boothCostFactor;
    settings.giftBaseCost = *giftBaseCost;
    settings.giftCostFactor = *giftCostFactor;
    settings.giftStep = *giftStep;
    settings.incomeRatio = *incomeRatio;
    return settings;
}
