/*
 * Shows a text in the world as one textured quad. The setters mark the picture as stale, and
 * image() draws it again when it is next asked for and keeps it until the next change. Character
 * size and anchor do not enter the picture: they act when the quad is measured and placed.
 */
#include "engine/TextMesh.h"

#include <algorithm>
#include <utility>

#include "WorldQuad.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/TextRasterizer.h"
#include "engine/Transform.h"

namespace engine {
namespace {

// Font size 13 is drawn at 52 pixels; size 3 would give 12 and is raised to 16, size 40 would give
// 160 and is cut to 128.
constexpr int kRasterStepsPerFontSize = 4;
constexpr int kMinRasterPixels = 16;
constexpr int kMaxRasterPixels = 128;
constexpr float kUnitsPerEmAtSizeOne = 0.1f;

// The first row of the alignment grid holds left, centre and right.
TextAlignment RowAlignment(TextMesh::LineAlignment alignment) {
    // Relies on LineAlignment listing its values in the order of that row.
    return static_cast<TextAlignment>(static_cast<int>(alignment));
}

}  // namespace

void TextMesh::SetText(std::string text) {
    // Setting the same text again, say on each frame, keeps the finished picture.
    if (text == text_) return;
    text_ = std::move(text);
    imageStale_ = true;
}

void TextMesh::SetFontSize(int size) {
    fontSize_ = std::max(size, 0);
    imageStale_ = true;
}

void TextMesh::SetAlignment(LineAlignment alignment) {
    alignment_ = alignment;
    imageStale_ = true;
}

void TextMesh::SetColor(Color color) {
    if (color == color_) return;
    color_ = color;
    imageStale_ = true;
}

void TextMesh::SetRichText(bool richText) {
    richText_ = richText;
    imageStale_ = true;
}

void TextMesh::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing;
    imageStale_ = true;
}

int TextMesh::rasterPixelSize() const {
    return std::clamp(effectiveFontSize() * kRasterStepsPerFontSize, kMinRasterPixels, kMaxRasterPixels);
}

// Font size 13 at character size 1 is 1.3 units per em over 52 pixels, or 0.025 units a pixel.
// Dividing by the clamped pixel size means the clamp changes the sharpness and not the size in the
// world.
float TextMesh::unitsPerPixel() const {
    const float emUnits = static_cast<float>(effectiveFontSize()) * characterSize_ * kUnitsPerEmAtSizeOne;
    return emUnits / static_cast<float>(rasterPixelSize());
}

std::shared_ptr<const Image> TextMesh::image() {
    if (imageStale_) {
        // Cleared before drawing, so a text that yields no picture is not tried again until a
        // setter marks it stale.
        imageStale_ = false;
        image_.reset();
        if (!text_.empty()) {
            TextStyle style;
            style.pixelSize = rasterPixelSize();
            style.color = color_;
            style.alignment = RowAlignment(alignment_);
            style.lineSpacing = lineSpacing_;
            style.richText = richText_;
            Image picture = TextRasterizer::Shared().RenderText(text_, style);
            if (!picture.empty()) image_ = std::make_shared<const Image>(std::move(picture));
        }
    }
    return image_;
}

Vector2 TextMesh::size() {
    const auto picture = image();
    if (!picture) return Vector2::zero();
    const float scale = unitsPerPixel();
    return {static_cast<float>(picture->width()) * scale, static_cast<float>(picture->height()) * scale};
}

// Draws the picture ahead of its first use if the allowance grants the estimated bytes. When
// refused, it stays stale and is drawn on the next call of image().
void TextMesh::PrepareNewContent(NewContentAllowance& allowance) {
    if (!imageStale_ || text_.empty() || characterSize_ == 0.0f) return;
    if (allowance.Take(TextRasterizer::Shared().EstimatedPictureBytes(text_, rasterPixelSize()))) (void)image();
}

void TextMesh::CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) {
    if (characterSize_ == 0.0f) return;
    const int layer = gameObject().layer();
    if (!camera.DrawsLayer(layer)) return;
    const auto picture = image();
    if (!picture) return;

    const Vector2 extent = size();
    // The anchor point lies at the local origin and y points up. With both fractions at 0.5, an
    // extent of 2 by 1 spans -1 to 1 across and 0.5 down to -0.5.
    const float left = -HorizontalFraction(anchor_) * extent.x;
    const float top = VerticalFractionFromTop(anchor_) * extent.y;
    const float right = left + extent.x;
    const float bottom = top - extent.y;
    const Transform& placement = transform();
    const QuadCorners corners{placement.TransformPoint({left, bottom, 0.0f}),
                              placement.TransformPoint({left, top, 0.0f}), placement.TransformPoint({right, top, 0.0f}),
                              placement.TransformPoint({right, bottom, 0.0f})};

    WorldDrawItem item;
    item.image = picture;
    item.layer = layer;
    item.sortingOrder = sortingOrder_;
    // White, because the picture already carries the text colour.
    AppendQuad(item, corners, kFullQuadUvs, Color::white());
    out.push_back(std::move(item));
}

}  // namespace engine
