#pragma once

#include <filesystem>
#include <iosfwd>
#include <string_view>

#include "app/AppOptions.h"

// economy [--levels N] [--settings FILE]: CSV of both upgrades' cost and effect per level.
class EconomyCommand {
public:
    // The most levels a table has: far past where any player gets, and the CSV stays a few megabytes.
    static constexpr int kMaxLevels = 1000;
    static constexpr int kDefaultLevels = 20;

    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
    // Replaces settings by name with the rows of a file in the layout of Configs/Config;
    // refuses (on `err`, after "giftcarver COMMAND: ") what check-content would refuse there.
    static bool OverrideSettings(const std::filesystem::path& file, std::ostream& err, std::string_view command);
    static void PrintTable(int levels, std::ostream& out);
};
