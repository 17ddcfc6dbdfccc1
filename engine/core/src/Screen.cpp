#include "engine/Screen.h"

#include <string>

#include "engine/Log.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    if (width < 1 || height < 1) {
        // A minimised window reports 0 x 0; every aspect ratio would divide by it.
        Log::Warning("Screen::SetSize: ignored size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

void Screen::SetDpi(float dpi) { dpi_ = dpi > 0.0f ? dpi : 0.0f; }

void Screen::Reset() {
    width_ = kHeadlessWidth;
    height_ = kHeadlessHeight;
    dpi_ = 0.0f;
}

}  // namespace engine
