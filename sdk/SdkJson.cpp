/*
 * Looks up a key in a JSON object and converts its value, treating a null like a missing key.
 * ReadWhole makes the checks for numbers, and the 32-bit readers pass it their limits and narrow
 * the result. A refusal comes back as none, with the reason in the caller's string if one was
 * given.
 */
#include "sdk/SdkJson.h"

#include <charconv>
#include <limits>

namespace Zentrik::SDKManager {
namespace {

// Writes the reason only on refusal; on success the caller's string stays as it was.
std::optional<std::int64_t> Refuse(std::string* problem, std::string why) {
    if (problem != nullptr) *problem = std::move(why);
    return std::nullopt;
}

}  // namespace

std::optional<std::int64_t> SdkJson::ReadWhole(const Json& object, std::string_view key, std::int64_t min,
                                               std::int64_t max, std::string* problem) {
    const std::string name = "\"" + std::string(key) + "\"";
    if (!object.is_object()) return Refuse(problem, "not a JSON object");
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return 0;
    std::int64_t value = 0;
    if (it->is_number_integer()) {
        // Must come before the signed conversion: 18446744073709551615 would turn into -1 there
        // and pass a 32-bit range check. The cast needs a `max` that is not negative.
        if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) {
            return Refuse(problem, name + " is out of range");
        }
        value = it->get<std::int64_t>();
    } else if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        const char* end = text.data() + text.size();
        // Parsing stops at the first character that does not fit, so "12px" yields 12 with `stop`
        // at the "p" and is refused below. A leading space or plus sign is refused too, while "-5"
        // is read.
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc::result_out_of_range) return Refuse(problem, name + " is out of range");
        if (error != std::errc() || stop != end || text.empty())
            return Refuse(problem, name + " is not a whole number");
    } else {
        return Refuse(problem, name + " is not a whole number (" + std::string(it->type_name()) + ")");
    }
    if (value < min || value > max) return Refuse(problem, name + " is out of range");
    return value;
}

std::optional<std::int32_t> SdkJson::ReadInt32(const Json& object, std::string_view key, std::string* problem) {
    const auto value = ReadWhole(object, key, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), problem);
    if (!value) return std::nullopt;
    // The limits passed above guarantee that narrowing loses nothing.
    return static_cast<std::int32_t>(*value);
}

std::int32_t SdkJson::Int32Or0(const Json& object, std::string_view key) { return ReadInt32(object, key).value_or(0); }

std::optional<std::string> SdkJson::ReadText(const Json& object, std::string_view key) {
    if (!object.is_object()) return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || it->is_null()) return std::string();
    if (it->is_string()) return it->get<std::string>();
    // Writes 42 as "42"; fractions and booleans fall through to none.
    if (it->is_number_integer()) return it->dump();
    return std::nullopt;
}

}  // namespace Zentrik::SDKManager
