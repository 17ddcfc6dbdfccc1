#pragma once

#include <string_view>

// A colour as the tables and the gift album write it, for the texts' colour tags
// ("<color=#" + text + ">"): RRGGBB, or RRGGBBAA with an alpha, without the "#".
class ColorText {
public:
    [[nodiscard]] static bool IsValid(std::string_view text);
};
