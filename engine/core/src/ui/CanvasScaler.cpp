/*
 * Works out how many pixels one canvas unit covers, either as a constant or as a blend of the
 * screen's width and height ratios to a reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine::ui {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // ScaleFactorFor divides by both sides, so neither may be zero or negative.
    if (resolution.x < 1.0f || resolution.y < 1.0f) {
        Log::Warning("canvas scaler: a reference resolution of " + std::to_string(resolution.x) + " x " +
                     std::to_string(resolution.y) + " is refused; it stays " + std::to_string(referenceResolution_.x) +
                     " x " + std::to_string(referenceResolution_.y));
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) { match_ = std::clamp(match, 0.0f, 1.0f); }

void CanvasScaler::SetConstantScaleFactor(float factor) {
    // The negated comparison refuses NaN as well as zero and negative factors.
    if (!(factor > 0.0f)) {
        Log::Warning("canvas scaler: a scale factor of " + std::to_string(factor) + " is refused");
        return;
    }
    constantScaleFactor_ = factor;
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantScaleFactor_;
    if (screenSize.x < 1.0f || screenSize.y < 1.0f) return 1.0f;
    // Blending the logarithms keeps a half-way match fair: a screen twice as wide
    // and half as tall as the reference scales by 1, not by 1.25.
    const float widthLog = std::log2(screenSize.x / referenceResolution_.x);
    const float heightLog = std::log2(screenSize.y / referenceResolution_.y);
    // With a reference of 800 x 600 and a screen of 1600 x 600 the logarithms are 1 and 0: a match
    // of 0 gives 2, a match of 1 gives 1, and 0.5 gives about 1.41.
    return std::exp2(widthLog + (heightLog - widthLog) * match_);
}

float CanvasScaler::scaleFactor() const {
    const Rect frame = Screen::frame();
    return ScaleFactorFor({frame.width, frame.height});
}

}  // namespace engine::ui
