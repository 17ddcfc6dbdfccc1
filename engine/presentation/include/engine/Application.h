#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Image.h"
#include "engine/RenderBackend.h"
#include "engine/WindowSettings.h"

namespace engine {

class World;

// The frame driver: owns the window (or none), runs the world's frames, draws
// each frame in the world's render phase, shows it and keeps the pace.
//
// With a window, window events become input and application events (focus,
// pause while minimised, quit), each frame lasts as long as it really took and
// the loop waits for Time::targetFrameRate() when it is above 0 (vertical sync
// is off). Headless (asked for, or no window could be opened) every frame is
// 1/60 s and follows the last at once; nothing is drawn.
class Application {
public:
    // Opens the window unless settings.headless. Where none can be opened (no
    // display, no OpenGL 3.3) the reason is logged and the application runs headless.
    // Opens the sound device too, unless the audio manager's is open already:
    // with a window the system's (AudioOutput::Automatic), headless SDL's dummy driver.
    explicit Application(World& world, const WindowSettings& settings = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    [[nodiscard]] bool hasWindow() const;
    // Why there is no window; empty when there is one or headless was asked for.
    [[nodiscard]] const std::string& windowError() const;
    [[nodiscard]] RenderBackend& renderer();
    [[nodiscard]] World& world();
    // The window is minimised: the world was told it is paused and runs no frames until restored.
    [[nodiscard]] bool paused() const;
    // How long the last frame worked: its world frame with the drawing, and
    // showing it; the wait for the target frame rate is left out.
    [[nodiscard]] double lastFrameWorkSeconds() const;

    // One frame. False once the world was asked to quit (the window was closed).
    bool Step();
    // One frame, and the picture it drew before it was shown; none headless.
    std::optional<Image> StepAndCapture();
    // Frames until the world is asked to quit, at most `maxFrames` when it is 0 or more,
    // with `afterEachFrame` (when given) called after each. The number of frames run.
    int Run(int maxFrames = -1, const std::function<void()>& afterEachFrame = {});

    // Closes the sound device and the rumble motor, so that the mixer's thread is not still running
    // while the program exits. SDL's video stays up: closing it unloads the GL
    // driver, whose state would then count as leaked. Once, at the end of the
    // program, after every application and world is gone.
    static void ReleasePlatform();

private:
    struct State;
    bool RunOneFrame(bool capture, std::optional<Image>* picture);

    std::shared_ptr<State> state_;  // the render hook watches it: the world may outlive the application
};

}  // namespace engine
