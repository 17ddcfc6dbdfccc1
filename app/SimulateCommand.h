#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "bots/EconomySimulator.h"

// simulate [--minutes M] [--runs N] [--cut SECONDS] [--settings FILE] [--seed S]
// [--csv FILE] [--chart FILE.png]: the economy of the tables played by a modelled
// player (EconomySimulator); prints the milestones a designer looks at, medians
// over the runs, and writes the time series as CSV and as a chart.
class SimulateCommand {
public:
    static constexpr int kDefaultMinutes = 240;
    static constexpr int kMaxMinutes = 7 * 24 * 60;
    static constexpr int kDefaultRuns = 10;
    static constexpr int kMaxRuns = 1000;
    static constexpr double kDefaultCutSeconds = 35.0;
    static constexpr double kMinCutSeconds = 1.0;
    static constexpr double kMaxCutSeconds = 3600.0;
    static constexpr std::uint64_t kDefaultSeed = 20261223;
    // The time series is sampled this often (seconds of play); milestones are as exact.
    static constexpr int kSampleSeconds = 10;

    struct Request {
        int minutes = kDefaultMinutes;
        int runs = kDefaultRuns;
        double cutSeconds = kDefaultCutSeconds;
        std::uint64_t seed = kDefaultSeed;
        std::optional<std::filesystem::path> settings;
        std::optional<std::filesystem::path> csv;
        std::optional<std::filesystem::path> chart;
    };

    static int Run(const AppOptions& options, std::ostream& out, std::ostream& err);
    // The request of the command's arguments; none, with the reason on `err`, for a malformed one.
    [[nodiscard]] static std::optional<Request> Parse(const std::vector<std::string>& arguments, std::ostream& err);
    // The milestones of the runs, one per line.
    static void PrintMilestones(const std::vector<EconomySimulator::Run>& runs, const Request& request, int baseBooths,
                                std::ostream& out);
    static bool WriteCsv(const std::vector<EconomySimulator::Run>& runs, const std::filesystem::path& file);
};
