/*
 * Converts between JSON documents and C++ values, choosing the conversion at compile time from the
 * C++ type. ReadJson and WriteJson forward to the JsonValue specialisation for that type, and a
 * type without one does not compile. Compound kinds build on simpler ones: enumerations go through
 * their underlying integer, vectors, rectangles and colour channels through a shared number
 * reader, and lists through their element type. A mismatch travels up as an empty optional, so a
 * failure deep in a list reaches the caller as one refusal of the whole value. No state is kept
 * between calls.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Color.h"
#include "engine/HexColorText.h"
#include "engine/Quaternion.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

// The JSON document type of content files (keys keep their file order).
using Json = nlohmann::ordered_json;

// Reading and writing of one value kind as JSON. Read gives none when the JSON
// holds a value of another kind; the caller logs it with where it came from.
template <typename T, typename Enable = void>
struct JsonValue;

// T cannot be deduced from the argument, so callers name it: ReadJson<int>(json).
template <typename T>
[[nodiscard]] std::optional<T> ReadJson(const Json& json) {
    return JsonValue<T>::Read(json);
}
template <typename T>
[[nodiscard]] Json WriteJson(const T& value) {
    return JsonValue<T>::Write(value);
}

// Strict: the numbers 0 and 1 and the text "true" are refused. The kind is tested before get
// because nlohmann's get throws on a value of the wrong kind, while Read reports it as none.
template <>
struct JsonValue<bool> {
    static std::optional<bool> Read(const Json& json) {
        if (!json.is_boolean()) return std::nullopt;
        return json.get<bool>();
    }
    static Json Write(bool value) { return value; }
};

// Whole numbers; a JSON number with a fraction or out of range is refused.
template <typename T>
struct JsonValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::optional<T> Read(const Json& json) {
        // This test must come before is_number_integer, which is also true for unsigned numbers: a
        // value above the int64 maximum would otherwise be read through std::int64_t and turn
        // negative. For an 8-bit unsigned T, 255 is accepted and 300 refused.
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
            return static_cast<T>(value);
        }
        if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                // The sign is tested first, since casting -1 to std::uint64_t would give a huge
                // positive number.
                if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) return std::nullopt;
            } else {
                if (value < std::numeric_limits<T>::min() || value > std::numeric_limits<T>::max()) return std::nullopt;
            }
            return static_cast<T>(value);
        }
        if (json.is_number_float()) {
            const double value = json.get<double>();
            // A float with no fraction counts as a whole number: 3.0 reads as 3, while 2.5
            // truncates to 2, differs from itself and is refused.
            if (std::trunc(value) != value || value < static_cast<double>(std::numeric_limits<T>::min()) ||
                value > static_cast<double>(std::numeric_limits<T>::max())) {
                return std::nullopt;
            }
            return static_cast<T>(value);
        }
        return std::nullopt;
    }
    static Json Write(T value) { return value; }
};

// Whole JSON numbers are accepted too, so 3 reads as 3.0.
template <typename T>
struct JsonValue<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static std::optional<T> Read(const Json& json) {
        if (!json.is_number()) return std::nullopt;
        return json.get<T>();
    }
    static Json Write(T value) { return value; }
};

// Enumerations are written as their number.
template <typename T>
struct JsonValue<T, std::enable_if_t<std::is_enum_v<T>>> {
    // The number is checked against the range of the underlying type, not against the named
    // enumerators, so a caller that switches on the result must expect other values.
    static std::optional<T> Read(const Json& json) {
        const auto number = JsonValue<std::underlying_type_t<T>>::Read(json);
        if (!number) return std::nullopt;
        return static_cast<T>(*number);
    }
    static Json Write(T value) { return static_cast<std::underlying_type_t<T>>(value); }
};

template <>
struct JsonValue<std::string> {
    static std::optional<std::string> Read(const Json& json) {
        if (!json.is_string()) return std::nullopt;
        return json.get<std::string>();
    }
    static Json Write(const std::string& value) { return value; }
};

namespace jsonvalue_detail {

// The numbers of a JSON array of exactly `count` numbers, or of an object with
// the given keys (a missing key reads 0).
inline bool ReadNumbers(const Json& json, float* out, std::size_t count, const char* const* keys) {
    // An array must match the count exactly, whereas an object may lack keys or hold extra ones,
    // which are ignored: {} reads as all zeros. On false, `out` may be partly filled, so callers
    // discard it.
    if (json.is_array()) {
        if (json.size() != count) return false;
        for (std::size_t i = 0; i < count; ++i) {
            if (!json[i].is_number()) return false;
            out[i] = json[i].get<float>();
        }
        return true;
    }
    if (json.is_object()) {
        for (std::size_t i = 0; i < count; ++i) {
            const auto found = json.find(keys[i]);
            if (found == json.end()) {
                out[i] = 0.0f;
            } else if (found->is_number()) {
                out[i] = found->get<float>();
            } else {
                return false;
            }
        }
        return true;
    }
    return false;
}

}  // namespace jsonvalue_detail

// [x, y] or {"x": .., "y": ..}.
template <>
struct JsonValue<Vector2> {
    static std::optional<Vector2> Read(const Json& json) {
        static constexpr const char* keys[] = {"x", "y"};
        float v[2];
        if (!jsonvalue_detail::ReadNumbers(json, v, 2, keys)) return std::nullopt;
        return Vector2(v[0], v[1]);
    }
    static Json Write(Vector2 value) { return Json::array({value.x, value.y}); }
};

// [x, y, z] or {"x": .., "y": .., "z": ..}.
template <>
struct JsonValue<Vector3> {
    static std::optional<Vector3> Read(const Json& json) {
        static constexpr const char* keys[] = {"x", "y", "z"};
        float v[3];
        if (!jsonvalue_detail::ReadNumbers(json, v, 3, keys)) return std::nullopt;
        return Vector3(v[0], v[1], v[2]);
    }
    static Json Write(Vector3 value) { return Json::array({value.x, value.y, value.z}); }
};

// Euler angles in degrees [x, y, z], or the four numbers [x, y, z, w].
template <>
struct JsonValue<Quaternion> {
    static std::optional<Quaternion> Read(const Json& json) {
        // Length decides the meaning: four numbers are quaternion components, and three go on to
        // the Euler reading below. An object is also read there, as angles in degrees.
        if (json.is_array() && json.size() == 4) {
            static constexpr const char* keys[] = {"x", "y", "z", "w"};
            float v[4];
            if (!jsonvalue_detail::ReadNumbers(json, v, 4, keys)) return std::nullopt;
            // Normalised because components typed or rounded in a file seldom have length exactly
            // 1, which a rotation needs.
            return Quaternion(v[0], v[1], v[2], v[3]).normalized();
        }
        const auto euler = JsonValue<Vector3>::Read(json);
        if (!euler) return std::nullopt;
        return Quaternion::Euler(*euler);
    }
    // Writes the three-angle form, so a quaternion read from four numbers is saved as [x, y, z]
    // degrees.
    static Json Write(Quaternion value) { return JsonValue<Vector3>::Write(value.eulerAngles()); }
};

// [r, g, b], [r, g, b, a] (channels 0..1), {"r":..,"g":..,"b":..,"a":..} or hexadecimal text "RRGGBB[AA]".
template <>
struct JsonValue<Color> {
    static std::optional<Color> Read(const Json& json) {
        if (json.is_string()) return ParseHexColor(json.get_ref<const std::string&>());
        if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
            static constexpr const char* keys[] = {"r", "g", "b", "a"};
            // Alpha starts at 1 and stays so when the array has three numbers: [1, 0, 0] reads as
            // opaque red.
            float v[4] = {1.0f, 1.0f, 1.0f, 1.0f};
            if (!jsonvalue_detail::ReadNumbers(json, v, json.size(), keys)) return std::nullopt;
            return Color(v[0], v[1], v[2], v[3]);
        }
        if (json.is_object()) {
            // Alpha is left out here because ReadNumbers turns a missing key into 0, which would
            // make a colour without "a" fully transparent. Missing r, g or b still read as 0.
            static constexpr const char* keys[] = {"r", "g", "b"};
            float v[3];
            if (!jsonvalue_detail::ReadNumbers(json, v, 3, keys)) return std::nullopt;
            float alpha = 1.0f;
            if (const auto a = json.find("a"); a != json.end()) {
                if (!a->is_number()) return std::nullopt;
                alpha = a->get<float>();
            }
            return Color(v[0], v[1], v[2], alpha);
        }
        return std::nullopt;
    }
    // Alpha is written even when it is 1, and the hexadecimal form is never produced.
    static Json Write(Color value) { return Json::array({value.r, value.g, value.b, value.a}); }
};

// [x, y, width, height] or {"x": .., "y": .., "width": .., "height": ..}.
template <>
struct JsonValue<Rect> {
    static std::optional<Rect> Read(const Json& json) {
        static constexpr const char* keys[] = {"x", "y", "width", "height"};
        float v[4];
        if (!jsonvalue_detail::ReadNumbers(json, v, 4, keys)) return std::nullopt;
        return Rect{v[0], v[1], v[2], v[3]};
    }
    static Json Write(Rect value) { return Json::array({value.x, value.y, value.width, value.height}); }
};

// A list of any readable kind; one bad element refuses the whole list.
template <typename T>
struct JsonValue<std::vector<T>> {
    // An empty array gives an empty list, which differs from none: the optional then holds a
    // value.
    static std::optional<std::vector<T>> Read(const Json& json) {
        if (!json.is_array()) return std::nullopt;
        std::vector<T> values;
        values.reserve(json.size());
        for (const Json& element : json) {
            auto value = JsonValue<T>::Read(element);
            if (!value) return std::nullopt;
            values.push_back(std::move(*value));
        }
        return values;
    }
    static Json Write(const std::vector<T>& values) {
        // Starting from an explicit array makes an empty list come out as [], where a
        // default-constructed Json would be null and be refused on reading.
        Json json = Json::array();
        for (const T& value : values) json.push_back(JsonValue<T>::Write(value));
        return json;
    }
};

}  // namespace engine
