#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Image.h"

namespace engine {

class RenderTextureStorage;

// A colour and depth target of a fixed size that a camera draws into instead
// of the screen (CameraTarget), for effects such as a projected shadow.
//
// The drawing back end gives it GPU storage the first time it is drawn into or
// cleared; with the null back end it stays empty and reads back transparent.
class RenderTexture {
public:
    // Sizes below one pixel are a programmer error.
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

    // Fills the colour with `color` and resets the depth.
    void Clear(Color color);
    // The colour contents, rows from the top (as Image keeps them).
    [[nodiscard]] Image ReadPixels() const;

    // For the drawing back end: the GPU storage of the back end in use, made
    // when there is none yet (or the one there is belongs to a back end that is
    // gone); none with the null back end.
    [[nodiscard]] RenderTextureStorage* GpuStorage() const;

private:
    int width_;
    int height_;
    mutable std::unique_ptr<RenderTextureStorage> storage_;
};

}  // namespace engine
