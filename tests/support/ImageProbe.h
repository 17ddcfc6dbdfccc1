#pragma once

#include <functional>

#include "engine/Color.h"
#include "engine/Image.h"

namespace testsupport {

// Questions about the pixels of a picture (rows from the top).
struct ImageProbe {
    const engine::Image& image;

    // Pixels drawn (alpha above half) in columns [x0, x1) and rows [y0, y1).
    [[nodiscard]] int CountInked(int x0, int x1, int y0, int y1,
                                 const std::function<bool(engine::Color)>& also = {}) const {
        int count = 0;
        for (int y = y0; y < y1 && y < image.height(); ++y) {
            for (int x = x0; x < x1 && x < image.width(); ++x) {
                const engine::Color c = image.GetPixel(x, y);
                if (c.a > 0.5f && (!also || also(c))) ++count;
            }
        }
        return count;
    }
    [[nodiscard]] int CountInked(const std::function<bool(engine::Color)>& also = {}) const {
        return CountInked(0, image.width(), 0, image.height(), also);
    }
    // The leftmost and rightmost inked columns of rows [y0, y1); -1 when none.
    [[nodiscard]] int LeftmostInk(int y0, int y1) const { return EdgeInk(y0, y1, true); }
    [[nodiscard]] int RightmostInk(int y0, int y1) const { return EdgeInk(y0, y1, false); }

    [[nodiscard]] static bool Reddish(engine::Color c) { return c.r > 0.8f && c.g < 0.25f && c.b < 0.25f; }
    [[nodiscard]] static bool Greenish(engine::Color c) { return c.g > 0.8f && c.r < 0.25f && c.b < 0.25f; }
    [[nodiscard]] static bool Whitish(engine::Color c) { return c.r > 0.8f && c.g > 0.8f && c.b > 0.8f; }

private:
    [[nodiscard]] int EdgeInk(int y0, int y1, bool left) const {
        int edge = -1;
        for (int y = y0; y < y1 && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.GetPixel(x, y).a <= 0.5f) continue;
                if (edge < 0 || (left ? x < edge : x > edge)) edge = x;
            }
        }
        return edge;
    }
};

}  // namespace testsupport
