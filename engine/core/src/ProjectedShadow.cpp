/*
 * Holds the settings of a projected shadow and the render texture sized from them. The texture is
 * made at the first call of texture(); from then on a changed size or resolution replaces it at
 * once and raises textureGeneration_, so that a holder of the earlier pointer can tell it is out
 * of date. The other setters leave the texture alone.
 */
#include "engine/ProjectedShadow.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Transform.h"

namespace engine {
namespace {

constexpr int kSmallestResolution = 8;
constexpr int kLargestResolution = 2048;

}  // namespace

// texture_ is left out, so the copy does not share the source's texture, while target_ still
// refers to the same Transform.
ProjectedShadow::ProjectedShadow(const ProjectedShadow& other)
    : ComponentT(other),
      size_(other.size_),
      resolution_(other.resolution_),
      opacity_(other.opacity_),
      softness_(other.softness_),
      layerMask_(other.layerMask_),
      captureOffset_(other.captureOffset_),
      captureHeight_(other.captureHeight_),
      target_(other.target_) {}

void ProjectedShadow::RecreateTexture() {
    texture_ = std::make_shared<RenderTexture>(textureWidth(), textureHeight());
    ++textureGeneration_;
}

void ProjectedShadow::SetTarget(Transform* target) {
    target_ = target != nullptr ? target->Weak() : WeakRef<Component>{};
}

Transform* ProjectedShadow::target() const { return static_cast<Transform*>(target_.get()); }

void ProjectedShadow::SetSize(Vector2 size) {
    // Written as a negated test so that NaN, for which > is false, is refused along with zero and
    // negative sizes.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        Log::Error("ProjectedShadow: a size of " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " has no area; the size stays " + std::to_string(size_.x) + " x " + std::to_string(size_.y));
        return;
    }
    if (size.x == size_.x && size.y == size_.y) return;
    size_ = size;
    if (texture_) RecreateTexture();
}

void ProjectedShadow::SetResolution(int pixels) {
    const int clamped = std::clamp(pixels, kSmallestResolution, kLargestResolution);
    if (clamped == resolution_) return;
    resolution_ = clamped;
    if (texture_) RecreateTexture();
}

void ProjectedShadow::SetOpacity(float opacity) { opacity_ = std::clamp(opacity, 0.0f, 1.0f); }

void ProjectedShadow::SetSoftness(float texels) { softness_ = std::max(texels, 0.0f); }

void ProjectedShadow::SetCaptureHeight(float height) { captureHeight_ = std::max(height, 0.01f); }

const std::shared_ptr<RenderTexture>& ProjectedShadow::texture() {
    if (!texture_) RecreateTexture();
    return texture_;
}

// The longer side gets the full resolution and the shorter one its share: a size of 2 x 4 at 256
// gives 256 * 2 / 4 = 128 wide and 256 high. A very thin shape can round to 0, so the result is
// raised to 1, the least that RenderTexture accepts.
int ProjectedShadow::textureWidth() const {
    if (size_.x >= size_.y) return resolution_;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(resolution_) * size_.x / size_.y)));
}

int ProjectedShadow::textureHeight() const {
    if (size_.y >= size_.x) return resolution_;
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(resolution_) * size_.y / size_.x)));
}

}  // namespace engine
