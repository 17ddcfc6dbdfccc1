#include "data/SaveGameCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "data/CuttingState.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "data/JsonReader.h"
#include "engine/JsonText.h"

namespace {

using Json = SaveGameCodec::Json;

const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The ranges every field is read with. A value outside them is refused like an
// unreadable one: the field keeps its first-run value and the save is backed up.
// Money (CurrentExperence, CurrentMoney, earnMoneyBySecond, currentGiftUpCost,
// currentBoothUpCost, a booth gift's price): 0 to 10^1000 - 1, at most 1,000 digits.
// Far beyond the shipped economy; a longer text only costs start-up time and memory.
constexpr std::size_t kMaxMoneyDigits = 1000;

struct WholeRange {
    int min;
    int max;
};

// Levels and counters stay far below 2^31 - 1 so that years of upgrades never overflow.
constexpr WholeRange kLevelRange{0, 1'000'000};         // currentLevel
constexpr WholeRange kGiftLevelRange{1, 1'000'000};     // giftLevel
constexpr WholeRange kGiftBuffRange{0, 1'000'000'000};  // giftBuffPercentage
constexpr WholeRange kBoothLevelRange{1, 10'000};       // boothLevel
constexpr WholeRange kBoothRange{1, 10'000};            // currentBoothValue: every booth is built at start
constexpr WholeRange kCountRange{0, 1'000'000'000};     // upgradeCount, previousDayCuttedModelCount
constexpr WholeRange kScorePromptRange{0, 1'000'000};   // isGuidedScoreClose
constexpr WholeRange kModelRange{0, 9'999};             // spliteModelID; the cutting falls back to 0 past the table
constexpr WholeRange kGuideIndexRange{0, static_cast<int>(GuideStep::All.size())};  // newPlayerIndex
constexpr WholeRange kGiftIdRange{0, 1'000'000};                                    // a booth gift's ID

// Numbers that overflow a double make the parser refuse the whole text; each is
// read as this text instead, which no number or money field accepts, so it refuses its field alone.
std::string OverflowStandIn(std::size_t length) { return "\"a number of " + std::to_string(length) + " characters\""; }

bool IsNumberCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

// The parser reads numbers with strtod as well, and refuses the infinite ones.
bool OverflowsADouble(std::string_view token) { return std::isinf(std::strtod(std::string(token).c_str(), nullptr)); }

std::string WithOverflowingNumbersReplaced(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            const std::size_t start = i++;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            i = std::min(i + 1, text.size());
            out.append(text.substr(start, i - start));
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            const std::size_t start = i;
            while (i < text.size() && IsNumberCharacter(text[i])) ++i;
            const std::string_view token = text.substr(start, i - start);
            if (OverflowsADouble(token)) {
                out += OverflowStandIn(token.size());
            } else {
                out.append(token);
            }
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// Money is stored as decimal text; a whole JSON number is taken as well.
// Gives what is wrong with the value, or nothing when `out` was read.
std::optional<std::string> ReadMoney(const Json& value, BigInteger& out) {
    std::string digits;
    if (value.is_string()) {
        digits = value.get<std::string>();
    } else if (value.is_number_integer()) {
        digits = value.dump();
    } else {
        return "holds " + Shown(value) + ", not an amount";
    }
    // The length is checked before the text is turned into a number, which takes long for a long one.
    if (digits.size() > kMaxMoneyDigits) {
        return "holds a text of " + std::to_string(digits.size()) + " characters, longer than the " +
               std::to_string(kMaxMoneyDigits) + " digits an amount may have";
    }
    BigInteger amount;
    if (!GameDataUtils::TryParseBigInteger(digits, amount)) return "holds " + Shown(value) + ", not an amount";
    if (amount < 0) return "holds " + Shown(value) + ", a negative amount";
    out = amount;
    return std::nullopt;
}

std::optional<std::string> ReadWhole(const Json& value, WholeRange range, int& out) {
    std::optional<long long> whole;
    if (value.is_number_unsigned()) {
        // Above every range anyway; only kept from wrapping round to a negative number.
        whole = static_cast<long long>(
            std::min<unsigned long long>(value.get<unsigned long long>(), std::numeric_limits<long long>::max()));
    } else if (value.is_number_integer()) {
        whole = value.get<long long>();
    } else if (value.is_string()) {
        if (auto parsed = JsonReader::ParseInt(value.get_ref<const std::string&>())) whole = *parsed;
    }
    if (!whole) return "holds " + Shown(value) + ", not a whole number";
    if (*whole < range.min || *whole > range.max) {
        return "holds " + Shown(value) + ", outside " + std::to_string(range.min) + " to " + std::to_string(range.max);
    }
    out = static_cast<int>(*whole);
    return std::nullopt;
}

bool ReadFlag(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

void DecodeMoneyField(const Json& userData, const char* key, BigInteger& field, std::vector<std::string>& problems) {
    const Json* value = Member(userData, key);
    if (value == nullptr) {
        problems.push_back(std::string("field \"") + key + "\" is missing; it starts from its first-run value");
    } else if (auto problem = ReadMoney(*value, field)) {
        problems.push_back(std::string("field \"") + key + "\" " + *problem + "; it starts from its first-run value");
    }
}

// An absent whole number keeps the first-run value the field holds: older saves
// lack the fields added since.
void DecodeWholeField(const Json& userData, const char* key, WholeRange range, int& field,
                      std::vector<std::string>& problems) {
    const Json* value = Member(userData, key);
    if (value == nullptr) return;
    if (auto problem = ReadWhole(*value, range, field)) {
        problems.push_back(std::string("field \"") + key + "\" " + *problem + "; it starts from its first-run value");
    }
}

void DecodeFlagField(const Json& userData, const char* key, bool& field, bool whenAbsent,
                     std::vector<std::string>& problems) {
    const Json* value = Member(userData, key);
    if (value == nullptr) {
        field = whenAbsent;
    } else if (!ReadFlag(*value, field)) {
        problems.push_back(std::string("field \"") + key + "\" holds " + Shown(*value) +
                           ", not true or false; it starts from its first-run value");
    }
}

void DecodeGuideSteps(const Json& userData, std::vector<std::string>& problems) {
    const Json* steps = Member(userData, "newPlayerGuideDic");
    if (steps == nullptr) return;
    if (!steps->is_array()) {
        problems.push_back("field \"newPlayerGuideDic\" is not an array; the guide starts from its first step");
        return;
    }
    const auto& names = GameDataUtils::newPlayerIndexStr;
    for (std::size_t i = 0; i < steps->size(); ++i) {
        if (i >= names.size()) {
            problems.push_back("field \"newPlayerGuideDic\" has more than " + std::to_string(names.size()) +
                               " steps; the extra ones are ignored");
            break;
        }
        const Json& step = (*steps)[i];
        const Json* finished = step.is_object() ? Member(step, "isFinish") : nullptr;
        bool isFinish = false;
        if (finished == nullptr || !ReadFlag(*finished, isFinish)) {
            problems.push_back("guide step \"" + names[i] + "\" cannot be read; it counts as not finished");
        }
        GameDataUtils::newPlayerGuideDic.Set(names[i], isFinish);
    }
}

// The booth gifts are written straight as text, without a JSON tree: the tree of
// thousands of booths costs more in allocating and freeing than the text itself.
// The text is the one the JSON library's dump of that tree gives, byte for byte.
constexpr std::size_t kBoothTextSizeGuess = 96;

bool NeedsNoEscape(char c) { return c >= 0x20 && c < 0x7F && c != '"' && c != '\\'; }

// `value` as a JSON string. Printable ASCII is copied as it is; any other text goes
// through the library, which escapes it and refuses invalid UTF-8 as a dump of the tree does.
void AppendJsonString(const std::string& value, std::string& out) {
    if (!std::all_of(value.begin(), value.end(), NeedsNoEscape)) {
        out.append(Json(value).dump());
        return;
    }
    out.push_back('"');
    out.append(value);
    out.push_back('"');
}

void AppendDecimal(const BigInteger& value, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + mpz_sizeinbase(value.get_mpz_t(), 10) + 2);
    mpz_get_str(out.data() + start, 10, value.get_mpz_t());
    out.resize(start + std::strlen(out.c_str() + start));
}

}  // namespace

std::optional<Json> SaveGameCodec::ParseStored(std::string_view text, std::string* problem) {
    return engine::ParseJson(WithOverflowingNumbersReplaced(text), problem);
}

Json SaveGameCodec::EncodeUserData() {
    Json userData = Json::object();
    userData["CurrentExperence"] = GameDataUtils::CurrentExperence.get_str();
    userData["CurrentMoney"] = GameDataUtils::CurrentMoney.get_str();
    userData["currentLevel"] = GameDataUtils::currentLevel();
    userData["earnMoneyBySecond"] = GameDataUtils::earnMoneyBySecond.get_str();
    userData["giftLevel"] = GameDataUtils::giftLevel;
    userData["giftBuffPercentage"] = GameDataUtils::giftBuffPercentage;
    userData["currentGiftUpCost"] = GameDataUtils::currentGiftUpCost.get_str();
    userData["boothLevel"] = GameDataUtils::boothLevel;
    userData["currentBoothValue"] = GameDataUtils::currentBoothValue;
    userData["currentBoothUpCost"] = GameDataUtils::currentBoothUpCost.get_str();
    userData["spliteModelID"] = CuttingState::spliteModelID;
    userData["isInNewPlayerGuide"] = GameDataUtils::isInNewPlayerGuide;
    userData["newPlayerIndex"] = GameDataUtils::newPlayerIndex;
    userData["previousDayCuttedModelCount"] = GameDataUtils::previousDayCuttedModelCount;
    userData["upgradeCount"] = GameDataUtils::upgradeCount;
    Json steps = Json::array();
    for (const auto& [name, finished] : GameDataUtils::newPlayerGuideDic) steps.push_back({{"isFinish", finished}});
    userData["newPlayerGuideDic"] = std::move(steps);
    return userData;
}

void SaveGameCodec::DecodeUserData(const Json& userData, std::vector<std::string>& problems) {
    DecodeMoneyField(userData, "CurrentExperence", GameDataUtils::CurrentExperence, problems);
    DecodeMoneyField(userData, "CurrentMoney", GameDataUtils::CurrentMoney, problems);
    DecodeMoneyField(userData, "earnMoneyBySecond", GameDataUtils::earnMoneyBySecond, problems);
    DecodeMoneyField(userData, "currentGiftUpCost", GameDataUtils::currentGiftUpCost, problems);
    DecodeMoneyField(userData, "currentBoothUpCost", GameDataUtils::currentBoothUpCost, problems);

    int level = GameDataUtils::currentLevel();
    DecodeWholeField(userData, "currentLevel", kLevelRange, level, problems);
    GameDataUtils::setCurrentLevel(level);
    DecodeWholeField(userData, "giftLevel", kGiftLevelRange, GameDataUtils::giftLevel, problems);
    DecodeWholeField(userData, "giftBuffPercentage", kGiftBuffRange, GameDataUtils::giftBuffPercentage, problems);
    DecodeWholeField(userData, "boothLevel", kBoothLevelRange, GameDataUtils::boothLevel, problems);
    DecodeWholeField(userData, "currentBoothValue", kBoothRange, GameDataUtils::currentBoothValue, problems);
    DecodeWholeField(userData, "upgradeCount", kCountRange, GameDataUtils::upgradeCount, problems);

    DecodeFlagField(userData, "isHasGuidedScore", GameDataUtils::isHasGuidedScore, false, problems);
    DecodeWholeField(userData, "isGuidedScoreClose", kScorePromptRange, GameDataUtils::isGuidedScoreClose, problems);
    DecodeWholeField(userData, "spliteModelID", kModelRange, CuttingState::spliteModelID, problems);
    DecodeFlagField(userData, "isInNewPlayerGuide", GameDataUtils::isInNewPlayerGuide, false, problems);
    DecodeWholeField(userData, "newPlayerIndex", kGuideIndexRange, GameDataUtils::newPlayerIndex, problems);
    DecodeGuideSteps(userData, problems);
    DecodeWholeField(userData, "previousDayCuttedModelCount", kCountRange, GameDataUtils::previousDayCuttedModelCount,
                     problems);
}

std::string SaveGameCodec::EncodeBoothGiftsText() {
    std::string text;
    text.reserve(kBoothTextSizeGuess * GameDataUtils::planeAndAwardDic.Count() + 2);
    text.push_back('[');
    for (const auto& [key, gift] : GameDataUtils::planeAndAwardDic) {
        if (text.size() > 1) text.push_back(',');
        text.append(R"({"key":)");
        AppendJsonString(key, text);
        text.append(R"(,"ID":)").append(std::to_string(gift.ID));
        text.append(R"(,"Quality":)");
        AppendJsonString(gift.Quality, text);
        text.append(R"(,"name":)");
        AppendJsonString(gift.name, text);
        text.append(R"(,"price":")");
        AppendDecimal(gift.price, text);
        text.append(R"(","Color":)");
        AppendJsonString(gift.color, text);
        text.push_back('}');
    }
    text.push_back(']');
    return text;
}

SaveGameCodec::BoothGifts SaveGameCodec::DecodeBoothGifts(const Json& booths, std::vector<std::string>& problems) {
    BoothGifts gifts;
    for (std::size_t i = 0; i < booths.size(); ++i) {
        const Json& entry = booths[i];
        const std::string where = "booth entry " + std::to_string(i);
        const Json* key = entry.is_object() ? Member(entry, "key") : nullptr;
        if (key == nullptr || !key->is_string()) {
            problems.push_back(where + " has no booth key; skipped");
            continue;
        }
        const std::string boothKey = key->get<std::string>();
        AwardGiftJsonData gift;
        const Json* price = Member(entry, "price");
        if (price == nullptr) {
            problems.push_back(where + " (booth \"" + boothKey + "\") has no price; skipped");
            continue;
        }
        if (auto problem = ReadMoney(*price, gift.price)) {
            problems.push_back(where + " (booth \"" + boothKey + "\"): its price " + *problem + "; skipped");
            continue;
        }
        const Json* id = Member(entry, "ID");
        const auto idProblem = id != nullptr ? ReadWhole(*id, kGiftIdRange, gift.ID) : std::nullopt;
        if (idProblem) {
            problems.push_back(where + " (booth \"" + boothKey + "\"): its \"ID\" " + *idProblem + "; skipped");
            continue;
        }
        gift.name = JsonReader::GetText(entry, "name");
        gift.Quality = JsonReader::GetText(entry, "Quality");
        gift.color = JsonReader::GetText(entry, "Color");
        if (!gifts.TryAdd(boothKey, std::move(gift))) {
            problems.push_back(where + " repeats booth \"" + boothKey + "\"; the first is kept");
        }
    }
    return gifts;
}
