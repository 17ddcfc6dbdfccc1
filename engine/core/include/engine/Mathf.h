/*
 * Stateless float helpers for clamping, interpolation, tolerant comparison, angles and rounding;
 * LerpAngle builds on DeltaAngle, which builds on Repeat360.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// Scalar helpers in single precision, as game code uses them.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1e-6f;

    // `low` must not exceed `high`, or std::clamp is undefined.
    [[nodiscard]] static float Clamp(float value, float low, float high) { return std::clamp(value, low, high); }
    [[nodiscard]] static float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }
    [[nodiscard]] static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    [[nodiscard]] static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Also works with a > b: (10, 0, 7.5) gives -2.5 / -10 = 0.25. Equal ends give 0 instead of
    // dividing by zero.
    [[nodiscard]] static float InverseLerp(float a, float b, float value) {
        return a == b ? 0.0f : Clamp01((value - a) / (b - a));
    }
    // The tolerance grows with the larger magnitude (about 0.001 at 1000) but stays at least 8e-6,
    // so values near zero can match.
    [[nodiscard]] static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
    }
    // The angle wrapped into [0, 360).
    [[nodiscard]] static float Repeat360(float degrees) {
        float wrapped = std::fmod(degrees, 360.0f);
        if (wrapped < 0.0f) wrapped += 360.0f;
        // A tiny negative input such as -1e-9 rounds to exactly 360 in the addition above.
        return wrapped >= 360.0f ? 0.0f : wrapped;
    }
    // Shortest signed difference from `current` to `target`, in (-180, 180].
    [[nodiscard]] static float DeltaAngle(float current, float target) {
        // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20.
        float delta = Repeat360(target - current);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    // The result is not wrapped: halfway from 350 to 10 is 360.
    [[nodiscard]] static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    [[nodiscard]] static int CeilToInt(float value) { return static_cast<int>(std::ceil(value)); }
    [[nodiscard]] static int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    [[nodiscard]] static int RoundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }
};

}  // namespace engine
