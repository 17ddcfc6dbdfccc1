#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/TextAlignment.h"
#include "engine/Vector2.h"
#include "engine/WorldDrawItem.h"

namespace engine {

// Text standing in the world (a price ticket): UTF-8 with colour tags
// ("<color=#FF0000>12.3K</color>"), drawn as one picture on a quad in the
// object's local x-y plane, facing a viewer that looks along the object's
// forward, like a sprite.
//
// Size: one em (the font size) is fontSize × characterSize / 10 local units, so
// font size 10 at character size 1 is one unit; character size 0 hides the text.
// The anchor is the point of the text's box that sits at the object's origin.
class TextMesh final : public ComponentT<TextMesh>, public Renderable {
public:
    enum class LineAlignment { Left = 0, Center = 1, Right = 2 };

    TextMesh() = default;

    [[nodiscard]] const std::string& text() const { return text_; }
    void SetText(std::string text);
    [[nodiscard]] float characterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    // 0 is the default size (kDefaultFontSize).
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    [[nodiscard]] TextAlignment anchor() const { return anchor_; }
    void SetAnchor(TextAlignment anchor) { anchor_ = anchor; }
    // How lines of different widths line up with each other.
    [[nodiscard]] LineAlignment alignment() const { return alignment_; }
    void SetAlignment(LineAlignment alignment);
    // The colour of the text outside colour tags.
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color);
    [[nodiscard]] bool richText() const { return richText_; }
    void SetRichText(bool richText);
    [[nodiscard]] float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The rendered text, redrawn only after a change of text or style; none for an empty text.
    [[nodiscard]] std::shared_ptr<const Image> image();
    // The quad's width and height in local units.
    [[nodiscard]] Vector2 size();

    void CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) override;
    // Draws the picture of a changed text when the allowance has room for it.
    void PrepareNewContent(NewContentAllowance& allowance) override;

    static constexpr int kDefaultFontSize = 16;

private:
    [[nodiscard]] int effectiveFontSize() const { return fontSize_ > 0 ? fontSize_ : kDefaultFontSize; }
    // Pixels the font is drawn at: a few per font-size step, so small texts stay sharp when close.
    [[nodiscard]] int rasterPixelSize() const;
    [[nodiscard]] float unitsPerPixel() const;

    std::string text_;
    float characterSize_ = 1.0f;
    int fontSize_ = 0;
    TextAlignment anchor_ = TextAlignment::UpperLeft;
    LineAlignment alignment_ = LineAlignment::Left;
    Color color_ = Color::white();
    bool richText_ = true;
    float lineSpacing_ = 1.0f;
    int sortingOrder_ = 0;
    std::shared_ptr<const Image> image_;
    bool imageStale_ = true;
};

}  // namespace engine
