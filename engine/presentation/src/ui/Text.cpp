/*
 * Draws a text component by rendering its string to a picture once and reusing that picture until
 * something it depends on changes. AppendDrawCommands collects the current inputs in a RasterKey,
 * compares them with the cached key, calls Rasterize when they differ and the frame's allowance
 * permits, and then places the picture in the box. Font sizes and boxes are in interface units;
 * the scale factor turns them into the pixels in which text is measured and rendered.
 * CharactersBySize stands apart from drawing and lists which characters a whole tree needs at
 * which pixel size.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RichText.h"
#include "engine/TextRasterizer.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Rounds to the nearest pixel, halves away from zero: 13 units at a scale of 1.5 are 19.5 and
// become 20.
[[nodiscard]] int Pixels(float units, float scaleFactor) { return static_cast<int>(std::lround(units * scaleFactor)); }

}  // namespace

// Decides whether the cached picture still serves. The box height counts only with best fit, where
// it limits the size; otherwise it merely moves the picture. fontSizeUsed is left out because it
// is a result of the other values, and a fresh key does not have it yet. A new field that changes
// the pixels must be added here and in KeyFor.
bool Text::RasterKey::SameInputs(const RasterKey& other) const {
    return text == other.text && fontSize == other.fontSize && alignment == other.alignment &&
           lineSpacing == other.lineSpacing && wrap == other.wrap && richText == other.richText &&
           bestFit == other.bestFit && minSize == other.minSize && maxSize == other.maxSize && red == other.red &&
           green == other.green && blue == other.blue && scaleFactor == other.scaleFactor &&
           boxWidth == other.boxWidth && (!bestFit || boxHeight == other.boxHeight);
}

Text::RasterKey Text::KeyFor(float scaleFactor, Rect box) const {
    RasterKey key;
    key.text = text_;
    key.fontSize = fontSize_;
    key.alignment = alignment_;
    key.lineSpacing = lineSpacing_;
    key.wrap = wrap_;
    key.richText = richText_;
    key.bestFit = bestFit_;
    key.minSize = minSize_;
    key.maxSize = maxSize_;
    const Color tint = color();
    // The tint's alpha is not part of the key, so fading a text never renders it again.
    key.red = tint.r;
    key.green = tint.g;
    key.blue = tint.b;
    key.scaleFactor = scaleFactor;
    // Compared as whole pixels, so box changes below a pixel's rounding keep the picture.
    key.boxWidth = Pixels(box.width, scaleFactor);
    key.boxHeight = Pixels(box.height, scaleFactor);
    return key;
}

// Tries sizes from the largest down and returns the first whose measured text fits. With limits 10
// and 40 it measures 40 down to 11; if none fits, 10 is returned without measuring, even if it
// overflows. A maximum below the minimum skips the loop and gives the minimum. Each step measures
// the whole text, so a wide range costs more.
int Text::BestFitSize(const RasterKey& key) const {
    const int smallest = std::max(1, key.minSize);
    TextStyle style;
    style.lineSpacing = key.lineSpacing;
    style.richText = key.richText;
    style.wrapWidth = key.wrap ? key.boxWidth : 0;
    for (int size = std::max(smallest, key.maxSize); size > smallest; --size) {
        style.pixelSize = Pixels(static_cast<float>(size), key.scaleFactor);
        const TextMetrics metrics = TextRasterizer::Shared().Measure(key.text, style);
        // Wrapped text is already held to the box width by wrapWidth, so only its height is
        // tested.
        if (metrics.height <= key.boxHeight && (key.wrap || metrics.width <= key.boxWidth)) return size;
    }
    return smallest;
}

void Text::Rasterize(RasterKey key) {
    // Best fit is resolved here and not in KeyFor, so its measuring is paid only when a picture is
    // really made.
    key.fontSizeUsed = key.bestFit ? BestFitSize(key) : key.fontSize;
    TextStyle style;
    style.pixelSize = Pixels(static_cast<float>(key.fontSizeUsed), key.scaleFactor);
    style.color = Color(key.red, key.green, key.blue, 1.0f);  // the alpha is applied when drawn
    style.alignment = key.alignment;
    style.wrapWidth = key.wrap ? key.boxWidth : 0;
    style.lineSpacing = key.lineSpacing;
    style.richText = key.richText;
    engine::Image picture = TextRasterizer::Shared().RenderText(key.text, style);
    if (cache_.image == nullptr) {
        cache_.image = std::make_shared<engine::Image>(std::move(picture));
    } else if (cache_.image->width() == picture.width() && cache_.image->height() == picture.height()) {
        // The image object stays the same and so does its size, so Touch is needed to mark that
        // the pixels are new.
        cache_.image->pixels() = std::move(picture.pixels());
        cache_.image->Touch();
    } else {
        // A picture of another size: the renderer uploads it anew for its size alone.
        *cache_.image = std::move(picture);
    }
    cache_.key = std::move(key);
    cache_.valid = true;
}

std::size_t Text::EstimatedPictureBytes(const RasterKey& key) {
    // The fitted size is not known before measuring, so best fit is estimated at its largest size.
    const int size = key.bestFit ? std::max(key.minSize, key.maxSize) : key.fontSize;
    return TextRasterizer::Shared().EstimatedPictureBytes(key.text, Pixels(static_cast<float>(size), key.scaleFactor));
}

// Groups the characters of all texts below the tree by the pixel size they are rendered at;
// characters may repeat. Two texts whose sizes round to the same pixels share an entry. Best fit
// texts are listed at their largest size only, not at the smaller ones they may end up with.
std::map<int, std::string> Text::CharactersBySize(const GameObject& tree, float scaleFactor,
                                                  std::string_view extraCharacters) {
    std::map<int, std::string> charactersBySize;
    for (const Text* text : tree.GetComponentsInChildren<Text>(true)) {
        const int size = text->bestFit_ ? std::max(text->minSize_, text->maxSize_) : text->fontSize_;
        if (size < 1) continue;
        std::string& characters = charactersBySize[Pixels(static_cast<float>(size), scaleFactor)];
        if (text->richText_) {
            // Only the text of the parsed runs is collected; the colour passed in has no effect on
            // the result.
            for (const TextRun& run : RichText::Parse(text->text_, Color::white())) characters += run.text;
        } else {
            characters += text->text_;
        }
    }
    // Added to sizes already found, so a tree without texts gives an empty map whatever the extra
    // characters are.
    for (auto& [pixelSize, characters] : charactersBySize) characters += extraCharacters;
    return charactersBySize;
}

void Text::AppendDrawCommands(UiDrawList& out, const UiDrawContext& context) {
    const RectTransform* area = rectTransform();
    if (area == nullptr || text_.empty() || fontSize_ < 1) return;
    UiDrawCommand command = MakeCommand(context);
    // The picture already holds the text's colour, so the command is white and adds only the alpha
    // and the transition tint.
    command.color = Color(1.0f, 1.0f, 1.0f, color().a) * transitionTint();
    if (command.color.a <= 0.0f) return;
    const float scale = context.scaleFactor > 0.0f ? context.scaleFactor : 1.0f;
    const Rect box = area->rect();
    RasterKey key = KeyFor(scale, box);
    if (!cache_.valid || !key.SameInputs(cache_.key)) {
        // Short of allowance, the old picture (if any) stands in: the frame is not shown.
        if (context.allowance == nullptr || context.allowance->Take(EstimatedPictureBytes(key))) {
            Rasterize(std::move(key));
        }
    }
    const std::shared_ptr<engine::Image>& image = cache_.image;
    if (image == nullptr || image->empty()) return;

    // The picture sits in the box as the alignment says; it may run over the box.
    const float width = static_cast<float>(image->width()) / scale;
    const float height = static_cast<float>(image->height()) / scale;
    const float left = box.x + (box.width - width) * HorizontalFraction(alignment_);
    // The fraction counts from the top while y grows upwards, hence the 1 minus. For a box 100
    // high and a picture 40 high, fraction 0 puts the bottom at box.y + 60, so the tops meet;
    // fraction 1 puts it at box.y.
    const float bottom = box.y + (box.height - height) * (1.0f - VerticalFractionFromTop(alignment_));
    const Vector2 a = area->LocalPointToScreenPoint({left, bottom});
    const Vector2 b = area->LocalPointToScreenPoint({left + width, bottom + height});
    // Taking the minimum and the absolute difference keeps the size positive when the transform
    // swaps the two corners.
    Rect screen{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    const auto pixelWidth = static_cast<float>(image->width());
    const auto pixelHeight = static_cast<float>(image->height());
    if (std::abs(screen.width - pixelWidth) < 0.01f && std::abs(screen.height - pixelHeight) < 0.01f) {
        // Drawn at its own size: on whole pixels, so the glyphs stay sharp.
        screen = {std::round(screen.x), std::round(screen.y), pixelWidth, pixelHeight};
    }
    command.screenRect = screen;
    command.image = image;
    out.commands.push_back(std::move(command));
}

}  // namespace engine::ui
