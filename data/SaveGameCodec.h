#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/AwardGiftJsonData.h"
#include "data/OrderedDictionary.h"

// The JSON layouts of the saved progress: "UserData" (an object, keys in a
// fixed order) and "planeAndAwardDic" (an array of booth gifts).
class SaveGameCodec {
public:
    using Json = nlohmann::ordered_json;
    using BoothGifts = OrderedDictionary<std::string, AwardGiftJsonData>;

    // "UserData" from GameDataUtils' player state.
    [[nodiscard]] static Json EncodeUserData();
    // Reads a stored "UserData" into GameDataUtils. Fields that are absent read
    // as a returning player's defaults; a field that is present but unreadable
    // keeps its current value and adds a line to `problems`.
    static void DecodeUserData(const Json& userData, std::vector<std::string>& problems);

    [[nodiscard]] static Json EncodeBoothGifts();
    // Booth gifts in stored order; an entry that cannot be read is skipped with a line in `problems`.
    [[nodiscard]] static BoothGifts DecodeBoothGifts(const Json& booths, std::vector<std::string>& problems);
};
