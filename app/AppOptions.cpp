/*
 * Turns the words of the command line into one checked AppOptions, or into a one-line reason why
 * they are refused, and holds the help text. Parse walks argv once from left to right, with the
 * small text readers above it giving none for a malformed value, and afterwards refuses options
 * that do not go together. Finding a subcommand changes how later words are read: options shared
 * by all jobs are still picked out, while words Parse has no use for are kept in order in
 * `arguments` for the subcommand to read itself.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <set>
#include <string_view>

namespace {

// The scripted plays --demo knows.
constexpr std::string_view kRoadDemo = "road";
// Both demo names are written out again in the --demo error text of Parse and in Usage, so a new
// or renamed demo has to be changed there as well.
constexpr std::string_view kFirstPlayDemo = "first-play";

// A whole number of at least 1, nothing else.
std::optional<int> PositiveCount(std::string_view text) {
    // from_chars skips no blanks and takes no plus sign, so " 5" and "+5" give none. "12x" stops
    // at the x, which leaves `end` short of the text's end, and a number too large for int comes
    // back as an error. A minus sign is read, so "-3" gets as far as the test against 1 and fails
    // there, as "0" does.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

// "WIDTHxHEIGHT", each side a whole number from kMinWindowSide to kMaxWindowSide.
std::optional<AppOptions::WindowSize> WindowSizeOf(std::string_view text) {
    // Splits at the first small x: "800x600" gives 800 and 600. In "800x600x2" the height text is
    // "600x2", which PositiveCount refuses, and "x600" fails on its empty width. A capital X is
    // not a separator.
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = PositiveCount(text.substr(0, cross));
    const std::optional<int> height = PositiveCount(text.substr(cross + 1));
    // Tests that there is a number before reading it, so a side that did not parse counts as one
    // that does not fit.
    const auto fits = [](const std::optional<int>& side) {
        return side && *side >= AppOptions::kMinWindowSide && *side <= AppOptions::kMaxWindowSide;
    };
    if (!fits(width) || !fits(height)) return std::nullopt;
    return AppOptions::WindowSize{*width, *height};
}

// A whole number from 0 to 2^64 - 1.
std::optional<std::uint64_t> Seed(std::string_view text) {
    // The type is unsigned, so from_chars takes no minus sign and "-1" gives none instead of
    // wrapping round to a huge seed. 18446744073709551616, one past the largest value, is reported
    // as out of range.
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

// Stops at the first problem and writes `error` only then; after a good line `error` still holds
// whatever the caller had in it. An option given twice keeps its last value: "--frames 5 --frames
// 9" means 9.
std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    // A subcommand has to be listed here to be recognised; any other plain word in its place is
    // answered with "unknown command".
    static const std::set<std::string> commands = {"check-content", "economy", "money-text", "level-costs",
                                                   "simulate",      "save",    "finger-path"};
    AppOptions options;
    // argc can be 0, and then argv[0] is a null pointer that must not be made into a path.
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
        } else if (argument == "--sdk-config") {
            // The range test comes first, so argv[i + 1] is read only when there is such a word.
            // The word is then taken as the value whatever it looks like, even when it starts with
            // "--".
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                error = "--sdk-config needs a file";
                return std::nullopt;
            }
            options.sdkConfig = argv[++i];
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (argument == "--help" || argument == "-h") {
            // Only sets the flag: the scan and the checks below still run, so "--help --frames 0"
            // is refused like any other malformed line.
            options.help = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--frame-stats") {
            options.frameStats = true;
        } else if (argument == "--dev-keys") {
            options.devKeys = true;
        } else if (argument == "--frames") {
            // Takes the next word as the count even if it is an option: "--frames --headless"
            // fails on "--headless" as a number. A missing word and a malformed one both leave
            // `frames` empty and share one message.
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
            // The comparison is with a string_view, so it compares the characters and not the
            // pointers.
            if (i + 1 >= argc || (argv[i + 1] != kRoadDemo && argv[i + 1] != kFirstPlayDemo)) {
                error = "--demo needs the name of a demo: road or first-play";
                return std::nullopt;
            }
            options.demo = argv[++i];
        } else if (argument == "--gifts") {
            options.gifts = i + 1 < argc ? PositiveCount(argv[++i]) : std::nullopt;
            if (!options.gifts) {
                error = "--gifts needs a whole number of gifts, at least 1";
                return std::nullopt;
            }
        } else if (options.command.empty() && argument == "--seed") {
            // Reached only while no subcommand has been found. "simulate --seed 7" therefore
            // passes "--seed" and "7" on in `arguments`, whereas "--seed 7 simulate" sets the
            // game's seed here and is refused by the check for game options below.
            options.seed = i + 1 < argc ? Seed(argv[++i]) : std::nullopt;
            if (!options.seed) {
                error = "--seed needs a whole number from 0 to 18446744073709551615";
                return std::nullopt;
            }
        } else if (options.command.empty() && (argument == "--record" || argument == "--replay")) {
            if (i + 1 >= argc || *argv[i + 1] == '\0') {
                error = argument + " needs a file";
                return std::nullopt;
            }
            (argument == "--record" ? options.record : options.replay) = argv[++i];
        } else if (options.command.empty() && options.arguments.empty() && commands.count(argument) != 0) {
            // Only the first such word becomes the command; in "economy economy" the second is an
            // argument. It must also come before anything was put in `arguments`, so an unknown
            // option in front of it makes the name itself an unknown command.
            options.command = argument;
        } else if (options.command.empty() && argument.rfind("--", 0) != 0) {
            // rfind with position 0 asks whether the word starts with "--". Before a subcommand,
            // "play" and "-x" both end here, while "--something" goes on to `arguments`.
            error = "unknown command \"" + argument + "\"";
            return std::nullopt;
        } else {
            // "economy --levels 5 --verbose" leaves "--levels" and "5" here, because --verbose was
            // already taken by its own branch.
            options.arguments.push_back(argument);
        }
    }
    // The optional values count as soon as they are given, so "--seed 0" is a game option too. The
    // options for the folders, --verbose and --help are left out because they may go with a
    // subcommand. A new option for the game alone belongs in this list and in the message below.
    const bool gameOptions = options.headless || options.frames || options.screenshot || options.demo ||
                             options.gifts || options.devKeys || options.seed || options.record || options.replay ||
                             options.frameStats || options.sdkConfig || options.window;
    // This has to wait for the end of the scan, since a game option may stand before the
    // subcommand or, like --frames in "economy --frames 5", after it.
    if (gameOptions && !options.command.empty()) {
        error =
            "--headless, --frames, --window, --screenshot, --demo, --gifts, --dev-keys, --seed, --record, --replay, "
            "--frame-stats and --sdk-config are for the game, not for \"" +
            options.command + "\"";
        return std::nullopt;
    }
    // A recording brings its own seed and frames, so options that would set them again or make
    // another output are refused.
    if (options.replay && (options.record || options.frames || options.demo || options.seed || options.screenshot)) {
        error = "--replay plays the recorded frames from the recorded seed: it takes only --headless";
        return std::nullopt;
    }
    if (options.record && options.screenshot) {
        error = "--record records a play, not a screenshot";
        return std::nullopt;
    }
    // An empty optional is unequal to every value, so this refuses --gifts without any --demo as
    // well as with first-play.
    if (options.gifts && options.demo != kRoadDemo) {
        error = "--gifts is the length of a demo: use it with --demo road";
        return std::nullopt;
    }
    if (options.frameStats && options.screenshot) {
        error = "--frame-stats times a game that is played, not a picture: leave out --screenshot";
        return std::nullopt;
    }
    // These checks run in order and the first that fits gives the message: --headless with both
    // --window and --screenshot is told about --window.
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
    // The pieces join into one string, so each line needs its own "\n". Defaults, limits and names
    // are typed in by hand here, and nothing ties them to the code that uses them: a change there
    // has to be repeated in this text.
    return "usage: giftcarver [--content DIR] [--data-dir DIR] [--headless] [--frames N] [--window WxH]\n"
           "                  [--screenshot FILE] [--dev-keys] [--sdk-config FILE] [--verbose]\n"
           "       giftcarver [--content DIR] [--data-dir DIR] [--headless] --demo road [--gifts N]\n"
           "       giftcarver [--content DIR] [--data-dir DIR] [--headless] --demo first-play\n"
           "       giftcarver [--content DIR] [--data-dir DIR] [--headless] [--seed S] [--record FILE] ...\n"
           "       giftcarver [--content DIR] [--headless] --replay FILE\n"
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
           "  --demo first-play  a scripted new player follows the new-player guide from an empty\n"
           "                     data folder to the first sale, one line per finished guide step\n"
           "  --dev-keys         the designers' keys: A multiplies the money by 100 (off by default)\n"
           "  --seed S           the seed of the game's random draws (gifts, cubes, texts)\n"
           "  --record FILE      write the play to FILE: the starting save, the seed and every\n"
           "                     pointer and key event with its frame (every frame 1/60 s)\n"
           "  --replay FILE      play a recorded play back from its save, on a scratch copy (the\n"
           "                     saved progress is not touched), and end with its summary\n"
           "  --frame-stats      at the end, print how long the frames worked: median, 99th\n"
           "                     percentile and the frames over 16.7 ms (not with --screenshot)\n"
           "  --sdk-config FILE  the desktop SDK's settings (advertisements, SDK configuration);\n"
           "                     default: sdk-config.json in the data folder, when it is there\n"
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
           "  simulate [--minutes M] [--runs N] [--cut SECONDS] [--settings FILE] [--seed S]\n"
           "           [--csv FILE] [--chart FILE.png]\n"
           "                                  play the economy with a modelled player: milestones,\n"
           "                                  time series and chart (4 h, 10 runs, 35 s a cut)\n"
           "  save export FILE | save import FILE | save list | save restore N\n"
           "                                  the saved progress as a file, and the backups the\n"
           "                                  game keeps (the last 5, at least 10 minutes apart)\n"
           "  level-costs --out FILE [--growth G0,...,G9]\n"
           "                                  write the level-cost table (from the shipped one, or\n"
           "                                  seeded with one growth factor per row)\n"
           "\n"
           "options:\n"
           "  --content DIR   the content folder (default: content/ next to the program)\n"
           "  --data-dir DIR  where the progress is saved (default: $XDG_DATA_HOME/giftcarver);\n"
           "                  one game at a time uses a data folder\n"
           "  --verbose       show every log line on the terminal (giftcarver.log in the data\n"
           "                  folder always has them all)\n"
           "\n"
           "exit status: 0 done, 1 failed (also when the progress could not be saved), 2 usage error\n";
}
