#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/AwardGiftJsonData.h"
#include "data/OrderedDictionary.h"

// The JSON layouts of the saved progress: "UserData" (an object, keys in a
// fixed order) and "planeAndAwardDic" (an array of booth gifts).
class SaveGameCodec {
public:
    using Json = nlohmann::ordered_json;
    // The preference keys of the progress.
    static constexpr std::string_view kUserDataKey = "UserData";
    static constexpr std::string_view kBoothGiftsKey = "planeAndAwardDic";
    using BoothGifts = OrderedDictionary<std::string, AwardGiftJsonData>;

    // A stored text parsed with engine::ParseJson. A number too large for a double
    // (which would make the parser refuse the whole text) reads as a text that no
    // number or money field accepts, so that it refuses only the field it stands in.
    [[nodiscard]] static std::optional<Json> ParseStored(std::string_view text, std::string* problem = nullptr);

    // "UserData" from GameDataUtils' player state.
    [[nodiscard]] static Json EncodeUserData();
    // Reads a stored "UserData" into GameDataUtils, which holds the first-run
    // values. An absent field keeps its first-run value (an absent flag reads
    // false, a returning player's; absent money adds a line to `problems`). A
    // field that is unreadable or outside its range (SaveGameCodec.cpp lists
    // them) keeps its first-run value and adds a line to `problems`.
    static void DecodeUserData(const Json& userData, std::vector<std::string>& problems);

    // The stored text of the booth gifts, "planeAndAwardDic": an array of entries in map order.
    [[nodiscard]] static std::string EncodeBoothGiftsText();
    // Booth gifts in stored order; an entry that cannot be read, or whose price or ID
    // is out of range, is skipped with a line in `problems`.
    [[nodiscard]] static BoothGifts DecodeBoothGifts(const Json& booths, std::vector<std::string>& problems);
};
