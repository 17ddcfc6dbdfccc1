/*
 * Turns the setting texts held in GameDataUtils::otherConfigDic into typed economy values, all or
 * nothing. FromConfig sends each name to the reader for its type; the readers fetch the text
 * through SettingText and add a line to the optional problem list when it is absent or malformed.
 * The dictionary therefore has to be filled first. IsSetting and ValueProblem work apart from it:
 * they check a name, or a proposed text for it, against a fixed table of kinds.
 */
#include "data/EconomySettings.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string>
#include <system_error>
#include <utility>

#include "data/GameDataUtils.h"
#include "data/JsonReader.h"
#include "data/SettingName.h"
#include "engine/FloatChars.h"

namespace {

// A null list means the caller wants only the result, so the line is dropped.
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
    // Points into the dictionary entry, so the caller must use it before that row is changed or
    // removed.
    return &*found->second.value;
}

void ReportNotNumber(std::vector<std::string>* problems, const std::string& name, const std::string& text,
                     const char* kind) {
    Report(problems, "setting \"" + name + "\": value \"" + text + "\" is not " + kind);
}

// Selects the parser and the wording of the complaint; Money is apart from Whole because an amount
// may exceed the range of int.
enum class SettingKind { Whole, Float, Money };

// Built on the first call and kept for the run. The transparent std::less<> lets a string_view be
// looked up without building a string.
const std::map<std::string, SettingKind, std::less<>>& SettingKinds() {
    static const std::map<std::string, SettingKind, std::less<>> kinds = {
        {std::string(SettingName::BaseGiftBuff), SettingKind::Whole},
        {std::string(SettingName::BaseBoothCount), SettingKind::Whole},
        {std::string(SettingName::BoothBaseCost), SettingKind::Money},
        {std::string(SettingName::BoothCostFactor), SettingKind::Float},
        {std::string(SettingName::GiftBaseCost), SettingKind::Money},
        {std::string(SettingName::GiftCostFactor), SettingKind::Float},
        {std::string(SettingName::GiftStep), SettingKind::Float},
        {std::string(SettingName::IncomeRatio), SettingKind::Float}};
    return kinds;
}

// None means the text is acceptable. Zero passes for each kind and a negative value is refused;
// the sign is tested here and not in the Read functions, where "-5" reads as -5.
std::optional<std::string> SettingProblem(SettingKind kind, const std::string& value) {
    switch (kind) {
        case SettingKind::Whole:
            if (!JsonReader::ParseInt(value)) return "\"" + value + "\" is not a whole number";
            if (*JsonReader::ParseInt(value) < 0) return "\"" + value + "\" is negative";
            return std::nullopt;
        case SettingKind::Float:
            if (!JsonReader::ParseFloat(value)) return "\"" + value + "\" is not a number";
            if (*JsonReader::ParseFloat(value) < 0) return "\"" + value + "\" is negative";
            return std::nullopt;
        case SettingKind::Money: {
            BigInteger amount;
            if (!GameDataUtils::TryParseBigInteger(value, amount)) return "\"" + value + "\" is not an amount of money";
            if (amount < 0) return "\"" + value + "\" is negative";
            return std::nullopt;
        }
    }
    // Each enumerator returns inside the switch, so this is reached only by a value outside the
    // enum.
    return std::nullopt;
}

}  // namespace

bool EconomySettings::IsSetting(std::string_view name) { return SettingKinds().count(name) != 0; }

// An unknown name is itself reported as a problem, so callers need not ask IsSetting first.
std::optional<std::string> EconomySettings::ValueProblem(std::string_view name, const std::string& value) {
    const auto kind = SettingKinds().find(name);
    if (kind == SettingKinds().end()) return "\"" + std::string(name) + "\" is not a setting the game reads";
    return SettingProblem(kind->second, value);
}

// The list comes from SettingName::All, not from SettingKinds. A new setting has to be entered in
// both, and read in FromConfig, for the three to agree.
const std::vector<std::string>& EconomySettings::Names() {
    static const std::vector<std::string> names(SettingName::All.begin(), SettingName::All.end());
    return names;
}

std::optional<int> EconomySettings::ReadInt(const std::string& name, std::vector<std::string>* problems) {
    const std::string* text = SettingText(name, problems);
    if (text == nullptr) return std::nullopt;
    int value = 0;
    const char* last = text->data() + text->size();
    const auto parsed = std::from_chars(text->data(), last, value);
    // from_chars stops at the first character it cannot use and still reports success, so the end
    // pointer must be checked too: "12.5" parses as 12 and is refused for the ".5" left over. A
    // number beyond int fails through ec.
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
    const auto parsed = engine::FloatFromChars(text->data(), last, value);
    // The isfinite test keeps infinity and NaN out of the formulas, where Economy's truncation
    // would quietly turn them into the int limit and 0.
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
    // The parsed amount is used only on success; a failed parse is reported with the original text
    // and gives none, not zero.
    if (!GameDataUtils::TryParseBigInteger(*text, value)) {
        ReportNotNumber(problems, name, *text, "a whole number");
        return std::nullopt;
    }
    return value;
}

std::optional<EconomySettings> EconomySettings::FromConfig(std::vector<std::string>* problems) {
    const auto whole = [problems](std::string_view name) { return ReadInt(std::string(name), problems); };
    const auto number = [problems](std::string_view name) { return ReadFloat(std::string(name), problems); };
    const auto money = [problems](std::string_view name) { return ReadMoney(std::string(name), problems); };
    // All eight settings are read before any is tested, so that one call lists every bad setting
    // instead of stopping at the first.
    const std::optional<int> baseGiftBuff = whole(SettingName::BaseGiftBuff);
    const std::optional<int> baseBoothCount = whole(SettingName::BaseBoothCount);
    const std::optional<BigInteger> boothBaseCost = money(SettingName::BoothBaseCost);
    const std::optional<float> boothCostFactor = number(SettingName::BoothCostFactor);
    const std::optional<BigInteger> giftBaseCost = money(SettingName::GiftBaseCost);
    const std::optional<float> giftCostFactor = number(SettingName::GiftCostFactor);
    const std::optional<float> giftStep = number(SettingName::GiftStep);
    const std::optional<float> incomeRatio = number(SettingName::IncomeRatio);
    // One unusable setting voids the whole result; no default takes its place. A zero is a valid
    // value here, because the test asks whether the optional holds something, not what it holds.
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
