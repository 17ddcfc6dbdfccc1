/*
 * Checks the single warning TimerCounter writes, its tag and its elapsed milliseconds, without
 * waiting for real time to pass.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "framework/services/TimerCounter.h"

namespace Zentrik {
namespace {

TEST(TimerCounterTest, LogWritesTheTagAndTheElapsedMillisecondsAtWarningLevel) {
    engine::LogCapture log;
    TimerCounter counter("LoadTables");
    // Moving the start back 250 ms makes the elapsed time at least 250; the upper bound is loose,
    // so a slow machine does not fail the test.
    counter.orginTime -= std::chrono::milliseconds(250);
    counter.Log();

    const std::vector<engine::LogRecord> records = log.Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, engine::LogLevel::Warning);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(records[0].message, match, std::regex("Invoke:LoadTables 耗时:([0-9.]+)毫秒")))
        << records[0].message;
    const double milliseconds = std::stod(match[1].str());
    EXPECT_GE(milliseconds, 250.0);
    EXPECT_LT(milliseconds, 10'000.0);
}

}  // namespace
}  // namespace Zentrik
