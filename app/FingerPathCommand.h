#pragma once

#include <iosfwd>

#include "app/AppOptions.h"

// finger-path FILE [--spacing S] [--resolution R]: samples the path of a finger-path file
// evenly, S apart along the curve (0.1 unless given), and prints one point a line, "x y".
class FingerPathCommand {
public:
    static constexpr float kDefaultSpacing = 0.1f;
    static constexpr float kDefaultResolution = 1.0f;

    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
};
