#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik::SDKManager {

// The two statistics reported once a day, at the first start of each of the
// first eight days after the first run: how many booths the player has and how
// many models they finished since the last report. Reads and writes the saved
// "birthDay", "CurrentDay" and the finished-model count. Main thread only.
class DayStatistics {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Send = std::function<void(std::string_view event)>;

    // Saved texts: the local date of the first run, and of the last start whose statistics ran ("yyyyMMdd").
    static constexpr std::string_view kBirthDayKey = "birthDay";
    static constexpr std::string_view kCurrentDayKey = "CurrentDay";
    // From the ninth day after the first run on nothing is reported.
    static constexpr int kReportedDays = 8;

    // The local date of `now` as "yyyyMMdd".
    [[nodiscard]] static std::string DayText(TimePoint now);
    // Local midnight of a "yyyyMMdd" date; none when the text is no such date.
    [[nodiscard]] static std::optional<TimePoint> LocalMidnight(std::string_view day);
    // Day 1 ends exactly 86,400 s after `birth` (inclusive), day d at d x 86,400 s; none before
    // `birth` and after day 8.
    [[nodiscard]] static std::optional<int> DayNumber(TimePoint birth, TimePoint now);
    [[nodiscard]] static int BoothBucket(int booths);
    [[nodiscard]] static int CutBucket(int finishedModels);

    // The day statistics of a start at `now`: sends "Day_<d>_cell:<c>" and "Day_<d>_cut:<k>" through
    // `send` on days 2 to 8, resets the finished-model count and stores today as "CurrentDay".
    static void Run(TimePoint now, const Send& send);
};

}  // namespace Zentrik::SDKManager
