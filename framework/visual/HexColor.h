#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"

// Colours as eight hexadecimal digits RRGGBBAA, two a channel, each the channel × 255.
class HexColor {
public:
    // The pattern a valid text matches.
    static constexpr std::string_view regStr = "^[0-9A-FA-Fa-f]{8}$";

    // Each channel × 255 rounded to the nearest whole number (halves to even), as two upper-case digits.
    [[nodiscard]] static std::string ColorToHex(engine::Color color);
    // The colour of the text; white, with the error logged, for a text that is not IsHexColor.
    [[nodiscard]] static engine::Color HexToColor(std::string_view hex);
    // Exactly eight hexadecimal digits, in either case ("#" is not one of them).
    [[nodiscard]] static bool IsHexColor(std::string_view strInput);
};
