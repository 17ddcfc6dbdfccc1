/*
 * Draws and measures text with TextRasterizer and checks the result by counting coloured pixels in
 * regions of the picture, since exact glyph shapes depend on the font. Expected widths are
 * likewise measured from the font instead of being written down as numbers. Tests share the
 * rasterizer behind fonts_; where its earlier use or its fonts matter, a test makes its own.
 * RenderText and Measure take the same TextStyle, built by Style(), in which a wrap width of 0
 * means that lines are not wrapped.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LogCapture.h"
#include "engine/TextRasterizer.h"
#include "support/ImageProbe.h"

namespace engine {
namespace {

using testsupport::ImageProbe;

class TextRasterizerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts_.available()) << "the Droid Sans Fallback font is installed"; }

    TextStyle Style(int pixelSize, int wrapWidth = 0, TextAlignment alignment = TextAlignment::UpperLeft) const {
        TextStyle style;
        style.pixelSize = pixelSize;
        style.wrapWidth = wrapWidth;
        style.alignment = alignment;
        return style;
    }

    TextRasterizer& fonts_ = TextRasterizer::Shared();
};

TEST_F(TextRasterizerTest, ChineseTextIsDrawnInTheColoursOfItsTags) {
    const Image image =
        fonts_.RenderText("礼品价值<color=#FF0000>稀有</color>", 48, Color::white(), TextAlignment::UpperLeft, 0);
    ASSERT_FALSE(image.empty());
    // Six characters of 48 pixels would be 288 wide; 240 leaves room for narrower spacing.
    EXPECT_GE(image.width(), 6 * 40);  // six wide characters
    EXPECT_GE(image.height(), 48);
    const ImageProbe probe{image};
    // For a picture 288 wide the split is at 192. The checks for a wrong colour keep 4 pixels away
    // from it, so a glyph edge close to the border does not fail them.
    const int split = image.width() * 4 / 6;  // the first four characters are untagged
    EXPECT_GT(probe.CountInked(0, split, 0, image.height(), ImageProbe::Whitish), 200);
    EXPECT_EQ(probe.CountInked(0, split - 4, 0, image.height(), ImageProbe::Reddish), 0);
    EXPECT_GT(probe.CountInked(split, image.width(), 0, image.height(), ImageProbe::Reddish), 100);
    EXPECT_EQ(probe.CountInked(split + 4, image.width(), 0, image.height(), ImageProbe::Whitish), 0);
    EXPECT_EQ(image.GetPixel(0, 0).a, 0.0f);  // no background
}

TEST_F(TextRasterizerTest, TagAlphaAndMixedLatinTextRender) {
    const Image image =
        fonts_.RenderText("12.34K/秒 <color=#00FF0080>半透明</color>", 40, Color::white(), TextAlignment::UpperLeft, 0);
    const ImageProbe probe{image};
    EXPECT_GT(probe.CountInked(0, image.width() / 2, 0, image.height(), ImageProbe::Whitish), 100);
    int halfAlphaGreen = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const Color c = image.GetPixel(x, y);
            // Alpha 80 in hex is 128 / 255, about 0.502. The narrow range counts the solid inside
            // of the strokes, as blended edges are mostly fainter.
            if (c.g > 0.9f && c.r < 0.1f && c.a > 0.45f && c.a < 0.55f) ++halfAlphaGreen;
        }
    }
    EXPECT_GT(halfAlphaGreen, 50);
}

TEST_F(TextRasterizerTest, LatinLettersComeFromTheLatinFontOnTheSameBaseline) {
    // The Chinese font has no Latin letters: drawn from it they would all be boxes of one width.
    EXPECT_LT(fonts_.Measure("iiii", Style(32)).width * 2, fonts_.Measure("WWWW", Style(32)).width);
    const Image mixed = fonts_.RenderText("_礼_", Style(40));
    const ImageProbe probe{mixed};
    const int third = mixed.width() / 3;
    // The underscores sit at the bottom of the line, below the Chinese character's middle.
    int underscoreRow = -1;
    // Keeps the last inked row, which is the lowest. Only the left half of the first third is
    // probed, so that ink of the Chinese character is not taken for the underscore; with no ink at
    // all the row stays -1 and the check fails.
    for (int y = 0; y < mixed.height(); ++y) {
        if (probe.CountInked(0, third / 2, y, y + 1) > 0) underscoreRow = y;
    }
    EXPECT_GT(underscoreRow, mixed.height() / 2);
    EXPECT_GT(probe.CountInked(third, 2 * third, 0, mixed.height() / 2), 0);
}

// The wrap width is given in characters and multiplied by the measured width of one, so the cases
// hold whatever that width is.
struct WrapCase {
    std::string name;
    std::string text;
    int wrapInCharacters;  // of the font's wide character width
    int lines;
};

TEST_F(TextRasterizerTest, LinesBreakAtNewlinesAndAtTheWrapWidth) {
    const int wide = fonts_.Measure("礼", Style(32)).width;
    const int wordWidth = fonts_.Measure("hello world", Style(32)).width;
    // The newline at the end opens a third, empty line, which counts. Eight characters at three to
    // a line give 3 + 3 + 2, so three lines as well.
    const WrapCase cases[] = {
        {"no wrap", "礼品价值礼品价值", 0, 1},
        {"newlines", "礼品\n价值\n", 0, 3},
        {"between Chinese characters", "礼品价值礼品价值", 3, 3},
    };
    for (const WrapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int wrap = c.wrapInCharacters * wide;
        const TextMetrics metrics = fonts_.Measure(c.text, Style(32, wrap));
        EXPECT_EQ(metrics.lineCount, c.lines);
        if (wrap > 0) {
            EXPECT_LE(metrics.width, wrap);
        }
        // Lines are one LineHeight apart, and the last adds the height of a single line of text:
        // three lines are 2 x LineHeight(32) plus that height.
        EXPECT_EQ(metrics.height, (c.lines - 1) * fonts_.LineHeight(32) + fonts_.Measure("x", Style(32)).height);
    }
    // A line may break before a Chinese character that follows Latin text.
    const int upToTheUnit = fonts_.Measure("价值12.34K/", Style(32)).width;
    // The width fits exactly the text up to the slash, so only the last character moves to the
    // second line.
    EXPECT_EQ(fonts_.Measure("价值12.34K/秒", Style(32, upToTheUnit)).lineCount, 2);
    // Latin words stay whole; a word wider than the line is broken between letters.
    EXPECT_EQ(fonts_.Measure("hello world hello", Style(32, wordWidth)).lineCount, 2);
    // The space at which the line breaks adds nothing to the width: the widest line is exactly
    // "hello world".
    EXPECT_EQ(fonts_.Measure("hello world hello", Style(32, wordWidth)).width, wordWidth);
    const TextMetrics longWord = fonts_.Measure("abcdefghijklmnopqrstuvwxyz", Style(32, wide * 3));
    EXPECT_GT(longWord.lineCount, 1);
    EXPECT_LE(longWord.width, wide * 3);
}

TEST_F(TextRasterizerTest, AlignmentPlacesEachLineInThePicture) {
    // The long second line sets the width of the picture, so only the short first line has room to
    // move and show the alignment.
    const std::string text = "i\n礼品价值礼品";
    const Image left = fonts_.RenderText(text, Style(40, 0, TextAlignment::UpperLeft));
    const Image right = fonts_.RenderText(text, Style(40, 0, TextAlignment::LowerRight));
    const Image centre = fonts_.RenderText(text, Style(40, 0, TextAlignment::MiddleCenter));
    ASSERT_EQ(left.width(), right.width());
    // Rows above this belong to the first line, which keeps the long line's ink out of the probes.
    const int firstLine = fonts_.LineHeight(40);
    const int width = left.width();
    EXPECT_LT(ImageProbe{left}.RightmostInk(0, firstLine), width / 4);
    EXPECT_GT(ImageProbe{right}.LeftmostInk(0, firstLine), width * 3 / 4);
    const int middle = ImageProbe{centre}.LeftmostInk(0, firstLine);
    EXPECT_GT(middle, width / 3);
    EXPECT_LT(middle, width * 2 / 3);
}

// A loading screen warms the fonts up for the texts to come; what they draw
// afterwards must be what a rasterizer that never warmed up draws.
TEST_F(TextRasterizerTest, WarmingUpChangesNothingATextLooksLike) {
    const struct {
        const char* text;
        int pixelSize;
    } cases[] = {
        {"礼品价值 12.34K/秒", 36},
        {"增加展位 + <color=#FFE9A8>250M</color>", 18},
        {"切割\n0", 38},
    };
    TextRasterizer warmed;
    warmed.WarmUp("", 36);
    warmed.WarmUp(" \n", 36);  // nothing to draw
    // Warms up with the tags left in and with more characters than the texts use, at three sizes,
    // before anything is drawn; neither the extra characters nor the order may change a later
    // picture.
    for (const auto& c : cases) warmed.WarmUp(std::string(c.text) + "0123456789.KMBT", c.pixelSize);
    // A new rasterizer, not fonts_, which earlier tests may already have used.
    TextRasterizer cold;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Image expected = cold.RenderText(c.text, Style(c.pixelSize));
        const Image drawn = warmed.RenderText(c.text, Style(c.pixelSize));
        // Two empty pictures would be equal too, and the comparison would prove nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(drawn.width(), expected.width());
        EXPECT_EQ(drawn.height(), expected.height());
        EXPECT_EQ(drawn.pixels(), expected.pixels());
    }

    // The capture starts before the rasterizer is made, so the error is caught whether it is
    // logged on construction or on first use.
    LogCapture log;
    TextRasterizer missing({"/nonexistent/font.ttf"});
    missing.WarmUp("礼品", 32);  // logged once, as a text would be
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

TEST_F(TextRasterizerTest, EmptyTextAndAMissingFontGiveEmptyPictures) {
    EXPECT_TRUE(fonts_.RenderText("", Style(32)).empty());
    // No text has no lines at all, unlike a text ending in a newline, whose last empty line
    // counts.
    EXPECT_EQ(fonts_.Measure("", Style(32)).lineCount, 0);
    // The text is fine here; the pixel size of 0 alone gives the empty picture.
    EXPECT_TRUE(fonts_.RenderText("礼品", Style(0)).empty());

    LogCapture log;
    TextRasterizer missing({"/nonexistent/font.ttf"});
    EXPECT_FALSE(missing.available());
    // Without a font, drawing still returns normally, with an empty picture, so a caller has to
    // check for that.
    EXPECT_TRUE(missing.RenderText("礼品", Style(32)).empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/font.ttf"));
}

}  // namespace
}  // namespace engine
