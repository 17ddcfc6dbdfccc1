/*
 * Sends the same text or number through the CLibrary functions and through std::from_chars or
 * std::to_chars, then compares the outcomes. Parse results are reduced to a Parsed record, so
 * float and double share one comparison, and formatted results are reduced to a string by Text.
 * Floats and numbers with a given precision must come out character for character the same.
 * Shortest doubles only have to read back as the same number at about the same length.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "engine/FloatChars.h"

namespace engine {
namespace {

// The C-library forms stand in for the standard library's where it has none
// (the web build): on the desktop both are here and must agree.
struct Parsed {
    std::errc error;
    std::size_t used;
    double value;
};

// Number cannot be deduced from the arguments, so callers name it. Widening a float to double
// loses nothing, which keeps the later comparison exact.
template <typename Number, typename Parse>
Parsed ParseWith(std::string_view text, Parse parse) {
    // None of the texts reads as -7, so a parser that writes to the value although it fails shows
    // up as a difference.
    Number value = Number(-7);  // left alone on failure
    const auto result = parse(text.data(), text.data() + text.size(), value);
    return {result.ec, static_cast<std::size_t>(result.ptr - text.data()), static_cast<double>(value)};
}

void ExpectSameParse(const Parsed& expected, const Parsed& actual, std::string_view text) {
    EXPECT_EQ(actual.error, expected.error) << text;
    EXPECT_EQ(actual.used, expected.used) << text;
    // NaN is not equal to itself, so EXPECT_EQ would fail even where both parsers read one.
    if (std::isnan(expected.value)) {
        EXPECT_TRUE(std::isnan(actual.value)) << text;
    } else {
        EXPECT_EQ(actual.value, expected.value) << text;
    }
}

TEST(FloatCharsTest, CLibraryParseReadsWhatTheStandardReads) {
    // Many of these texts tell from_chars apart from strtod, which would skip the space in " 1",
    // take the plus in "+1" and read "0x1p3" as hexadecimal. An unfinished exponent ends the
    // number early: "2e+" is 2 with one character used.
    const std::string_view texts[] = {
        "0",
        "1.5",
        "-2.25",
        "3.",
        ".5",
        "1e3",
        "1E-3",
        "2e",
        "2e+",
        "7.5x",
        "",
        "-",
        ".",
        " 1",
        "+1",
        "0x1p3",
        "inf",
        "-INF",
        "infinity",
        "infin",
        "nan",
        "NaN(12ab)",
        "nan(",
        "1e999",
        "0.1",
        "123456789.125",
        "1.17549435e-38",
        "e5",
        "--1",
    };
    for (const std::string_view text : texts) {
        // std::from_chars is a set of overloads and cannot be passed as a template argument by
        // name, so a lambda picks one.
        auto standardFloat = [](const char* f, const char* l, float& v) { return std::from_chars(f, l, v); };
        auto cFloat = [](const char* f, const char* l, float& v) { return CLibraryFloatFromChars(f, l, v); };
        ExpectSameParse(ParseWith<float>(text, standardFloat), ParseWith<float>(text, cFloat), text);
        auto standardDouble = [](const char* f, const char* l, double& v) { return std::from_chars(f, l, v); };
        auto cDouble = [](const char* f, const char* l, double& v) { return CLibraryFloatFromChars(f, l, v); };
        ExpectSameParse(ParseWith<double>(text, standardDouble), ParseWith<double>(text, cDouble), text);
    }
}

// to_chars writes no terminating null, so the length comes from the returned pointer. A failure
// becomes the word "error".
std::string Text(std::to_chars_result result, char* first) {
    return result.ec == std::errc() ? std::string(first, static_cast<std::size_t>(result.ptr - first)) : "error";
}

TEST(FloatCharsTest, CLibraryShortestTextReadsBackAsTheSameNumber) {
    const double numbers[] = {0.0, 1.0, -2.5, 0.1, 1.0 / 3.0, 1e20, 1e-7, 123456789.0, 5e-324, 1.7976931348623157e308};
    for (const double number : numbers) {
        char standard[64], c[64];
        const std::string standardText = Text(std::to_chars(standard, standard + 64, number), standard);
        const std::string cText = Text(CLibraryFloatToChars(c, c + 64, number), c);
        double back = 0.0;
        // The text "error" does not parse either, so a failed conversion stops the test here,
        // before the value is compared.
        ASSERT_EQ(std::from_chars(cText.data(), cText.data() + cText.size(), back).ec, std::errc()) << cText;
        EXPECT_EQ(back, number) << cText;
        // The same number of significant digits: never longer than it needs.
        EXPECT_LE(cText.size(), standardText.size() + 2) << standardText << " / " << cText;
    }
}

TEST(FloatCharsTest, CLibraryShortestTextOfAFloatIsTheStandards) {
    // These have to stay floats: widened to double, 0.1f would need the text 0.10000000149011612
    // instead of 0.1.
    const float numbers[] = {0.0f, 0.1f, -2.5f, 1.0f / 3.0f, 16777216.0f, 1e-7f, 3.4028235e38f};
    for (const float number : numbers) {
        char standard[64], c[64];
        EXPECT_EQ(Text(CLibraryFloatToChars(c, c + 64, number), c),
                  Text(std::to_chars(standard, standard + 64, number), standard))
            << number;
    }
}

TEST(FloatCharsTest, CLibraryTextWithPrecisionMatchesTheStandard) {
    struct Case {
        double value;
        std::chars_format format;
        int precision;
    };
    // Precision counts significant digits in the general format, so 1234567 with 3 gives 1.23e+06.
    // In the fixed format it counts decimals, so two thirds with 4 gives 0.6667.
    const Case cases[] = {
        {12.5, std::chars_format::general, 15},     {0.000123, std::chars_format::general, 3},
        {1234567.0, std::chars_format::general, 3}, {2.0 / 3.0, std::chars_format::fixed, 4},
        {-0.5, std::chars_format::scientific, 2},   {1e21, std::chars_format::general, 15},
    };
    for (const Case& c : cases) {
        char standard[64], library[64];
        EXPECT_EQ(Text(CLibraryFloatToChars(library, library + 64, c.value, c.format, c.precision), library),
                  Text(std::to_chars(standard, standard + 64, c.value, c.format, c.precision), standard))
            << c.value;
    }
}

TEST(FloatCharsTest, TooSmallABufferIsReportedNotOverrun) {
    char buffer[4];
    // 123456.00 takes nine characters and the buffer holds four.
    EXPECT_EQ(CLibraryFloatToChars(buffer, buffer + 4, 123456.0, std::chars_format::fixed, 2).ec,
              std::errc::value_too_large);
    EXPECT_EQ(CLibraryFloatToChars(buffer, buffer + 4, 1.0 / 3.0).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace engine
