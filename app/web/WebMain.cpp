// The program of the web build: the page passes the command line (the content
// and save folders, and a demo asked for in the page's address), the browser
// drives the frames.
#include <iostream>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/web/WebGame.h"
#include "engine/Log.h"
#include "engine/WebPage.h"

namespace {

// The page's one game, kept until the page closes.
WebGame* game = nullptr;

}  // namespace

// The page reads where the game stands (the browser test does).
extern "C" const char* giftcarver_summary() {
    static std::string line;
    line = game != nullptr ? game->Summary() : "starting";
    return line.c_str();
}

extern "C" const char* giftcarver_frame_times() {
    static std::string line;
    line = game != nullptr ? game->FrameTimes() : "";
    return line.c_str();
}

int main(int argc, char** argv) {
    std::string error;
    auto options = AppOptions::Parse(argc, argv, error);
    if (!options || !options->command.empty()) {
        engine::WebPage::ShowError("giftcarver: " + (options ? "the page runs only the game" : error));
        return 2;
    }
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    game = new WebGame(std::move(*options));
    engine::WebPage::RunFrames([] { game->Frame(); });
    return 0;
}
