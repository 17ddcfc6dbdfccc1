#include "data/SaveGameCodec.h"

#include <limits>

#include "data/CuttingState.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"

namespace {

using Json = SaveGameCodec::Json;

const Json* Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Money is stored as decimal text; a whole JSON number is taken as well.
bool ReadMoney(const Json& value, BigInteger& out) {
    if (value.is_string()) return GameDataUtils::TryParseBigInteger(value.get_ref<const std::string&>(), out);
    if (value.is_number_integer()) return GameDataUtils::TryParseBigInteger(value.dump(), out);
    return false;
}

bool ReadWhole(const Json& value, int& out) {
    if (value.is_number_integer()) {
        const auto wide = value.get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(wide);
        return true;
    }
    if (value.is_string()) {
        if (auto parsed = JsonReader::ParseInt(value.get_ref<const std::string&>())) {
            out = *parsed;
            return true;
        }
    }
    return false;
}

bool ReadFlag(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

void DecodeMoneyField(const Json& userData, const char* key, BigInteger& field, std::vector<std::string>& problems) {
    const Json* value = Member(userData, key);
    if (value == nullptr) {
        problems.push_back(std::string("field \"") + key + "\" is missing; it starts from its first-run value");
    } else if (!ReadMoney(*value, field)) {
        problems.push_back(std::string("field \"") + key + "\" holds " + Shown(*value) +
                           ", not an amount; it starts from its first-run value");
    }
}

// Absent whole numbers read 0, as the table readers do.
void DecodeWholeField(const Json& userData, const char* key, int& field, std::vector<std::string>& problems,
                      int whenAbsent = 0) {
    const Json* value = Member(userData, key);
    if (value == nullptr) {
        field = whenAbsent;
    } else if (!ReadWhole(*value, field)) {
        problems.push_back(std::string("field \"") + key + "\" holds " + Shown(*value) +
                           ", not a whole number; it starts from its first-run value");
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

}  // namespace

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
    DecodeWholeField(userData, "currentLevel", level, problems);
    GameDataUtils::setCurrentLevel(level);
    DecodeWholeField(userData, "giftLevel", GameDataUtils::giftLevel, problems);
    DecodeWholeField(userData, "giftBuffPercentage", GameDataUtils::giftBuffPercentage, problems);
    DecodeWholeField(userData, "boothLevel", GameDataUtils::boothLevel, problems);
    DecodeWholeField(userData, "currentBoothValue", GameDataUtils::currentBoothValue, problems);
    DecodeWholeField(userData, "upgradeCount", GameDataUtils::upgradeCount, problems);

    DecodeFlagField(userData, "isHasGuidedScore", GameDataUtils::isHasGuidedScore, false, problems);
    DecodeWholeField(userData, "isGuidedScoreClose", GameDataUtils::isGuidedScoreClose, problems);
    DecodeWholeField(userData, "spliteModelID", CuttingState::spliteModelID, problems);
    DecodeFlagField(userData, "isInNewPlayerGuide", GameDataUtils::isInNewPlayerGuide, false, problems);
    DecodeWholeField(userData, "newPlayerIndex", GameDataUtils::newPlayerIndex, problems);
    DecodeGuideSteps(userData, problems);
    DecodeWholeField(userData, "previousDayCuttedModelCount", GameDataUtils::previousDayCuttedModelCount, problems);
}

Json SaveGameCodec::EncodeBoothGifts() {
    Json booths = Json::array();
    for (const auto& [key, gift] : GameDataUtils::planeAndAwardDic) {
        Json entry = Json::object();
        entry["key"] = key;
        entry["ID"] = gift.ID;
        entry["Quality"] = gift.Quality;
        entry["name"] = gift.name;
        entry["price"] = gift.price.get_str();
        entry["Color"] = gift.color;
        booths.push_back(std::move(entry));
    }
    return booths;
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
        if (price == nullptr || !ReadMoney(*price, gift.price)) {
            problems.push_back(where + " (booth \"" + boothKey + "\") has no readable price; skipped");
            continue;
        }
        const Json* id = Member(entry, "ID");
        if (id != nullptr && !ReadWhole(*id, gift.ID)) {
            problems.push_back(where + " (booth \"" + boothKey + "\") has an unreadable \"ID\"; skipped");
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
