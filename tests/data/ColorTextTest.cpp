#include <gtest/gtest.h>

#include <string_view>

#include "data/ColorText.h"

namespace {

// The tables and the gift album write the digits alone: the "#" comes with the colour tag.
TEST(ColorTextTest, SixOrEightDigitsWithoutHash) {
    struct Case {
        std::string_view text;
        bool valid;
    };
    const Case cases[] = {
        {"A0A0A0", true},   {"a0b1c2", true},      {"A0A0A0FF", true},  {"0133cc40", true},
        {"#A0A0A0", false}, {"#A0A0A0FF", false},  {"A0A0A0F", false},  {"", false},
        {"GG00GG", false},  {"A0A0A0A0A0", false}, {"NaNNaNNa", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ColorText::IsValid(c.text), c.valid) << '"' << c.text << '"';
}

}  // namespace
