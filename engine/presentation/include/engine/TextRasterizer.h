#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/TextAlignment.h"

namespace engine {

// How a text is laid out and coloured when it is turned into pixels.
struct TextStyle {
    int pixelSize = 32;                                  // the font's size in pixels (its em height)
    Color color = Color::white();                        // colour of the text outside colour tags
    TextAlignment alignment = TextAlignment::UpperLeft;  // lines are aligned left, centred or right
    int wrapWidth = 0;         // lines are broken to fit this many pixels; 0 or less: only at "\n"
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool richText = true;      // colour tags are read; off: shown as typed
};

// The size of a laid-out text in pixels.
struct TextMetrics {
    int width = 0;      // the widest line
    int height = 0;     // every line, the last one at full line height
    int lineCount = 0;  // 0 for an empty text
};

// Turns UTF-8 text with colour tags (RichText.h) into an RGBA picture. Fonts form
// a chain: each character is drawn with the first font that has it. The default
// chain is Debian's Droid Sans Fallback for Chinese, which has no Latin letters
// or digits, and DejaVu Sans for those; lines keep one baseline. Lines break
// at "\n" and, with a wrap width, between words and between any two Chinese
// characters; a word wider than the wrap width is broken between letters.
// The picture is as wide as the widest line and as tall as all lines; each line
// is placed left, centred or right in it as the alignment says (the caller
// places the picture itself in its box). Pixels outside glyphs are transparent.
//
// Works without a window. Main thread only. A font that cannot be opened is
// logged once and left out of the chain; with none left every text measures
// and renders empty.
class TextRasterizer {
public:
    static constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // The default chain.
    TextRasterizer();
    explicit TextRasterizer(std::vector<std::filesystem::path> fontChain);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    // The rasterizer of the default font, shared by UI texts and 3D texts; made on first use.
    [[nodiscard]] static TextRasterizer& Shared();

    // Whether a font of the chain could be opened.
    [[nodiscard]] bool available() const;
    // Distance between the tops of two lines at spacing 1, in pixels.
    [[nodiscard]] int LineHeight(int pixelSize) const;

    [[nodiscard]] TextMetrics Measure(std::string_view utf8WithTags, const TextStyle& style) const;
    [[nodiscard]] Image RenderText(std::string_view utf8WithTags, const TextStyle& style) const;
    [[nodiscard]] Image RenderText(const std::string& utf8WithTags, int pixelSize, Color defaultColor,
                                   TextAlignment alignment, int wrapWidth) const;

    // Opens the fonts at `pixelSize` and draws each character of `utf8` once
    // (colour tags are characters here), the picture thrown away: a later text
    // of those characters at that size finds its fonts open and its glyphs
    // made. A loading screen does this for the texts of the scene to come.
    void WarmUp(std::string_view utf8, int pixelSize) const;
    // About what drawing `utf8` at `pixelSize` costs, in bytes of its picture and of
    // opening the fonts at a size not used before (NewContentAllowance).
    [[nodiscard]] std::size_t EstimatedPictureBytes(std::string_view utf8, int pixelSize) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
