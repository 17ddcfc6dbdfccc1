#include "app/AppOptions.h"

#include <set>

std::optional<AppOptions> AppOptions::Parse(int argc, char** argv, std::string& error) {
    static const std::set<std::string> commands = {"check-content", "economy", "money-text", "level-costs"};
    AppOptions options;
    options.programPath = argc > 0 ? argv[0] : "giftcarver";
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--content" || argument == "--data-dir") {
            if (i + 1 >= argc) {
                error = argument + " needs a folder";
                return std::nullopt;
            }
            (argument == "--content" ? options.contentDir : options.dataDir) = argv[++i];
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (options.command.empty() && options.arguments.empty() && commands.count(argument) != 0) {
            options.command = argument;
        } else if (options.command.empty() && argument.rfind("--", 0) != 0) {
            error = "unknown command \"" + argument + "\"";
            return std::nullopt;
        } else {
            options.arguments.push_back(argument);
        }
    }
    return options;
}

std::string AppOptions::Usage() {
    return "usage: giftcarver [--content DIR] [--data-dir DIR] [COMMAND ...]\n"
           "\n"
           "Without a command: load every table and the saved progress and print a summary.\n"
           "\n"
           "commands:\n"
           "  check-content [DIR]             validate the tables (default: the game's content folder)\n"
           "  economy [--levels N] [--settings FILE]\n"
           "                                  CSV of upgrade costs and effects for levels 1..N\n"
           "  money-text [--groups K] VALUE...  money text of each decimal value (10^N allowed)\n"
           "  level-costs --out FILE [--growth G0,...,G9]\n"
           "                                  write the level-cost table (from the shipped one, or\n"
           "                                  seeded with one growth factor per row)\n"
           "\n"
           "options:\n"
           "  --content DIR   the content folder (default: content/ next to the program)\n"
           "  --data-dir DIR  where the progress is saved (default: $XDG_DATA_HOME/giftcarver)\n";
}
