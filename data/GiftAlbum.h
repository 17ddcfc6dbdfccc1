#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "data/BigInteger.h"

// The gifts the player has revealed, by gift model (the template's name, e.g.
// "TeddyBear"): the best price seen for it and the quality tier of that gift.
// Saved under a key of its own; a save without it has found nothing yet.
class GiftAlbum {
public:
    using Json = nlohmann::ordered_json;

    // The preference key of the album.
    static constexpr std::string_view kSaveKey = "GiftAlbum";

    struct Entry {
        BigInteger bestPrice;
        std::string quality;  // the quality name of the best-priced find
        std::string color;    // its colour, RRGGBB or RRGGBBAA
    };

    // Records a revealed gift; a higher price than the best so far takes its place with its quality.
    void Record(const std::string& model, const BigInteger& price, const std::string& quality,
                const std::string& color);
    [[nodiscard]] const Entry* Find(std::string_view model) const;
    [[nodiscard]] std::size_t size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

    // {"TeddyBear": {"price": "375000000", "Quality": "优秀", "Color": "5BD45B"}, …}
    [[nodiscard]] std::string EncodeText() const;
    // The album of a stored object; an entry that cannot be read (a price that is no amount,
    // a colour that is no colour, a field of the wrong kind) is left out with a line in `problems`.
    [[nodiscard]] static GiftAlbum Decode(const Json& stored, std::vector<std::string>& problems);

private:
    std::map<std::string, Entry, std::less<>> entries_;
};
