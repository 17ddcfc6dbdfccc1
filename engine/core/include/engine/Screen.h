#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"

namespace engine {

// The size of the display the game draws into, in pixels. Headless runs see a
// portrait phone screen; the window back end sets the real size when it opens
// and whenever the window is resized.
class Screen {
public:
    static constexpr int kHeadlessWidth = 1080;
    static constexpr int kHeadlessHeight = 1920;

    [[nodiscard]] static int width() { return width_; }
    [[nodiscard]] static int height() { return height_; }
    // Dots per inch of the display; 0 when the device does not tell.
    [[nodiscard]] static float dpi() { return dpi_; }

    // The part of the screen the game draws into, in pixels from the bottom left:
    // the whole screen unless a frame was set for the current size. Cameras and
    // canvases lay themselves out in it; the bars beside it show frameSurround().
    [[nodiscard]] static Rect frame();
    [[nodiscard]] static Color frameSurround() { return surround_; }
    // Keeps the game inside `pixels` (cut to the screen) until the screen's size
    // changes; an empty rectangle gives the whole screen back.
    static void SetFrame(Rect pixels, Color surround);

    // A size below one pixel is refused (logged) and the old size kept. A new size drops the frame.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless screen (tests, a new run).
    static void Reset();

private:
    static inline int width_ = kHeadlessWidth;
    static inline int height_ = kHeadlessHeight;
    static inline float dpi_ = 0.0f;
    static inline Rect frame_{};  // empty: the whole screen
    static inline Color surround_ = Color::black();
};

}  // namespace engine
