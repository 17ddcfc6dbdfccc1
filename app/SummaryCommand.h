#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// The main job for now: start the game's data and print what was loaded.
class SummaryCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};
