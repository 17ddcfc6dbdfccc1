#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Vector3.h"

// The tolerant accessors the tables are read with: a missing number reads 0,
// a missing text reads empty text (with a warning), a text cell that holds a
// JSON number reads as none, a missing bool reads false (with a warning).
class JsonReader {
public:
    using Json = nlohmann::ordered_json;

    // A JSON number, or text holding a whole number, as a 32-bit integer; 0 when missing.
    // Anything else (text that is no number, a number out of range) reads 0 with a warning.
    [[nodiscard]] static int GetInt(const Json& row, std::string_view key);
    [[nodiscard]] static float GetFloat(const Json& row, std::string_view key);
    // Empty text (with a warning) when missing; none when present but not a JSON string.
    [[nodiscard]] static std::optional<std::string> GetString(const Json& row, std::string_view key);
    // GetString, with none read as empty text.
    [[nodiscard]] static std::string GetText(const Json& row, std::string_view key);
    [[nodiscard]] static bool GetBoolean(const Json& row, std::string_view key);
    // The object {"x", "y", "z"} under key as a vector; zero when missing or not an object.
    [[nodiscard]] static engine::Vector3 GetVector3(const Json& row, std::string_view key);
    // The array under key; none (with a warning when missing) otherwise.
    [[nodiscard]] static const Json* GetJsonArray(const Json& row, std::string_view key);

    [[nodiscard]] static bool Has(const Json& row, std::string_view key);

    // Strict number parsing of a whole text, shared by the settings readers.
    [[nodiscard]] static std::optional<int> ParseInt(std::string_view text);
    [[nodiscard]] static std::optional<float> ParseFloat(std::string_view text);
};
