#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::SDKManager {

// How the SDK layer reads numbers and texts out of outside JSON (the SDK's
// configuration and messages, the ad-control server's answer): a JSON number or
// a text holding a whole number counts; a missing key reads 0 or empty text.
class SdkJson {
public:
    using Json = nlohmann::ordered_json;

    // The whole number under `key` (0 when missing); none when it is of another
    // kind, not whole, or outside [min, max]. `problem` then says which.
    [[nodiscard]] static std::optional<std::int64_t> ReadWhole(const Json& object, std::string_view key,
                                                               std::int64_t min, std::int64_t max,
                                                               std::string* problem = nullptr);
    // ReadWhole within 32 bits.
    [[nodiscard]] static std::optional<std::int32_t> ReadInt32(const Json& object, std::string_view key,
                                                               std::string* problem = nullptr);
    // ReadInt32, with none read as 0.
    [[nodiscard]] static std::int32_t Int32Or0(const Json& object, std::string_view key);
    // The text under `key`: empty when missing; a number is written out in decimal; none for other kinds.
    [[nodiscard]] static std::optional<std::string> ReadText(const Json& object, std::string_view key);
};

}  // namespace Zentrik::SDKManager
