#pragma once

#include <memory>

#include "engine/Color.h"
#include "engine/Image.h"

namespace engine {

// The GPU side of a RenderTexture, made by the drawing back end in use.
class RenderTextureStorage {
public:
    virtual ~RenderTextureStorage() = default;
    // False once the back end that made it is gone (its GPU objects went with it).
    [[nodiscard]] virtual bool usable() const = 0;
    virtual void Clear(Color color) = 0;
    // Rows from the top.
    [[nodiscard]] virtual Image Read() const = 0;
};

// The drawing back end that makes render texture storage; at most one at a time
// (the OpenGL renderer while it lives). Main thread only.
class RenderTextureDevice {
public:
    virtual ~RenderTextureDevice() = default;
    [[nodiscard]] virtual std::unique_ptr<RenderTextureStorage> CreateStorage(int width, int height) = 0;

    [[nodiscard]] static RenderTextureDevice* Current() { return current_; }
    static void SetCurrent(RenderTextureDevice* device) { current_ = device; }

private:
    static inline RenderTextureDevice* current_ = nullptr;
};

}  // namespace engine
