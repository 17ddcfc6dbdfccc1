#pragma once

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

    // A size below one pixel is refused (logged) and the old size kept.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    // Back to the headless screen (tests, a new run).
    static void Reset();

private:
    static inline int width_ = kHeadlessWidth;
    static inline int height_ = kHeadlessHeight;
    static inline float dpi_ = 0.0f;
};

}  // namespace engine
