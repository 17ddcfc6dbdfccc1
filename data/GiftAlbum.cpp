/*
 * Keeps one best-priced entry per gift model in a sorted map and turns the map to JSON text and
 * back. Recording only ever raises the price of a model. Prices are stored as decimal text, so big
 * amounts lose no digits. Decoding checks each entry on its own: a bad one costs a line in the
 * problem list and the rest still load.
 */
#include "data/GiftAlbum.h"

#include "data/ColorText.h"
#include "data/GameDataUtils.h"

namespace {

// As for the other saved amounts: at most 1,000 digits, never negative.
constexpr std::size_t kMaxPriceDigits = 1000;
constexpr std::size_t kMaxTextLength = 256;

// Gives null for a missing key, a value that is not text, or text over 256 bytes. The result
// points into `entry` and lives no longer than it.
[[nodiscard]] const GiftAlbum::Json* TextMember(const GiftAlbum::Json& entry, const char* key) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() && found->get_ref<const std::string&>().size() <= kMaxTextLength
               ? &*found
               : nullptr;
}

}  // namespace

void GiftAlbum::Record(const std::string& model, const BigInteger& price, const std::string& quality,
                       const std::string& color) {
    const auto found = entries_.find(model);
    // An equal price keeps the earlier find: after 500, another 500 changes nothing, while 501
    // replaces price, quality and colour together.
    if (found != entries_.end() && found->second.bestPrice >= price) return;
    entries_[model] = Entry{price, quality, color};
}

// The pointer leads into the map, so Clear leaves it dangling, and a better find of the same model
// changes what it shows.
const GiftAlbum::Entry* GiftAlbum::Find(std::string_view model) const {
    const auto found = entries_.find(model);
    return found != entries_.end() ? &found->second : nullptr;
}

std::string GiftAlbum::EncodeText() const {
    Json stored = Json::object();
    for (const auto& [model, entry] : entries_) {
        stored[model] = Json{{"price", entry.bestPrice.get_str()}, {"Quality", entry.quality}, {"Color", entry.color}};
    }
    return stored.dump();
}

GiftAlbum GiftAlbum::Decode(const Json& stored, std::vector<std::string>& problems) {
    GiftAlbum album;
    if (!stored.is_object()) {
        problems.push_back("the album is not a JSON object");
        return album;
    }
    for (const auto& [model, entry] : stored.items()) {
        const Json* price = entry.is_object() ? TextMember(entry, "price") : nullptr;
        const Json* quality = entry.is_object() ? TextMember(entry, "Quality") : nullptr;
        const Json* color = entry.is_object() ? TextMember(entry, "Color") : nullptr;
        BigInteger amount;
        // The null tests must stay first, since the later terms dereference these pointers;
        // `amount` is compared only once parsing has filled it.
        const bool readable = price != nullptr && quality != nullptr && color != nullptr &&
                              price->get_ref<const std::string&>().size() <= kMaxPriceDigits &&
                              GameDataUtils::TryParseBigInteger(price->get_ref<const std::string&>(), amount) &&
                              amount >= 0 && ColorText::IsValid(color->get_ref<const std::string&>());
        if (!readable || model.size() > kMaxTextLength) {
            problems.push_back("the entry of \"" + model.substr(0, 40) +
                               "\" needs a price (decimal digits), a Quality text and a Color (RRGGBB); left out");
            continue;
        }
        album.entries_[model] = Entry{amount, quality->get<std::string>(), color->get<std::string>()};
    }
    return album;
}
