/*
 * Renders a world in a real window for a given number of frames and saves the last one as a PNG.
 * Requests that cannot work are turned down before a window is opened. Each failure writes one
 * message to the error stream and returns 1; success returns 0.
 */
#include "engine/Screenshot.h"

#include "engine/Application.h"

namespace engine {

int RunScreenshot(World& world, const std::filesystem::path& out, int frames, const WindowSettings& settings,
                  std::ostream& errors) {
    if (frames < 1) {
        errors << "screenshot: at least one frame must be rendered (asked for " << frames << ")\n";
        return 1;
    }
    if (settings.headless) {
        errors << "screenshot: a headless run draws nothing to take a picture of\n";
        return 1;
    }
    Application application(world, settings);
    if (!application.hasWindow()) {
        errors << "screenshot: no window can be opened: " << application.windowError()
               << " (run under a display, e.g. xvfb-run -a)\n";
        return 1;
    }
    // Starts at 1 because the capture below renders the last frame: 3 frames are two plain steps
    // and one captured.
    for (int frame = 1; frame < frames; ++frame) application.Step();
    const std::optional<Image> picture = application.StepAndCapture();
    if (!picture) {
        errors << "screenshot: the frame could not be read back\n";
        return 1;
    }
    if (!picture->SavePng(out)) {
        errors << "screenshot: cannot write \"" << out.string() << "\"\n";
        return 1;
    }
    return 0;
}

}  // namespace engine
