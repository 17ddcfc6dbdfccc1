#pragma once

#include <optional>
#include <string_view>

#include "engine/Color.h"

namespace engine {

// Colours written as hexadecimal text, two digits a channel (either case), each the channel × 255.

// Exactly "RRGGBB" (alpha 1) or "RRGGBBAA", nothing before or after.
[[nodiscard]] std::optional<Color> ParseHexColorDigits(std::string_view digits);
// The same digits, with or without a leading "#", as the content files write colours.
[[nodiscard]] std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
