#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Image.h"
#include "engine/TextAlignment.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text in its rectangle, with colour tags ("<color=#RRGGBB>", "<color=#RRGGBBAA>",
// nested), line breaks at "\n" and, when wrapping, at the rectangle's width.
// Lines that do not fit the height run over it (they are not cut). With best fit
// the largest size from maxSize down to minSize whose lines fit the rectangle is used.
//
// The text is rasterized at the canvas's pixel scale and kept until its text,
// size, colour, alignment or rectangle changes; an alpha change (a fade) reuses
// it. Colour tags keep their own colour; the text's alpha multiplies everything.
class Text final : public ComponentT<Text, Graphic> {
public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In canvas units; below 1 draws nothing.
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { fontSize_ = size; }
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // Off: lines break only at "\n" and may run past the rectangle's sides.
    [[nodiscard]] bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    [[nodiscard]] bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool rich) { richText_ = rich; }
    [[nodiscard]] bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool bestFit) { bestFit_ = bestFit; }
    [[nodiscard]] int resizeTextMinSize() const { return minSize_; }
    void SetResizeTextMinSize(int size) { minSize_ = size; }
    [[nodiscard]] int resizeTextMaxSize() const { return maxSize_; }
    void SetResizeTextMaxSize(int size) { maxSize_ = size; }

    // The rasterized text at the canvas scale of the last draw (rebuilt when stale),
    // and the font size in canvas units it was drawn with; for tools and tests.
    [[nodiscard]] std::shared_ptr<const engine::Image> rasterized() const { return cache_.image; }
    [[nodiscard]] int fontSizeUsed() const { return cache_.key.fontSizeUsed; }

    void AppendDrawCommands(UiDrawList& out, const UiDrawContext& context) override;

    // What the texts of `tree` (a panel's template, inactive objects included)
    // draw on a canvas of `scaleFactor`: their characters (colour tags left out)
    // with `extraCharacters` (the digits a counter will show), by the pixel size
    // they are drawn at; a best fit text counts at its largest size. For
    // TextRasterizer::WarmUp, while a loading screen has time to spare.
    [[nodiscard]] static std::map<int, std::string> CharactersBySize(const GameObject& tree, float scaleFactor,
                                                                     std::string_view extraCharacters = {});

private:
    // Everything the pixels depend on.
    struct RasterKey {
        std::string text;
        int fontSize = 0;
        int fontSizeUsed = 0;
        TextAlignment alignment = TextAlignment::UpperLeft;
        float lineSpacing = 1.0f;
        bool wrap = true;
        bool richText = true;
        bool bestFit = false;
        int minSize = 0;
        int maxSize = 0;
        float red = 1.0f, green = 1.0f, blue = 1.0f;
        float scaleFactor = 1.0f;
        int boxWidth = 0;   // pixels
        int boxHeight = 0;  // pixels
        [[nodiscard]] bool SameInputs(const RasterKey& other) const;
    };

    [[nodiscard]] RasterKey KeyFor(float scaleFactor, Rect box) const;
    [[nodiscard]] int BestFitSize(const RasterKey& key) const;
    void Rasterize(RasterKey key);
    // About how many bytes the picture of `key` takes: what drawing it anew costs a frame.
    [[nodiscard]] static std::size_t EstimatedPictureBytes(const RasterKey& key);

    std::string text_;
    int fontSize_ = 14;
    TextAlignment alignment_ = TextAlignment::UpperLeft;
    float lineSpacing_ = 1.0f;
    bool wrap_ = true;
    bool richText_ = true;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    // One picture per text, redrawn in place, so the renderer updates one texture
    // instead of making one per change. A copied text starts without one.
    struct RasterCache {
        RasterCache() = default;
        RasterCache(const RasterCache&) {}
        RasterCache& operator=(const RasterCache&) = delete;
        RasterKey key;
        bool valid = false;
        std::shared_ptr<engine::Image> image;
    };
    RasterCache cache_;
};

}  // namespace engine::ui
