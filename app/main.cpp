/*
 * Turns the command line into one command and returns its status as the exit code. Parsing comes
 * first, then the help request, then the console's log level, so that level is set before any
 * command runs. Each tool command returns directly; the game is the fallback.
 */
#include <iostream>

#include "app/AppOptions.h"
#include "app/CheckContentCommand.h"
#include "app/EconomyCommand.h"
#include "app/FingerPathCommand.h"
#include "app/GameCommand.h"
#include "app/LevelCostsCommand.h"
#include "app/MoneyTextCommand.h"
#include "app/SaveCommand.h"
#include "app/SimulateCommand.h"
#include "engine/Application.h"
#include "engine/Log.h"

int main(int argc, char** argv) {
    std::string error;
    const auto options = AppOptions::Parse(argc, argv, error);
    if (!options) {
        std::cerr << "giftcarver: " << error << "\n\n" << AppOptions::Usage();
        // Malformed arguments exit with 2 and print the usage to the error stream; asking for help
        // exits with 0 and prints it to standard output.
        return 2;
    }
    if (options->help) {
        std::cout << AppOptions::Usage();
        return 0;
    }
    // The terminal is the player's: warnings and errors, without the progress lines the game
    // writes at error level; --verbose shows everything (giftcarver.log always has it all).
    engine::Log::SetConsoleLevel(options->verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Log::SetConsoleShowsProgress(options->verbose);
    if (options->command == "check-content") return CheckContentCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "economy") return EconomyCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "money-text") return MoneyTextCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "finger-path") return FingerPathCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "save") return SaveCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "simulate") return SimulateCommand::Run(*options, std::cout, std::cerr);
    if (options->command == "level-costs") return LevelCostsCommand::Run(*options, std::cout, std::cerr);
    // Reached by any command not matched above, the empty one included. The status is held so the
    // platform can be released after the game returns and before the program exits.
    const int status = GameCommand::Run(*options, std::cout, std::cerr);
    engine::Application::ReleasePlatform();
    return status;
}
