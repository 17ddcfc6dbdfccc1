#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// check-content [DIR]: every problem of the tables with file, row and key; exit 1 when any.
class CheckContentCommand {
public:
    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};
