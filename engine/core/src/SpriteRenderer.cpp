/*
 * Draws a picture as a flat quad centered on its object. The picture's pixel size and
 * pixelsPerUnit_ give the quad's size, the transform places it, and CollectDrawItems adds one item
 * to the camera's list. Without a picture, or on a layer the camera does not draw, nothing is
 * added.
 */
#include "engine/SpriteRenderer.h"

#include <string>
#include <utility>

#include "PictureAsset.h"
#include "WorldQuad.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {

void SpriteRenderer::SetSpritePath(std::string resourcePath) {
    sprite_ = resourcePath.empty() ? nullptr : LoadPictureAsset(resourcePath, "sprite renderer");
}

void SpriteRenderer::SetPixelsPerUnit(float pixels) {
    // The negated test refuses NaN as well as zero and negative values, since size() divides by
    // this number.
    if (!(pixels > 0.0f)) {
        Log::Warning("sprite renderer on " + name() + ": pixelsPerUnit " + std::to_string(pixels) +
                     " is not positive; kept " + std::to_string(pixelsPerUnit_));
        return;
    }
    pixelsPerUnit_ = pixels;
}

Vector2 SpriteRenderer::size() const {
    if (!sprite_ || sprite_->empty()) return Vector2::zero();
    return {static_cast<float>(sprite_->width()) / pixelsPerUnit_,
            static_cast<float>(sprite_->height()) / pixelsPerUnit_};
}

void SpriteRenderer::CollectDrawItems(const Camera& camera, std::vector<WorldDrawItem>& out) {
    if (!sprite_ || sprite_->empty()) return;
    const int layer = gameObject().layer();
    if (!camera.DrawsLayer(layer)) return;

    // A picture of 200 x 100 pixels at 100 pixels per unit is 2 x 1 units, so its local corners
    // lie at x -1 and 1, y -0.5 and 0.5.
    const Vector2 half = size() * 0.5f;
    const Transform& placement = transform();
    const QuadCorners corners{
        placement.TransformPoint({-half.x, -half.y, 0.0f}), placement.TransformPoint({-half.x, half.y, 0.0f}),
        placement.TransformPoint({half.x, half.y, 0.0f}), placement.TransformPoint({half.x, -half.y, 0.0f})};
    QuadUvs uvs = kFullQuadUvs;
    // Flipping mirrors the texture coordinates (0 becomes 1) and leaves the corners and their
    // order alone.
    for (Vector2& uv : uvs) {
        if (flipX_) uv.x = 1.0f - uv.x;
        if (flipY_) uv.y = 1.0f - uv.y;
    }

    WorldDrawItem item;
    item.image = sprite_;
    item.shaderName = shaderName_;
    item.layer = layer;
    item.sortingOrder = sortingOrder_;
    AppendQuad(item, corners, uvs, color_);
    out.push_back(std::move(item));
}

}  // namespace engine
