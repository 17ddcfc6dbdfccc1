/*
 * Holds the screen's size, its dpi and a frame inside it with a surrounding color. An empty frame_
 * stands for the whole screen, which frame() then works out from the current size.
 */
#include "engine/Screen.h"

#include <algorithm>
#include <string>

#include "engine/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        // A minimised window reports 0 x 0; every aspect ratio would divide by it.
        Log::Warning("Screen::SetSize: ignored size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    // The frame was clamped to the old size, so a new size drops it; setting the same size keeps
    // it.
    if (width != width_ || height != height_) frame_ = {};
    width_ = width;
    height_ = height;
}

Rect Screen::frame() {
    if (frame_.width <= 0.0f || frame_.height <= 0.0f) {
        return {0.0f, 0.0f, static_cast<float>(width_), static_cast<float>(height_)};
    }
    return frame_;
}

void Screen::SetFrame(Rect pixels, Color surround) {
    const float x0 = std::clamp(pixels.x, 0.0f, static_cast<float>(width_));
    const float y0 = std::clamp(pixels.y, 0.0f, static_cast<float>(height_));
    const float x1 = std::clamp(pixels.x + pixels.width, 0.0f, static_cast<float>(width_));
    const float y1 = std::clamp(pixels.y + pixels.height, 0.0f, static_cast<float>(height_));
    // On a screen 800 wide, x -100 with width 300 becomes 0 to 200. A rectangle wholly outside
    // leaves no area and so selects the whole screen.
    frame_ = x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
    surround_ = surround;
}

void Screen::SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 0.0f; }

void Screen::Reset() {
    width_ = kHeadlessWidth;
    height_ = kHeadlessHeight;
    dpi_ = 0.0f;
    frame_ = {};
    surround_ = Color::black();
}

}  // namespace engine
