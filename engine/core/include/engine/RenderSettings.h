#pragma once

#include "engine/Color.h"
#include "engine/Quaternion.h"

namespace engine {

// Lighting shared by every camera of the run.
class RenderSettings {
public:
    // Added to every lit surface, lights or not.
    [[nodiscard]] static Color ambientLight() { return ambientLight_; }
    static void SetAmbientLight(Color color) { ambientLight_ = color; }

    // A world with no enabled Light is lit as if by a white light of intensity 1
    // pointing this way, so that a scene built in code is never pitch dark.
    [[nodiscard]] static Quaternion defaultLightRotation() { return Quaternion::Euler({50.0f, -30.0f, 0.0f}); }

    // Back to the start-up settings (tests, a new run).
    static void Reset() { ambientLight_ = kDefaultAmbient; }

private:
    static constexpr Color kDefaultAmbient{0.35f, 0.35f, 0.38f, 1.0f};
    static inline Color ambientLight_ = kDefaultAmbient;
};

}  // namespace engine
