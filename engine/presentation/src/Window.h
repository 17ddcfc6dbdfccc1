#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Vector2.h"
#include "engine/WindowSettings.h"

namespace engine {

// The SDL window with an OpenGL surface. Its events become input events
// (pointer with y from the bottom, keys), application events (focus, pause
// while minimised, quit) and the Screen's size. Main thread only.
class Window {
public:
    // None, with the reason in `error`, when there is no display to open it on.
    [[nodiscard]] static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] SDL_Window* handle() const { return window_; }

    // Hands every pending event on.
    void PollEvents();
    // Sleeps until an event arrives or `milliseconds` pass, then hands the events on.
    void WaitForEvents(int milliseconds);
    void Present();
    // Sets the Screen to the drawable size (pixels), unless the window has no area.
    void UpdateScreenSize();

    [[nodiscard]] bool minimised() const { return minimised_; }
    // Whether the window came back from being minimised since the last call.
    [[nodiscard]] bool TakeRestored();
    // The system showed the window's picture anew (uncovered, resized, restored) since the last call.
    [[nodiscard]] bool TakeExposed();

private:
    // SDL's video stays up once it started: closing it unloads the GL driver,
    // and every reload for another window would cost time and leak the driver's state.
    static inline bool videoStarted_ = false;

    explicit Window(SDL_Window* window) : window_(window) {}

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetMinimised(bool minimised);
    [[nodiscard]] Vector2 PointerPixels(int x, int y) const;

    SDL_Window* window_;
    bool minimised_ = false;
    bool restored_ = false;
    bool exposed_ = true;  // nothing is shown before the first frame
};

}  // namespace engine
