/*
 * Runs one table of texts through both hex color parsers, with the expected result of each side by
 * side. Only a single leading "#" separates the two; a wrong length, a stray character or a space
 * makes both return nothing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "engine/HexColorText.h"

namespace engine {
namespace {

struct Case {
    std::string_view text;
    std::optional<Color> digits;    // by ParseHexColorDigits
    std::optional<Color> withHash;  // by ParseHexColor, which also takes a leading "#"
};

TEST(HexColorTextTest, SixOrEightDigitsReadAsChannelsOver255) {
    // 0x80 is 128, and six digits leave alpha at 1.
    const Color orange(1.0f, 128.0f / 255, 0.0f, 1.0f);
    // The digit pairs 01, 33, cc and 40 are 1, 51, 204 and 64, alpha last.
    const Color seeThrough(1.0f / 255, 51.0f / 255, 204.0f / 255, 64.0f / 255);
    const Case cases[] = {
        {"ff8000", orange, orange},
        {"FF8000ff", orange, orange},
        {"0133CC40", seeThrough, seeThrough},
        {"#ff8000", std::nullopt, orange},
        {"#0133cc40", std::nullopt, seeThrough},
        {"##ff8000", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"#", std::nullopt, std::nullopt},
        {"ff800", std::nullopt, std::nullopt},
        {"ff8000f", std::nullopt, std::nullopt},
        {"ff8000ff00", std::nullopt, std::nullopt},
        {"gg8000", std::nullopt, std::nullopt},
        {" ff8000", std::nullopt, std::nullopt},
        {"ff8000 ", std::nullopt, std::nullopt},
        {"ff80-0", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Two empty optionals compare equal, so refused texts need no branch of their own.
        EXPECT_EQ(ParseHexColorDigits(c.text), c.digits) << '"' << c.text << '"';
        EXPECT_EQ(ParseHexColor(c.text), c.withHash) << '"' << c.text << '"';
    }
}

}  // namespace
}  // namespace engine
