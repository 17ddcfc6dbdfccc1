/*
 * Plays the economy over a number of simulated runs and prints medians, with a time series and a
 * chart on request. The order in Run is fixed: parse, load the tables, lay a settings file over
 * them, read the settings from the result, then simulate, so that an override reaches the
 * simulation. Milestones are looked up in the recorded samples, so a time is that of the first
 * sample showing the milestone and not the exact moment. Bad arguments return 2; tables, settings
 * or output files that fail return 1.
 */
#include "app/SimulateCommand.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <functional>
#include <ostream>
#include <sstream>

#include "app/EconomyChart.h"
#include "app/EconomyCommand.h"
#include "app/GameStartup.h"
#include "app/WholeFile.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "data/JsonReader.h"

namespace {

using Run = EconomySimulator::Run;
using Sample = EconomySimulator::Sample;

constexpr const char* kPrefix = "giftcarver simulate: ";

// from_chars skips no blanks, takes no sign for an unsigned type and reports overflow. The check
// of the end pointer refuses trailing text such as "12x".
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// "m:ss", or "h:mm:ss" from an hour on.
std::string Clock(int seconds) {
    char text[32];
    if (seconds < 3600) {
        std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    } else {
        // 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds: "1:02:05".
        std::snprintf(text, sizeof text, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
    }
    return text;
}

// Only whole hours are written as hours: 240 gives "4 h", 90 stays "90 min".
std::string Duration(int minutes) {
    if (minutes % 60 == 0) return std::to_string(minutes / 60) + " h";
    return std::to_string(minutes) + " min";
}

// The first sample of a run that meets `reached`; none when the run never got there.
std::optional<int> FirstTime(const Run& run, const std::function<bool(const Sample&)>& reached) {
    // Relies on the samples being in time order, so that the first match is the earliest.
    for (const Sample& sample : run.samples) {
        if (reached(sample)) return sample.seconds;
    }
    return std::nullopt;
}

// The lower of the two middle values for an even count, so the result is a value that really
// occurred and no averaging is needed, for big integers either. Of 4 values it takes index 1, of 5
// index 2. The list must not be empty, as size() - 1 would wrap around. It is taken by value, so
// sorting leaves the caller's order alone.
template <typename T>
T LowMedian(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) / 2];
}

// The median covers only the runs that got there; the note after it says how many did when some
// are missing.
void PrintTimeMilestone(const std::vector<Run>& runs, const std::string& name,
                        const std::function<bool(const Sample&)>& reached, std::ostream& out) {
    std::vector<int> times;
    for (const Run& run : runs) {
        if (const auto time = FirstTime(run, reached)) times.push_back(*time);
    }
    out << "  " << name << ": ";
    // Fewer than half the runs is not enough for a time: 2 of 5 prints "not reached", 2 of 4
    // prints a median. With at least one run, this also keeps an empty list from LowMedian.
    if (times.size() * 2 < runs.size()) {
        out << "not reached (" << times.size() << " of " << runs.size() << " runs)\n";
        return;
    }
    out << Clock(LowMedian(times));
    if (times.size() < runs.size()) out << " (reached in " << times.size() << " of " << runs.size() << " runs)";
    out << "\n";
}

void PrintStateAt(const std::vector<Run>& runs, int minutes, std::ostream& out) {
    std::vector<BigInteger> money;
    std::vector<BigInteger> income;
    for (const Run& run : runs) {
        for (const Sample& sample : run.samples) {
            // Needs a sample at exactly this second, so the sampling step has to divide the
            // reported times. For 10 minutes that is second 600.
            if (sample.seconds != minutes * 60) continue;
            money.push_back(sample.money);
            income.push_back(sample.income);
        }
    }
    // A play too short for this time has no such sample, and the line is left out.
    if (money.empty()) return;
    // The two medians are taken separately, so money and income may come from different runs.
    out << "  at " << Duration(minutes) << ": money " << GameDataUtils::getUnitOnePointString(LowMedian(money))
        << ", income " << GameDataUtils::getUnitOnePointString(LowMedian(income)) << "/秒\n";
}

bool LoadTables(const SimulateCommand::Request& request, const AppOptions& options, std::ostream& err) {
    GameStartup startup(options);
    std::string error;
    if (!startup.UseContent(error)) {
        err << kPrefix << error << "\n";
        return false;
    }
    EconomySimulator::LoadTables();
    // The override changes tables that are already loaded, so it has to come after the load.
    if (request.settings && !EconomyCommand::OverrideSettings(*request.settings, err, "simulate")) return false;
    if (GameDataUtils::_awardGiftUserData.empty()) {
        err << kPrefix << "Configs/AwardGiftJson has no quality tier; there is no gift to play with\n";
        return false;
    }
    return true;
}

}  // namespace

std::optional<SimulateCommand::Request> SimulateCommand::Parse(const std::vector<std::string>& arguments,
                                                               std::ostream& err) {
    Request request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Only looks ahead; the ++i at the end of the loop consumes it. It stays empty for the
        // last argument, which every option then refuses.
        const std::optional<std::string> value =
            i + 1 < arguments.size() ? std::optional<std::string>(arguments[i + 1]) : std::nullopt;
        // Prints the reason and returns nullopt, so "return refuse(...)" reports and ends the
        // parse in one step.
        const auto refuse = [&err](const std::string& why) {
            err << kPrefix << why << "\n";
            return std::nullopt;
        };
        if (argument == "--minutes") {
            const auto minutes = value ? JsonReader::ParseInt(*value) : std::nullopt;
            if (!minutes || *minutes < 1 || *minutes > kMaxMinutes) {
                return refuse("--minutes needs a whole number from 1 to " + std::to_string(kMaxMinutes));
            }
            request.minutes = *minutes;
        } else if (argument == "--runs") {
            const auto runs = value ? JsonReader::ParseInt(*value) : std::nullopt;
            if (!runs || *runs < 1 || *runs > kMaxRuns) {
                return refuse("--runs needs a whole number from 1 to " + std::to_string(kMaxRuns));
            }
            request.runs = *runs;
        } else if (argument == "--cut") {
            const auto cut = value ? JsonReader::ParseFloat(*value) : std::nullopt;
            // Written as a negated range so that a NaN, for which both comparisons are false, is
            // refused too.
            if (!cut || !(*cut >= kMinCutSeconds && *cut <= kMaxCutSeconds)) {
                return refuse("--cut needs the seconds of one cutting game, from 1 to 3600");
            }
            request.cutSeconds = *cut;
        } else if (argument == "--seed") {
            const auto seed = value ? ParseSeed(*value) : std::nullopt;
            if (!seed) return refuse("--seed needs a whole number from 0 to 18446744073709551615");
            request.seed = *seed;
        } else if (argument == "--settings" || argument == "--csv" || argument == "--chart") {
            if (!value || value->empty()) return refuse(argument + " needs a file");
            (argument == "--settings" ? request.settings : argument == "--csv" ? request.csv : request.chart) = *value;
        } else {
            return refuse("unexpected \"" + argument + "\"");
        }
        // Every branch that gets here has used the value, so it is skipped as an option of its
        // own.
        ++i;
    }
    return request;
}

void SimulateCommand::PrintMilestones(const std::vector<EconomySimulator::Run>& runs, const Request& request,
                                      int baseBooths, std::ostream& out) {
    // The seed range is inclusive: seed 7 with 3 runs prints 7 to 9.
    out << "simulated " << runs.size() << " run(s) of " << Duration(request.minutes) << ", a cutting game every "
        << request.cutSeconds << " s, seeds " << request.seed << " to " << request.seed + runs.size() - 1
        << "; medians over the runs (m:ss or h:mm:ss of play)\n";
    // The threshold is captured by value because the returned test outlives this call. The tests
    // use >= since a run may jump past a value between two samples.
    const auto booths = [](int count) { return [count](const Sample& s) { return s.booths >= count; }; };
    const auto level = [](int value) { return [value](const Sample& s) { return s.giftLevel >= value; }; };
    PrintTimeMilestone(runs, "first extra booth (booth " + std::to_string(baseBooths + 1) + ")", booths(baseBooths + 1),
                       out);
    PrintTimeMilestone(runs, "10 booths", booths(10), out);
    PrintTimeMilestone(runs, "40 booths", booths(40), out);
    PrintTimeMilestone(runs, "gift level 10", level(10), out);
    PrintTimeMilestone(runs, "gift level 50", level(50), out);
    for (const int minutes : {10, 60, 240}) PrintStateAt(runs, minutes, out);
}

// Runs are numbered from 0 here. Money and income are written as full decimal digits, not as money
// text, so no precision is lost. The table is built in memory and handed over in one write.
bool SimulateCommand::WriteCsv(const std::vector<EconomySimulator::Run>& runs, const std::filesystem::path& file) {
    std::ostringstream csv;
    csv << "run,seed,seconds,money,income,booths,gift_level\n";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (const Sample& sample : runs[r].samples) {
            csv << r << "," << runs[r].seed << "," << sample.seconds << "," << sample.money.get_str() << ","
                << sample.income.get_str() << "," << sample.booths << "," << sample.giftLevel << "\n";
        }
    }
    return WholeFile::Write(file, csv.str());
}

int SimulateCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    const auto request = Parse(options.arguments, err);
    if (!request) return 2;
    if (!LoadTables(*request, options, err)) return 1;
    std::vector<std::string> problems;
    // Read only after LoadTables has applied the override, so the simulation sees the changed
    // values.
    const auto settings = EconomySettings::FromConfig(&problems);
    if (!settings) {
        for (const auto& problem : problems) err << kPrefix << problem << "\n";
        return 1;
    }
    EconomySimulator::Player player;
    player.cutSeconds = request->cutSeconds;
    const EconomySimulator simulator(*settings, player);
    const int seconds = request->minutes * 60;
    const std::vector<EconomySimulator::Run> runs =
        simulator.PlayRuns(request->seed, request->runs, seconds, kSampleSeconds);
    PrintMilestones(runs, *request, settings->baseBoothCount, out);
    // A failed time series does not stop the chart: both are tried, and either failure makes the
    // result 1.
    int status = 0;
    if (request->csv) {
        if (WriteCsv(runs, *request->csv)) {
            out << "time series: " << request->csv->string() << "\n";
        } else {
            err << kPrefix << "cannot write the time series to \"" << request->csv->string() << "\"\n";
            status = 1;
        }
    }
    if (request->chart) {
        std::string error;
        // The title drops the fraction of the cut length, 90.5 showing as 90, while the printed
        // summary streams the number itself.
        const std::string title = "Gift Carver economy: " + std::to_string(runs.size()) + " runs, a cut every " +
                                  std::to_string(static_cast<int>(request->cutSeconds)) + " s" +
                                  (request->settings ? ", settings " + request->settings->filename().string() : "");
        if (EconomyChart::Write(runs, seconds, title, *request->chart, error)) {
            out << "chart: " << request->chart->string() << "\n";
        } else {
            err << kPrefix << error << "\n";
            status = 1;
        }
    }
    return status;
}
