#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/DrawsInTheWorld.h"
#include "engine/Vector3.h"

namespace engine {

// A directional light shining along its object's forward axis. The "Standard"
// shader lights surfaces with the brightest enabled light of the world plus the
// ambient light (RenderSettings).
class Light final : public ComponentT<Light>, public DrawsInTheWorld {
public:
    [[nodiscard]] Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    [[nodiscard]] float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
    // The direction the light travels, in world space.
    [[nodiscard]] Vector3 direction() const;

private:
    Color color_ = Color::white();
    float intensity_ = 1.0f;
};

}  // namespace engine
