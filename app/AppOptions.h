#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The giftcarver command line: a subcommand with its own arguments, and the
// options every subcommand shares.
struct AppOptions {
    struct WindowSize {
        int width = 0;
        int height = 0;
    };
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 8192;

    std::string command;                              // empty for the main job
    std::vector<std::string> arguments;               // what follows the subcommand, shared options removed
    std::optional<std::filesystem::path> contentDir;  // --content DIR
    std::optional<std::filesystem::path> dataDir;     // --data-dir DIR
    std::filesystem::path programPath;
    bool help = false;
    // The game itself (no command):
    bool headless = false;                            // --headless: no window, nothing drawn
    std::optional<int> frames;                        // --frames N: stop after N frames
    std::optional<WindowSize> window;                 // --window WxH: the window's size
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE: the last frame as a PNG
    std::optional<std::string> demo;                  // --demo road|first-play: a scripted player plays
    std::optional<int> gifts;                         // --gifts N: gifts the demo plays (default 1)
    bool devKeys = false;                             // --dev-keys: the designers' keys work
    std::optional<std::uint64_t> seed;                // --seed S: the game's random seed
    std::optional<std::filesystem::path> record;      // --record FILE: the play is recorded
    std::optional<std::filesystem::path> replay;      // --replay FILE: a recorded play is played back
    bool frameStats = false;                          // --frame-stats: median, p99 and slow frames at exit
    std::optional<std::filesystem::path> sdkConfig;   // --sdk-config FILE: the desktop SDK's settings
    bool verbose = false;                             // --verbose: every log line on the terminal

    // Parses argv; gives none and fills `error` on a malformed line.
    [[nodiscard]] static std::optional<AppOptions> Parse(int argc, char** argv, std::string& error);
    [[nodiscard]] static std::string Usage();
};
