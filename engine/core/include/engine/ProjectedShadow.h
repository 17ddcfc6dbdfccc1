#pragma once

#include <cstdint>
#include <memory>

#include "engine/Component.h"
#include "engine/DrawsInTheWorld.h"
#include "engine/LifeToken.h"
#include "engine/RenderTexture.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class Transform;

// A soft dark shadow, seen from straight above, of the objects under a target
// (the target and its descendants on the layers of layerMask), laid on a flat
// quad. The quad lies in the horizontal plane through this object's position,
// `size` wide (x) and deep (z); the shadow shows what stands above the area
// `captureOffset` away from the quad's centre, up to `captureHeight` above it.
//
// Each frame the drawing back end renders the caught objects into the shadow's
// render texture (orthographic, looking down) as a silhouette and draws it,
// blurred, darkening the quad, for every camera that draws this object's
// layer (blended, after the opaque objects; put the object a hair above the
// surface it darkens so that the two do not fight over the same depth).
// Without a target it draws nothing. With the null back end it draws nothing
// and only keeps its state.
class ProjectedShadow final : public ComponentT<ProjectedShadow>, public DrawsInTheWorld {
public:
    ProjectedShadow() = default;
    // A copy keeps the settings and the target; it makes its own texture.
    ProjectedShadow(const ProjectedShadow& other);

    // Makes the render texture anew (at the current resolution); the old one is dropped.
    void RecreateTexture();
    // None clears the target: no shadow is drawn until a target is set again.
    void SetTarget(Transform* target);
    // None when no target is set or the target was destroyed.
    [[nodiscard]] Transform* target() const;

    // Width (x) and depth (z) of the quad and of the caught area, in world units.
    [[nodiscard]] Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    // Pixels along the longer side of the render texture (at least 8); the texture is made anew.
    [[nodiscard]] int resolution() const { return resolution_; }
    void SetResolution(int pixels);
    // Darkness where the silhouette is full, 0..1.
    [[nodiscard]] float opacity() const { return opacity_; }
    void SetOpacity(float opacity);
    // Blur radius of the silhouette's edge, in texels of the render texture (0: hard edge).
    [[nodiscard]] float softness() const { return softness_; }
    void SetSoftness(float texels);
    // Layers whose objects cast (bit n: layer n); layer 9 by default.
    [[nodiscard]] std::uint32_t layerMask() const { return layerMask_; }
    void SetLayerMask(std::uint32_t mask) { layerMask_ = mask; }
    // From the quad's centre to the centre of the caught area, in world units.
    [[nodiscard]] Vector3 captureOffset() const { return captureOffset_; }
    void SetCaptureOffset(Vector3 offset) { captureOffset_ = offset; }
    // How far above the quad (plus captureOffset.y) objects are caught, in world units.
    [[nodiscard]] float captureHeight() const { return captureHeight_; }
    void SetCaptureHeight(float height);

    // The current render texture; made on first use, again by RecreateTexture
    // and by a change of size or resolution.
    [[nodiscard]] const std::shared_ptr<RenderTexture>& texture();
    // Times the texture was made (for tests and diagnostics).
    [[nodiscard]] int textureGeneration() const { return textureGeneration_; }
    // Texture width and height in pixels for the current size and resolution.
    [[nodiscard]] int textureWidth() const;
    [[nodiscard]] int textureHeight() const;

private:
    Vector2 size_{4.0f, 2.0f};
    int resolution_ = 256;
    float opacity_ = 0.45f;
    float softness_ = 3.0f;
    std::uint32_t layerMask_ = 1u << 9;
    Vector3 captureOffset_{0.0f, 0.0f, 0.0f};
    float captureHeight_ = 8.0f;

    WeakRef<Component> target_;
    std::shared_ptr<RenderTexture> texture_;
    int textureGeneration_ = 0;
};

}  // namespace engine
