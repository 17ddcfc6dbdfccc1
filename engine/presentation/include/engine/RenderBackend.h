#pragma once

#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/RenderStats.h"

namespace engine {

class World;

// Draws a world: every enabled camera in depth order, then the UI layers over them.
// The OpenGL back end draws into the window; the null back end (no display, or
// a headless run) draws nothing and leaves the frames to run unchanged.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // False for the null back end.
    [[nodiscard]] virtual bool drawsPixels() const = 0;
    virtual void Render(World& world) = 0;
    // The frame drawn last and not yet shown (between Render and the swap), rows
    // from the top; none when the back end draws nothing.
    [[nodiscard]] virtual std::optional<Image> ReadScreen() = 0;
    [[nodiscard]] virtual const RenderStats& stats() const = 0;
    // Whether the next Render may leave the screen as it is, when the frame would draw
    // exactly what the last frame drew; false for a frame that is read back or after the
    // window's picture was lost. After Render, whether it did so: the frame need not be shown.
    virtual void SetMayKeepScreen(bool /*mayKeep*/) {}
    [[nodiscard]] virtual bool keptScreen() const { return false; }
    // From now on, times each pass of every frame (shadows, cameras into textures, cameras
    // onto the screen, UI); the means so far as one line, empty where nothing is timed.
    virtual void EnablePassTiming() {}
    [[nodiscard]] virtual std::string PassTimesLine() const { return {}; }
};

}  // namespace engine
