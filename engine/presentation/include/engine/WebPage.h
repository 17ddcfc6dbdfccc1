#pragma once

#include <functional>
#include <string>

namespace engine {

// The web page the browser build runs in (only there: the desktop has no page).
class WebPage {
public:
    // Hands the frames to the browser: it calls `frame` once per display frame
    // for as long as the page is open. Returns at once; whatever `frame` uses
    // must live on the heap, not in the caller's frame.
    static void RunFrames(std::function<void()> frame);
    // The page's error line shows `text` in place of the game (and the console logs it).
    static void ShowError(const std::string& text);
    // The game has started: the page hides its download bar and shows the canvas.
    static void ShowStarted();
};

}  // namespace engine
