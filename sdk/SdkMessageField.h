#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/JsonValue.h"

namespace Zentrik::SDKManager {

// Reads the numbers of the SDK's messages and configuration the way the SDK
// writes them: a JSON number or numeric text; a missing key reads 0.
class SdkMessageField {
public:
    // None when the value is there but is no whole 32-bit number (another kind,
    // a fraction, text that is no number, a number out of range).
    [[nodiscard]] static std::optional<std::int32_t> ReadInt(const engine::Json& message, std::string_view key);
};

}  // namespace Zentrik::SDKManager
