#pragma once

#include <string>

namespace engine {

// How the application opens its window.
struct WindowSettings {
    // Window size in screen points; the drawable size in pixels becomes Screen's size.
    int width = 540;
    int height = 960;
    std::string title = "Gift Carver";
    bool resizable = true;
    // Run without a window even where a display exists: the null back end.
    bool headless = false;
    // Hook the world's input into its frames (Input::Attach). Turn it off when
    // the world's input is attached elsewhere already: attached twice, every
    // frame would read its input twice.
    bool attachInput = true;
    // Every frame is 1/60 s of game time however long it really took, as headless:
    // a recorded play then replays frame for frame.
    bool fixedStep = false;
};

}  // namespace engine
