#pragma once

#include <string>

// The one line a run of the game ends with: how long it ran and where the
// player stands ("frames 600, money 0, income 0/秒, booths 3, gift level 1,
// panel UIMainPanel").
class SummaryCommand {
public:
    // The panel shown is the current panel of the panel history, "none" without one.
    [[nodiscard]] static std::string Line(int frames);
};
