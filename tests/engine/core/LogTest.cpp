/*
 * Checks what Log writes to standard error and what it hands to a LogCapture sink, which can
 * differ for the same call. The fixture replaces the log's clock with a member the tests advance
 * by hand, so the one-second repeat window is exact and needs no sleeping. Console output is
 * captured from SetUp until ConsoleLines is first called, so a test logs everything first and
 * reads once at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/LogCapture.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// The log with a clock the test moves, its console lines read back from standard error.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock reads a member of this fixture through the captured pointer, so TearDown has
        // to take it out before the fixture is destroyed.
        Log::SetClock([this] { return now_; });
        Log::SetConsoleLevel(LogLevel::Info);
        ::testing::internal::CaptureStderr();
    }
    void TearDown() override {
        (void)ConsoleLines();
        Log::SetClock({});
    }

    // The console lines written since the last call.
    std::vector<std::string> ConsoleLines() {
        // Fetching the captured text also ends the capture, and only SetUp starts one. A second
        // call, such as the one TearDown makes after a test has read its lines, therefore returns
        // an empty list instead of ending a capture that is no longer running.
        if (!capturing_) return {};
        std::istringstream written(::testing::internal::GetCapturedStderr());
        capturing_ = false;
        std::vector<std::string> lines;
        for (std::string line; std::getline(written, line);) lines.push_back(line);
        return lines;
    }

    std::chrono::steady_clock::time_point now_{std::chrono::hours(1)};
    bool capturing_ = true;
};

TEST_F(LogTest, ARepeatWithinASecondIsCountedAndTheNextWriteSaysHowMany) {
    LogCapture sink;
    // The first of these is written and 239 are held back. The one at 999 ms makes 240, which the
    // write at exactly 1000 ms reports. The one right after it is held as well, and is reported as
    // 1 time five seconds later.
    for (int i = 0; i < 240; ++i) Log::Warning("out of range");
    Log::Info("another line");
    now_ += 999ms;
    Log::Warning("out of range");  // still inside the second of the first write
    Log::Error("out of range");    // another level is another line
    now_ += 1ms;
    Log::Warning("out of range");
    Log::Warning("out of range");
    now_ += 5s;
    Log::Warning("out of range");
    const std::vector<std::string> expected = {
        "[warning] out of range",
        "[info] another line",
        "[error] out of range",
        "[warning] out of range (repeated 240 times)",
        "[warning] out of range (repeated 1 time)",
    };
    EXPECT_EQ(ConsoleLines(), expected);
    // Sinks count lines themselves: they get every one.
    EXPECT_EQ(sink.Count(LogLevel::Warning, "out of range"), 244u);
}

TEST_F(LogTest, ManyDistinctLinesAreAllWritten) {
    // The clock stands still here, so all 1000 lines fall within one second. They must still come
    // out because each text is different.
    for (int i = 0; i < 1000; ++i) Log::Info("line " + std::to_string(i));
    EXPECT_EQ(ConsoleLines().size(), 1000u);
}

TEST_F(LogTest, ALongMessageIsCutAtACharacterBoundaryAndMarked) {
    LogCapture sink;
    const struct {
        const char* name;
        std::string message;
        std::size_t kept;  // bytes of the message before the marker
    } cases[] = {
        {"one megabyte of one table text", std::string(1 << 20, 'x'), Log::kMaxMessageBytes},
        {"a two-byte character across the limit",
         "a" +
             [] {
                 std::string accents;
                 // Each accent takes two bytes and the leading "a" puts them all at odd offsets.
                 // An even limit then falls inside a character, so the cut has to move back one
                 // byte.
                 for (int i = 0; i < 3000; ++i) accents += "é";
                 return accents;
             }(),
         Log::kMaxMessageBytes - 1},
        {"exactly the limit", std::string(Log::kMaxMessageBytes, 'y'), Log::kMaxMessageBytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.Clear();
        Log::Warning(c.message);
        const auto records = sink.Records();
        ASSERT_EQ(records.size(), 1u);
        const std::string& written = records[0].message;
        EXPECT_EQ(written.substr(0, c.kept), c.message.substr(0, c.kept));
        if (c.message.size() <= Log::kMaxMessageBytes) {
            EXPECT_EQ(written, c.message);
        } else {
            // The marker gives the size of the whole message, not of the part removed: 1048576 for
            // the one-megabyte case.
            EXPECT_EQ(written.substr(c.kept), " …[cut, " + std::to_string(c.message.size()) + " bytes in all]");
        }
    }
    const auto lines = ConsoleLines();
    ASSERT_EQ(lines.size(), 3u);
    // The 64 spare bytes make room for the level prefix and the cut marker, which come on top of
    // the limited message.
    for (const auto& line : lines) EXPECT_LE(line.size(), Log::kMaxMessageBytes + 64);
}

TEST_F(LogTest, ProgressLinesKeepTheirLevelButReachTheConsoleOnlyWhileItShowsProgress) {
    LogCapture sink;
    Log::SetConsoleLevel(LogLevel::Warning);
    Log::SetConsoleShowsProgress(false);
    // Error would pass the Warning level set above, so only the progress switch keeps this line
    // off the console.
    Log::Progress(LogLevel::Error, "SDKSupervisorDemo");
    Log::Error("a real problem");
    Log::SetConsoleLevel(LogLevel::Info);
    // SetUp resets the console level but not this switch, so leaving it off would carry over into
    // later tests.
    Log::SetConsoleShowsProgress(true);
    Log::Progress(LogLevel::Error, "DeployPlatform");

    EXPECT_EQ(ConsoleLines(), (std::vector<std::string>{"[error] a real problem", "[error] DeployPlatform"}));
    const auto records = sink.Records();
    // The sink gets all three lines, including the progress line the console left out, and the
    // progress flag tells them apart.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, LogLevel::Error);
    EXPECT_EQ(records[0].message, "SDKSupervisorDemo");
    EXPECT_TRUE(records[0].progress);
    EXPECT_FALSE(records[1].progress);
}

}  // namespace
}  // namespace engine
