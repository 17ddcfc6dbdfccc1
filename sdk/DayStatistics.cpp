/*
 * Decides at a start of the game whether the daily statistics are due and sends them. Run compares
 * today's date text with the stored one, turns the stored first day into a time, and derives the
 * day number from the seconds elapsed since then. The booth count and the finished-model count are
 * reduced to bucket numbers before they go into the event names. Storing today's date comes last
 * and makes later starts on the same day return early.
 */
#include "sdk/DayStatistics.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>

#include "data/GameDataUtils.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::chrono::seconds kDay{86400};

// The least number of booths (or finished models) of each bucket after the first; below the
// first bound the bucket is 0.
constexpr std::array<int, 5> kBoothBounds = {6, 9, 13, 21, 35};
constexpr std::array<int, 6> kCutBounds = {6, 11, 16, 21, 31, 51};

std::optional<int> Digits(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed, so "12a" gives no value instead of 12.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string DayStatistics::DayText(TimePoint now) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    // tm counts years from 1900 and months from 0, so year 124 and month 2 print as 2024 and 03.
    std::snprintf(text, sizeof text, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

std::optional<DayStatistics::TimePoint> DayStatistics::LocalMidnight(std::string_view day) {
    if (day.size() != 8) return std::nullopt;
    // Needed besides the number parsing, since from_chars would accept a minus sign, as in "-123".
    for (const char c : day) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    const auto year = Digits(day.substr(0, 4));
    const auto month = Digits(day.substr(4, 2));
    const auto date = Digits(day.substr(6, 2));
    if (!year || !month || !date || *month < 1 || *month > 12 || *date < 1 || *date > 31) return std::nullopt;
    std::tm local{};
    local.tm_year = *year - 1900;
    local.tm_mon = *month - 1;
    local.tm_mday = *date;
    // A negative value lets mktime work out whether daylight saving time applies on that date; 0
    // would shift midnight by the offset in summer.
    local.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

std::optional<int> DayStatistics::DayNumber(TimePoint birth, TimePoint now) {
    const auto gap = std::chrono::duration_cast<std::chrono::seconds>(now - birth);
    if (gap.count() < 0) return std::nullopt;
    for (int day = 1; day <= kReportedDays; ++day) {
        // With a birth at midnight on 1 March and a start at 10:00 on 2 March the gap is 122,400
        // s, more than 86,400 and at most 172,800, so this is day 2.
        if (gap <= kDay * day) return day;
    }
    return std::nullopt;
}

int DayStatistics::BoothBucket(int booths) {
    // 35 booths or more fall back into the first bucket, as the reports have always counted them.
    if (booths >= kBoothBounds.back()) return 0;
    // For 14 booths the loop passes 6, 9 and 13 and stops at 21, which gives bucket 3.
    int bucket = 0;
    while (bucket < static_cast<int>(kBoothBounds.size()) && booths >= kBoothBounds[bucket]) ++bucket;
    return bucket;
}

int DayStatistics::CutBucket(int finishedModels) {
    // There is no wrap at the top here: 51 models or more pass all the bounds and give bucket 6.
    int bucket = 0;
    while (bucket < static_cast<int>(kCutBounds.size()) && finishedModels >= kCutBounds[bucket]) ++bucket;
    return bucket;
}

void DayStatistics::Run(TimePoint now, const Send& send) {
    const std::string today = DayText(now);
    const std::string lastReport = engine::PlayerPrefs::GetString(kCurrentDayKey);
    if (!lastReport.empty() && lastReport == today) return;
    const std::string birthDay = engine::PlayerPrefs::GetString(kBirthDayKey);
    const auto birth = LocalMidnight(birthDay);
    if (!birth) {
        engine::Log::Error("DayStatistics: the saved first day \"" + birthDay +
                           "\" is no yyyyMMdd date; no day statistics this start");
        return;
    }
    const auto day = DayNumber(*birth, now);
    // Outside the reported days this leaves before the model count is reset or the date stored.
    if (!day) return;
    const int booths = BoothBucket(GameDataUtils::currentBoothValue);
    const int cuts = CutBucket(GameDataUtils::previousDayCuttedModelCount);
    // Cleared only after the bucket was taken from it, and on day 1 as well, although nothing is
    // sent then.
    GameDataUtils::previousDayCuttedModelCount = 0;
    if (*day > 1) {
        const std::string prefix = "Day_" + std::to_string(*day);
        // On day 3 with 14 booths this sends "Day_3_cell:3".
        send(prefix + "_cell:" + std::to_string(booths));
        send(prefix + "_cut:" + std::to_string(cuts));
    }
    engine::PlayerPrefs::SetString(kCurrentDayKey, today);
}

}  // namespace Zentrik::SDKManager
