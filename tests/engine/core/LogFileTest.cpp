/*
 * Checks the on-disk log through a temporary folder. Lines reach the file by two routes: through
 * the static Log while a LogFile is open, or straight through Write when the test needs bulk. The
 * results are then read back from disk. The last test covers the failed open, which returns null
 * and fills in the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/LogFile.h"
#include "engine/TextFile.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(LogFileTest, EveryLineOfEveryLevelIsKeptWithItsTimeAndLevel) {
    testsupport::TempFolder folder;
    const auto path = folder.Path() / "logs" / "giftcarver.log";
    {
        // Leaving this block releases the file, so the line logged after it must not appear in the
        // text read below.
        auto file = LogFile::Open(path);
        ASSERT_NE(file, nullptr);
        // The console switch is static state shared with other tests, so it is turned back on
        // before the block ends.
        Log::SetConsoleEnabled(false);
        Log::Info("a step");
        Log::Progress(LogLevel::Error, "SDKSupervisorDemo");
        Log::SetConsoleEnabled(true);
    }
    Log::Info("after the file closed");
    const std::string text = TextFile::Read(path).text();
    EXPECT_NE(text.find("Z [info] a step\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Z [error] SDKSupervisorDemo\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after the file closed"), std::string::npos);
}

TEST(LogFileTest, TheFileIsRotatedBeforeItOutgrowsItsBound) {
    testsupport::TempFolder folder;
    const auto path = folder.Path() / "giftcarver.log";
    auto file = LogFile::Open(path);
    ASSERT_NE(file, nullptr);
    const std::string line(Log::kMaxMessageBytes - 100, 'x');
    // The division rounds down, so the ten extra lines push the total past kMaxBytes and force at
    // least one rotation.
    const int lines = static_cast<int>(LogFile::kMaxBytes / line.size()) + 10;
    for (int i = 0; i < lines; ++i) file->Write({LogLevel::Info, line + std::to_string(i)});

    EXPECT_LE(std::filesystem::file_size(path), LogFile::kMaxBytes);
    EXPECT_LE(std::filesystem::file_size(file->OlderPath()), LogFile::kMaxBytes);
    const std::string newest = TextFile::Read(path).text();
    EXPECT_NE(newest.find(line + std::to_string(lines - 1) + "\n"), std::string::npos) << "the latest line is kept";
}

TEST(LogFileTest, AFileThatCannotBeOpenedSaysWhy) {
    testsupport::TempFolder folder;
    std::string error;
    EXPECT_EQ(LogFile::Open(folder.Path(), &error), nullptr) << "a folder is no log file";
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
