/*
 * Checks the daily statistics: which day of play a moment falls in, which bucket a count belongs
 * to, and what the first start of a new day sends. The pure functions are tested with boundary
 * values. The whole run is tested through its stored state: the first day and the current day in
 * the preferences, and the booth value and the previous day's count in GameDataUtils. Each such
 * test sets that state, runs at a chosen noon, then compares the events sent and the state left
 * behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"
#include "engine/PreferenceStore.h"
#include "sdk/DayStatistics.h"

namespace {

using Zentrik::SDKManager::DayStatistics;
using namespace std::chrono_literals;

class DayStatisticsTest : public ::testing::Test {
protected:
    // Noon of a local date, a safe distance from any daylight-saving change.
    static DayStatistics::TimePoint Noon(std::string_view day) { return *DayStatistics::LocalMidnight(day) + 12h; }

    // Collects the events of one run. Each is copied into a string, since a string_view does not
    // own the text it shows.
    std::vector<std::string> Run(DayStatistics::TimePoint now) {
        std::vector<std::string> sent;
        DayStatistics::Run(now, [&sent](std::string_view event) { sent.emplace_back(event); });
        return sent;
    }

    testsupport::GameDataFixture data;
};

TEST_F(DayStatisticsTest, DaysEndExactlyADayAfterTheFirstMidnight) {
    const auto birth = *DayStatistics::LocalMidnight("20261201");
    struct Case {
        std::chrono::seconds after;
        std::optional<int> day;
    };
    // The end of a day still belongs to it: 86400 s is day 1 and 86401 s is day 2. Day 8 ends at 8
    // * 86400 = 691200 s. One second later, as before the first midnight, there is no day number.
    for (const Case& c : {Case{-1s, std::nullopt}, Case{0s, 1}, Case{86400s, 1}, Case{86401s, 2}, Case{604800s, 7},
                          Case{604801s, 8}, Case{691200s, 8}, Case{691201s, std::nullopt}}) {
        SCOPED_TRACE(c.after.count());
        EXPECT_EQ(DayStatistics::DayNumber(birth, birth + c.after), c.day);
    }
}

TEST_F(DayStatisticsTest, BucketsOfBoothsAndFinishedModels) {
    // The pairs are the two ends of each bucket, for example 9 to 12 for bucket 2. From 35 on, the
    // booth bucket falls back to 0.
    const std::pair<int, int> booths[] = {{0, 0},  {5, 0},  {6, 1},  {8, 1},  {9, 2},  {12, 2},
                                          {13, 3}, {20, 3}, {21, 4}, {34, 4}, {35, 0}, {400, 0}};
    for (const auto& [count, bucket] : booths) EXPECT_EQ(DayStatistics::BoothBucket(count), bucket) << count;
    // Unlike the booths, the last bucket is open: 51 and everything tested above it stay in 6.
    const std::pair<int, int> models[] = {{0, 0},  {5, 0},  {6, 1},  {10, 1}, {11, 2}, {15, 2}, {16, 3},
                                          {20, 3}, {21, 4}, {30, 4}, {31, 5}, {50, 5}, {51, 6}, {9999, 6}};
    for (const auto& [count, bucket] : models) EXPECT_EQ(DayStatistics::CutBucket(count), bucket) << count;
}

TEST_F(DayStatisticsTest, TheNextDaysFirstStartReportsAndResetsTheCount) {
    engine::PlayerPrefs::SetString(DayStatistics::kBirthDayKey, "20261201");
    engine::PlayerPrefs::SetString(DayStatistics::kCurrentDayKey, "20261201");
    GameDataUtils::currentBoothValue = 7;
    GameDataUtils::previousDayCuttedModelCount = 12;

    // Noon of the second date is 129600 s after the first midnight, hence day 2. Booth value 7
    // lies in bucket 1 (6 to 8) and count 12 in bucket 2 (11 to 15).
    EXPECT_EQ(Run(Noon("20261202")), (std::vector<std::string>{"Day_2_cell:1", "Day_2_cut:2"}));
    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DayStatistics::kCurrentDayKey), "20261202");

    // A fresh count shows that the second run leaves it alone: the stored day already equals
    // today.
    GameDataUtils::previousDayCuttedModelCount = 3;
    EXPECT_TRUE(Run(Noon("20261202") + 1h).empty()) << "a second start the same day";
    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 3);
}

TEST_F(DayStatisticsTest, TheFirstDayStoresItselfAndSendsNothing) {
    engine::PlayerPrefs::SetString(DayStatistics::kBirthDayKey, "20261201");
    GameDataUtils::previousDayCuttedModelCount = 4;
    // Day 1 has no earlier day to report, yet the count is reset and the date stored, so that the
    // next day starts from a clean state.
    EXPECT_TRUE(Run(Noon("20261201")).empty());
    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DayStatistics::kCurrentDayKey), "20261201");
}

TEST_F(DayStatisticsTest, TenDaysOnNothingIsSentResetOrStored) {
    engine::PlayerPrefs::SetString(DayStatistics::kBirthDayKey, "20261201");
    engine::PlayerPrefs::SetString(DayStatistics::kCurrentDayKey, "20261205");
    GameDataUtils::previousDayCuttedModelCount = 9;
    // Noon ten dates later is past the end of day 8, so there is no day number and the run changes
    // nothing.
    EXPECT_TRUE(Run(Noon("20261211")).empty());
    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 9);
    EXPECT_EQ(engine::PlayerPrefs::GetString(DayStatistics::kCurrentDayKey), "20261205");
}

TEST_F(DayStatisticsTest, AFirstDayThatIsNoDateStopsTheStatisticsWithoutHarm) {
    // The texts fail in different ways: wrong length, separators, a month 13 and letters.
    for (const char* birthDay : {"", "2026120", "2026-12-01", "20261301", "abcdefgh", "202612011"}) {
        SCOPED_TRACE(birthDay);
        engine::PlayerPrefs::SetString(DayStatistics::kBirthDayKey, birthDay);
        // Removing the key lets the last check tell a run that stored nothing from one that stored
        // a day.
        engine::PlayerPrefs::DeleteKey(DayStatistics::kCurrentDayKey);
        GameDataUtils::previousDayCuttedModelCount = 9;
        EXPECT_TRUE(Run(Noon("20261205")).empty());
        EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, 9);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(DayStatistics::kCurrentDayKey));
    }
}

}  // namespace
