#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/RenderTexture.h"

namespace engine {

// Sends the Camera on the same object to a render texture instead of the
// screen. The camera's rect then divides the texture, and its aspect is the
// texture's. Without a texture (or disabled) the camera draws to the screen.
class CameraTarget final : public ComponentT<CameraTarget> {
public:
    CameraTarget() = default;
    explicit CameraTarget(std::shared_ptr<RenderTexture> texture) : texture_(std::move(texture)) {}

    [[nodiscard]] const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { texture_ = std::move(texture); }

private:
    std::shared_ptr<RenderTexture> texture_;
};

}  // namespace engine
