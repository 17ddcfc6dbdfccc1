#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// The main job: the game itself. Starts with the loading scene and plays in a
// window until the window is closed; runs headless where no window can be
// opened or --headless asks for it, and renders a screenshot with --screenshot.
// Ends with the one-line summary on `out`.
class GameCommand {
public:
    // Frames of a headless run when --frames does not say.
    static constexpr int kHeadlessFrames = 600;
    // Frames rendered before a screenshot when --frames does not say: the
    // loading bar takes about 100, then the main scene settles.
    static constexpr int kScreenshotFrames = 240;

    static int Run(const AppOptions& requested, std::ostream& out, std::ostream& err);
};
