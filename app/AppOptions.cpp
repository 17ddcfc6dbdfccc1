#include "app/AppOptions.h"

#include <charconv>
#include <set>
#include <string_view>

namespace {

// The scripted plays --demo knows.
constexpr std::string_view kRoadDemo = "road";

// A whole number of at least 1, nothing else.
std::optional<int> PositiveCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// "WIDTHxHEIGHT", each side a whole number from kMinWindowSide to kMaxWindowSide.
std::optional<AppOptions::WindowSize> WindowSizeOf(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = PositiveCount(text.substr(0, cross));
    const std::optional<int> height = PositiveCount(text.substr(cross + 1));
    const auto fits = [](const std::optional<int>& side) {
        return side && *side >= AppOptions::kMinWindowSide && *side <= AppOptions::kMaxWindowSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return AppOptions::WindowSize{*width, *height};
}

}  // namespace

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    static const std::set<std::string> commands = {"check-content", "economy", "money-text", "level-costs",
                                                   "finger-path"};
    AppOptions options;
    options.programPath = argc > 0 ? argv[0] : "giftcarver";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--content" || argument == "--data-dir") {
            // An empty folder would quietly be the current one.
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                error = argument + " needs a folder (not an empty path)";
                return std::nullopt;
            }
            (argument == "--content" ? options.contentDir : options.dataDir) = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frames") {
            options.frames = i + 1 < argc ? PositiveCount(argv[++i]) : std::nullopt;
            if (!options.frames) {
                error = "--frames needs a whole number of frames, at least 1";
                return std::nullopt;
            }
        } else if (argument == "--window") {
            options.window = i + 1 < argc ? WindowSizeOf(argv[++i]) : std::nullopt;
            if (!options.window) {
                error = "--window needs a size WIDTHxHEIGHT, each side from " + std::to_string(kMinWindowSide) +
                        " to " + std::to_string(kMaxWindowSide) + " (e.g. 800x600)";
                return std::nullopt;
            }
        } else if (argument == "--screenshot") {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            options.screenshot = argv[++i];
        } else if (argument == "--demo") {
            if (i + 1 >= argc || argv[i + 1] != kRoadDemo) {
                error = "--demo needs the name of a demo: road";
                return std::nullopt;
            }
            options.demo = argv[++i];
        } else if (argument == "--gifts") {
            options.gifts = i + 1 < argc ? PositiveCount(argv[++i]) : std::nullopt;
            if (!options.gifts) {
                error = "--gifts needs a whole number of gifts, at least 1";
                return std::nullopt;
            }
        } else if (options.command.empty() && options.arguments.empty() && commands.count(argument) != 0) {
            options.command = argument;
        } else if (options.command.empty() && argument.rfind("--", 0) != 0) {
            error = "unknown command \"" + argument + "\"";
            return std::nullopt;
        } else {
            options.arguments.push_back(argument);
        }
    }
    const bool gameOptions =
        options.headless || options.frames || options.screenshot || options.demo || options.gifts || options.window;
    if (gameOptions && !options.command.empty()) {
        error = "--headless, --frames, --window, --screenshot, --demo and --gifts are for the game, not for \"" +
                options.command + "\"";
        return std::nullopt;
    }
    if (options.gifts && !options.demo) {
        error = "--gifts is the length of a demo: use it with --demo road";
        return std::nullopt;
    }
    if (options.headless && options.window) {
        error = "--window sizes the window; it cannot be --headless";
        return std::nullopt;
    }
    if (options.headless && options.screenshot) {
        error = "--screenshot draws in a window; it cannot be --headless";
        return std::nullopt;
    }
    return options;
}

std::string AppOptions::Usage() {
    return "usage: giftcarver [--content DIR] [--data-dir DIR] [--headless] [--frames N] [--window WxH]\n"
           "                  [--screenshot FILE]\n"
           "       giftcarver [--content DIR] [--data-dir DIR] [--headless] --demo road [--gifts N]\n"
           "       giftcarver [--content DIR] [--data-dir DIR] COMMAND ...\n"
           "\n"
           "Without a command: play the game in a window until it is closed (where there is\n"
           "no display, 600 frames headless), then print a one-line summary.\n"
           "  --headless         run without a window and draw nothing (600 frames unless --frames)\n"
           "  --frames N         stop after N frames\n"
           "  --window WxH       open the window WIDTH x HEIGHT points large (default 540x960);\n"
           "                     any shape: the game keeps its portrait frame whole\n"
           "  --screenshot FILE  render N frames (--frames, default 240) in a window and write\n"
           "                     the last one to FILE as a PNG\n"
           "  --demo road        a scripted player taps the cut button, cuts the model, puts the\n"
           "                     gift on a booth and prints one line per gift, then stops\n"
           "  --gifts N          gifts the demo plays in a row (default 1); with --screenshot the\n"
           "                     demo plays until the picture is taken\n"
           "\n"
           "commands:\n"
           "  check-content [DIR]             validate the tables (default: the game's content folder)\n"
           "  economy [--levels N] [--settings FILE]\n"
           "                                  CSV of upgrade costs and effects for levels 1..N\n"
           "                                  (N from 1 to 1000, default 20)\n"
           "  money-text [--groups K] VALUE...  money text of each decimal value (10^N allowed)\n"
           "  finger-path FILE [--spacing S] [--resolution R]\n"
           "                                  the path of a finger-path file sampled S apart\n"
           "                                  (default 0.1), one point \"x y\" a line\n"
           "  level-costs --out FILE [--growth G0,...,G9]\n"
           "                                  write the level-cost table (from the shipped one, or\n"
           "                                  seeded with one growth factor per row)\n"
           "\n"
           "options:\n"
           "  --content DIR   the content folder (default: content/ next to the program)\n"
           "  --data-dir DIR  where the progress is saved (default: $XDG_DATA_HOME/giftcarver);\n"
           "                  one game at a time uses a data folder\n"
           "\n"
           "exit status: 0 done, 1 failed (also when the progress could not be saved), 2 usage error\n";
}
