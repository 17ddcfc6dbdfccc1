/*
 * Reads single values out of a JSON row and falls back to a default instead of throwing when a
 * value is missing or of the wrong kind. The accessors find the value, convert it by its JSON
 * kind, and hand text cells to the strict parsers. A number or flag that cannot be converted is
 * logged with its key and content, and then reads as zero or false.
 */
#include "data/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/Log.h"

namespace {

// The result points into `row`. A key holding JSON null counts as present, so GetInt, for one,
// warns about it instead of quietly reading 0.
const JsonReader::Json* Member(const JsonReader::Json& row, std::string_view key) {
    if (!row.is_object()) return nullptr;
    auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

// Strips spaces and tabs only; a line break stays and makes the number parsers refuse the text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

void WarnUnreadable(std::string_view key, const JsonReader::Json& value, std::string_view kind) {
    engine::Log::Warning("json key \"" + std::string(key) + "\" holds " + value.dump() + ", not " + std::string(kind));
}

}  // namespace

bool JsonReader::Has(const Json& row, std::string_view key) { return Member(row, key) != nullptr; }

std::optional<int> JsonReader::ParseInt(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a minus sign but no plus, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text such as "12px" or "12.5"; the error test refuses values
    // beyond 32 bits such as "3000000000".
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::optional<float> JsonReader::ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    // strtof needs a terminating zero, which a string_view does not promise, hence the copy.
    const std::string copy(text);
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    // "1e99" overflows to infinity and is refused here, as are the texts "inf" and "nan" that
    // strtof accepts.
    if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

int JsonReader::GetInt(const Json& row, std::string_view key) {
    const Json* value = Member(row, key);
    if (value == nullptr) return 0;
    if (value->is_number_integer()) {
        const auto wide = value->get<long long>();
        // A value outside the range, such as 3000000000, is not clamped: it falls through to the
        // warning and reads 0.
        if (wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max()) {
            return static_cast<int>(wide);
        }
    } else if (value->is_number_float()) {
        const double number = value->get<double>();
        // The range is tested before rounding, and NaN fails it. Halves round away from zero: 2.5
        // gives 3 and -2.5 gives -3.
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(std::lround(number));
        }
    } else if (value->is_string()) {
        if (auto parsed = ParseInt(value->get_ref<const std::string&>())) return *parsed;
    } else if (value->is_boolean()) {
        return value->get<bool>() ? 1 : 0;
    }
    WarnUnreadable(key, *value, "a whole number");
    return 0;
}

float JsonReader::GetFloat(const Json& row, std::string_view key) {
    const Json* value = Member(row, key);
    if (value == nullptr) return 0.0f;
    if (value->is_number()) return value->get<float>();
    if (value->is_string()) {
        if (auto parsed = ParseFloat(value->get_ref<const std::string&>())) return *parsed;
    }
    WarnUnreadable(key, *value, "a number");
    return 0.0f;
}

// Text of the wrong kind is not logged here, so a caller that cares has to test for none. GetText
// folds that case and a missing key into the same empty text.
std::optional<std::string> JsonReader::GetString(const Json& row, std::string_view key) {
    const Json* value = Member(row, key);
    if (value == nullptr) {
        engine::Log::Warning("json key \"" + std::string(key) + "\" is missing; reading empty text");
        return std::string();
    }
    if (!value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

std::string JsonReader::GetText(const Json& row, std::string_view key) { return GetString(row, key).value_or(""); }

bool JsonReader::GetBoolean(const Json& row, std::string_view key) {
    const Json* value = Member(row, key);
    if (value == nullptr) {
        engine::Log::Warning("json key \"" + std::string(key) + "\" is missing; reading false");
        return false;
    }
    if (value->is_boolean()) return value->get<bool>();
    // Any number but zero is true, 0.5 included.
    if (value->is_number()) return value->get<double>() != 0.0;
    if (value->is_string()) {
        const auto& text = value->get_ref<const std::string&>();
        // Only these spellings count; "TRUE" or "1" as text gets the warning and reads false.
        if (text == "true" || text == "True") return true;
        if (text == "false" || text == "False") return false;
    }
    WarnUnreadable(key, *value, "true or false");
    return false;
}

const JsonReader::Json* JsonReader::GetJsonArray(const Json& row, std::string_view key) {
    const Json* value = Member(row, key);
    if (value == nullptr) {
        engine::Log::Warning("json key \"" + std::string(key) + "\" is missing; no array");
        return nullptr;
    }
    // The array stays part of `row`, so the pointer is good only while `row` lives unchanged. A
    // value of another kind gives null without a warning.
    return value->is_array() ? value : nullptr;
}

engine::Vector3 JsonReader::GetVector3(const Json& row, std::string_view key) {
    const auto it = row.find(key);
    if (it == row.end() || !it->is_object()) return {};
    // Each axis is read on its own, so {"x": 1} gives (1, 0, 0) without a warning.
    return {GetFloat(*it, "x"), GetFloat(*it, "y"), GetFloat(*it, "z")};
}
