/*
 * Checks how RichText turns a string with colour tags into a list of TextRun values, each a piece
 * of text with its colour. Expected lists are compared whole, so the text, the colours and the
 * places where runs split or join must agree together. kDefault is the colour handed in for
 * untagged text. It differs from both tag colours, so untagged text can't pass for tagged text.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/RichText.h"

namespace engine {

// Lets a failed comparison print its runs readably. It has to stay in engine, outside the unnamed
// namespace, for GoogleTest to find it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const TextRun& run) {
    return out << "\"" << run.text << "\" (" << run.color.r << ", " << run.color.g << ", " << run.color.b << ", "
               << run.color.a << ")";
}

namespace {

constexpr Color kDefault{0.2f, 0.3f, 0.4f, 1.0f};
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};

struct ParseCase {
    std::string name;
    std::string text;
    std::vector<TextRun> runs;
};

TEST(RichTextTest, ColourTagsSplitTheTextIntoRuns) {
    // In the nested case each closing tag returns to the colour in force before its opening tag,
    // so c is red again and d is back at kDefault. The alpha digits 80 are 128 of 255, about 0.5.
    const ParseCase cases[] = {
        {"no tags", "礼品价值 12%", {{"礼品价值 12%", kDefault}}},
        {"a tagged word", "<color=#FF0000>稀有</color>礼品", {{"稀有", kRed}, {"礼品", kDefault}}},
        {"lower-case digits", "<color=#ff0000>a</color>", {{"a", kRed}}},
        {"nested tags",
         "<color=#FF0000>a<color=#00FF00>b</color>c</color>d",
         {{"a", kRed}, {"b", kGreen}, {"c", kRed}, {"d", kDefault}}},
        {"alpha digits", "<color=#FF000080>x</color>", {{"x", Color(1, 0, 0, 128.0f / 255.0f)}}},
        {"an empty tag pair", "a<color=#FF0000></color>b", {{"ab", kDefault}}},
        {"same colour runs merge", "<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RichText::Parse(c.text, kDefault), c.runs);
    }
}

TEST(RichTextTest, MalformedOrUnpairedTagsAreShownAsTyped) {
    const std::string shownAsTyped[] = {
        "<color=#GG0000>x</color>",  // not hexadecimal: the closing tag has no partner either
        "<color=#FFF>x</color>",     // three digits
        "<color=#>x</color>",        // an empty colour, as a table with no colour gives it
        "<color=#FF0000>never closed",  "closed</color> never opened",
        "<b>bold</b> is no colour tag", "<color=#FF0000 missing bracket",
    };
    for (const std::string& text : shownAsTyped) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RichText::Parse(text, kDefault), (std::vector<TextRun>{{text, kDefault}}));
    }
    // A broken tag inside a good pair stays visible in the pair's colour.
    EXPECT_EQ(RichText::Parse("<color=#FF0000>a<color=#XYZ>b</color>", kDefault),
              (std::vector<TextRun>{{"a<color=#XYZ>b", kRed}}));
}

TEST(RichTextTest, PlainTextKeepsTheTags) {
    EXPECT_EQ(RichText::Plain("<color=#FF0000>a</color>", kDefault),
              (std::vector<TextRun>{{"<color=#FF0000>a</color>", kDefault}}));
    // Empty input gives no runs at all, not one run with empty text.
    EXPECT_TRUE(RichText::Parse("", kDefault).empty());
}

TEST(RichTextTest, AColouredTextReadsBackAsOneRunOfThatColour) {
    EXPECT_EQ(RichText::Colored("00FF00", "1.5K"), "<color=#00FF00>1.5K</color>");
    EXPECT_EQ(RichText::Parse(RichText::Colored("00FF00", "优秀"), kDefault), (std::vector<TextRun>{{"优秀", kGreen}}));
}

}  // namespace
}  // namespace engine
