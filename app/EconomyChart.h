#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "bots/EconomySimulator.h"

// The picture of a simulation, for a designer to take in at a glance: four
// panels over the time of play (money and income per second on a log scale
// with the game's unit words, booths and gift level), one line per run.
class EconomyChart {
public:
    static constexpr int kWidth = 1600;
    static constexpr int kHeight = 1000;

    // Draws the runs (`title` above the panels) and writes a PNG to `file`; false, with `error`, when it cannot.
    static bool Write(const std::vector<EconomySimulator::Run>& runs, int seconds, const std::string& title,
                      const std::filesystem::path& file, std::string& error);
};
