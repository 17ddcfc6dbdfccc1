#pragma once

#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine::ui {

// How a canvas turns screen pixels into its own units (on the canvas's object).
class CanvasScaler final : public ComponentT<CanvasScaler> {
public:
    enum class ScaleMode {
        ConstantPixelSize = 0,    // one canvas unit is scaleFactor pixels
        ScaleWithScreenSize = 1,  // the UI is laid out for referenceResolution and scaled to the screen
    };

    [[nodiscard]] ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode) { mode_ = mode; }
    [[nodiscard]] Vector2 referenceResolution() const { return referenceResolution_; }
    // A size below one pixel is refused (logged).
    void SetReferenceResolution(Vector2 resolution);
    // 0 follows the screen's width, 1 its height, in between a blend of the two (geometric).
    [[nodiscard]] float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize.
    [[nodiscard]] float constantScaleFactor() const { return constantScaleFactor_; }
    void SetConstantScaleFactor(float factor);

    // Screen pixels per canvas unit on a screen of that size.
    [[nodiscard]] float ScaleFactorFor(Vector2 screenSize) const;
    // The same for the current screen's frame.
    [[nodiscard]] float scaleFactor() const;

private:
    ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float constantScaleFactor_ = 1.0f;
};

}  // namespace engine::ui
