/*
 * Checks the conversions in TimeHelper between seconds, logic frames, millisecond stamps, 100-ns
 * ticks, text and calendar dates. Most tests are tables of input and expected value, with edge
 * cases such as negative, fractional and out-of-range input. Tests that read the running clock
 * allow for the time that passes between two reads. The calendar tests fix the process time zone
 * first, because their expected numbers hold only in that zone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/LogCapture.h"
#include "framework/services/TimeHelper.h"

namespace Zentrik {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

TEST(TimeHelperTest, SecondsBecomeFramesRoundedUpInSinglePrecision) {
    struct Case {
        float seconds;
        std::int32_t frames;
    };
    // The values fit 60 frames a second, rounded towards positive infinity: 0.03 s is 1.8 frames
    // and gives 2, -0.03 s is -1.8 and gives -1. Single precision matters for 0.1f and 1.1f: in
    // double, 0.1f * 60 is slightly above 6 and would round up to 7, while the float product is
    // exactly 6.
    const Case cases[] = {{0.03f, 2},   {0.1f, 6}, {0.25f, 15}, {1.0f, 60},   {1.1f, 66},
                          {10.0f, 600}, {0.0f, 0}, {0.01f, 1},  {-0.5f, -30}, {-0.03f, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeHelper::TotalCaculateLogicFrameCount(c.seconds), c.frames) << c.seconds << " s";
    }
}

TEST(TimeHelperTest, GapTimeIsWholeSecondsSinceAMillisecondStamp) {
    // 2500 ms gives 2 with half a second to spare, so a short delay between the two clock reads
    // does not change the result.
    EXPECT_EQ(TimeHelper::CaculateGapTime(TimeHelper::GetTimeStamp() - 2500), 2);
    EXPECT_EQ(TimeHelper::CaculateGapTime(TimeHelper::GetTimeStamp() - 60'000), 60);
}

TEST(TimeHelperTest, FinishTimeIsNowPlusTheSpan) {
    const LocalDateTime before = TimeHelper::GetCurrentTime();
    const LocalDateTime finish = TimeHelper::CaculateFinishTime(minutes(30));
    const LocalDateTime after = TimeHelper::GetCurrentTime();
    // The clock moves on between the calls, so the result is bracketed by one read before and one
    // after instead of compared for equality.
    EXPECT_GE(finish, before + minutes(30));
    EXPECT_LE(finish, after + minutes(30));
}

TEST(TimeHelperTest, StampTextAndSecondsConvertBothWays) {
    // Includes a stamp beyond the signed 32-bit range (4'102'444'800) and one a day before 1970
    // (-86'400).
    const std::int64_t stamps[] = {0, 1, 1'700'000'000, 2'000'000'000, 4'102'444'800, -86'400};
    for (const std::int64_t stamp : stamps) {
        // The text is extended by seven zeros and read as 100-ns ticks, so "1700000000" becomes
        // 17'000'000'000'000'000 ticks.
        const std::optional<LocalDateTime> time = TimeHelper::GetTime(std::to_string(stamp));
        ASSERT_TRUE(time.has_value()) << stamp;
        EXPECT_EQ(TimeHelper::ConvertDateTimeInt(*time), stamp);
    }
    EXPECT_EQ(TimeHelper::GetTime(""), LocalDateTime{});  // "" + seven zeros reads as no ticks
}

TEST(TimeHelperTest, SecondsCutOffTheFraction) {
    struct Case {
        milliseconds sinceEpoch;
        std::int64_t seconds;
    };
    // The cut goes towards zero: -1999 ms gives -1, where rounding down would give -2.
    const Case cases[] = {{milliseconds(1999), 1}, {milliseconds(999), 0}, {milliseconds(-1999), -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeHelper::ConvertDateTimeInt(LocalDateTime(c.sinceEpoch)), c.seconds) << c.sinceEpoch.count();
    }
}

TEST(TimeHelperTest, TextThatIsNotAStampIsLoggedAndGivesNothing) {
    // The last two are plain digits but too large. Seventeen nines with seven zeros added exceed
    // 64 bits; 10000000000 becomes 10^17 ticks, which fits 64 bits but is 10^19 ns, above the
    // nanosecond maximum of about 9.22 * 10^18.
    const char* const texts[] = {"12.5", "abc", "17e5", "99999999999999999", "10000000000"};
    for (const char* text : texts) {
        engine::LogCapture log;
        EXPECT_FALSE(TimeHelper::GetTime(text).has_value()) << text;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, std::string("\"") + text + "\"")) << text;
    }
}

// The range check must compile and hold for a clock of any resolution: libc++'s system clock counts
// microseconds, whose bounds in 100-ns ticks lie beyond 64 bits.
TEST(TimeHelperTest, TicksFitTheRangeOfAClockOfAnyResolution) {
    using std::chrono::microseconds;
    using std::chrono::nanoseconds;
    constexpr auto kTicksMax = TimeTicks::max();
    // duration_cast cuts off the remainder, giving 92'233'720'368'547'758 ticks. The table expects
    // this limit itself, positive or negative, not to fit; one tick less does.
    constexpr auto kNanosecondLimit = std::chrono::duration_cast<TimeTicks>(nanoseconds::max());
    struct Case {
        TimeTicks ticks;
        bool fitsNanoseconds, fitsMicroseconds, fitsSeconds;
    };
    const Case cases[] = {
        {TimeTicks(0), true, true, true},
        {TimeTicks(17'000'000'000'000'000), true, true, true},
        {kNanosecondLimit - TimeTicks(1), true, true, true},
        {kNanosecondLimit, false, true, true},
        {-kNanosecondLimit, false, true, true},
        {kTicksMax, false, true, true},
        {TimeTicks::min(), false, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TicksFitSpan<nanoseconds>(c.ticks), c.fitsNanoseconds) << c.ticks.count();
        EXPECT_EQ(TicksFitSpan<microseconds>(c.ticks), c.fitsMicroseconds) << c.ticks.count();
        EXPECT_EQ(TicksFitSpan<seconds>(c.ticks), c.fitsSeconds) << c.ticks.count();
    }
    static_assert(TicksFitSpan<microseconds>(TimeTicks(1)), "usable where the clock counts microseconds");
}

// Runs under a fixed zone with daylight saving (central European time) and restores the old one.
class TimeHelperLocalZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied into a string, because the pointer from getenv may become invalid once setenv
        // changes the variable.
        if (const char* zone = std::getenv("TZ")) savedZone = zone;
        // One hour ahead of UTC, with summer time from the last Sunday in March to the last Sunday
        // in October. tzset then makes the C library use the new value.
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    void TearDown() override {
        // An empty optional means TZ was not set at all, which differs from an empty value, so it
        // is unset again instead of set to "".
        if (savedZone) {
            setenv("TZ", savedZone->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

    // Takes ordinary numbers and shifts them to std::tm's: July 2024 becomes tm_year 124 and
    // tm_mon 6. tm_isdst stays 0, yet the July test expects the summer offset, so
    // FromLocalCalendar has to find out about daylight saving itself.
    [[nodiscard]] static LocalDateTime Local(int year, int month, int day, int hour = 0) {
        std::tm fields{};
        fields.tm_year = year - 1900;
        fields.tm_mon = month - 1;
        fields.tm_mday = day;
        fields.tm_hour = hour;
        return TimeHelper::FromLocalCalendar(fields);
    }

    std::optional<std::string> savedZone;
};

TEST_F(TimeHelperLocalZoneTest, LocalMidnightGivesTheSecondsSince1970InUtc) {
    EXPECT_EQ(TimeHelper::ConvertDateTimeInt(Local(2024, 1, 1)), 1'704'063'600);  // 2023-12-31 23:00 UTC
    EXPECT_EQ(TimeHelper::ConvertDateTimeInt(Local(2024, 7, 1)), 1'719'784'800);  // 2024-06-30 22:00 UTC, summer
}

TEST_F(TimeHelperLocalZoneTest, StampReadsAsTheLocalCalendarOfThatMoment) {
    // The same moment as local midnight on 2024-07-01 in the test above, now converted the other
    // way.
    const std::tm summer = TimeHelper::LocalCalendar(*TimeHelper::GetTime("1719784800"));
    EXPECT_EQ(summer.tm_year + 1900, 2024);
    EXPECT_EQ(summer.tm_mon + 1, 7);
    EXPECT_EQ(summer.tm_mday, 1);
    EXPECT_EQ(summer.tm_hour, 0);
}

TEST_F(TimeHelperLocalZoneTest, DifferencesAcrossADaylightSavingChangeAreRealTime) {
    // The clocks go from 02:00 to 03:00 that night: 01:00 to 04:00 is two hours.
    EXPECT_EQ(Local(2024, 3, 31, 4) - Local(2024, 3, 31, 1), hours(2));
    // 04:00 summer time is 02:00 UTC and 01:00 winter time is 00:00 UTC, hence 7200 s and not
    // 10800.
    EXPECT_EQ(
        TimeHelper::ConvertDateTimeInt(Local(2024, 3, 31, 4)) - TimeHelper::ConvertDateTimeInt(Local(2024, 3, 31, 1)),
        7200);
}

}  // namespace
}  // namespace Zentrik
