// The game's log file and terminal, and the desktop SDK's settings, as the program uses them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ProgramRun.h"
#include "engine/TextFile.h"
#include "support/TempFolder.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

std::string TextOf(const std::filesystem::path& file) { return engine::TextFile::Read(file).text(); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(LogAndSdkSettingsTest, TheTerminalIsQuietTheLogFileKeepsTheProgressLines) {
    testsupport::TempFolder saves;
    const RunResult quiet = Giftcarver({"--headless", "--frames", "30", "--data-dir", saves.Path().string()});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
    // A run without --verbose prints nothing of the progress lines, yet the log file read below
    // has to hold them.
    EXPECT_FALSE(Contains(quiet.output, "SDKSupervisorDemo")) << quiet.output;
    const std::string log = TextOf(saves.Path() / "giftcarver.log");
    // The trailing newline pins the end of the line, so an entry with more text after the name
    // would not match.
    EXPECT_TRUE(Contains(log, "[error] SDKSupervisorDemo\n")) << log;
    EXPECT_TRUE(Contains(log, "[error] DeployPlatform\n")) << log;

    // This run uses the same data folder as the quiet one, so the log may already hold the lines
    // from before; that is why just the terminal output is checked here.
    const RunResult verbose =
        Giftcarver({"--headless", "--frames", "30", "--verbose", "--data-dir", saves.Path().string()});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
    EXPECT_TRUE(Contains(verbose.output, "[error] SDKSupervisorDemo")) << verbose.output;
}

TEST(LogAndSdkSettingsTest, SettingsThatAreMissingOrBrokenStopTheStartWithTheReason) {
    testsupport::TempFolder saves;
    const auto broken = saves.Path() / "broken.json";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program is started on it.
    std::ofstream(broken) << R"({"ads":{"fillRate":7}})";
    struct Case {
        std::string file;
        std::string reason;
    };
    // The first file is never created; the second parses as JSON but holds a fillRate of 7,
    // outside 0 to 1.
    for (const Case& c : {Case{(saves.Path() / "none.json").string(), "are missing"},
                          Case{broken.string(), "\"fillRate\" is not a number from 0 to 1"}}) {
        SCOPED_TRACE(c.file);
        // The data folder is a subfolder, apart from the broken settings file, so the program
        // meets that file through --sdk-config alone. An exit code of 1 also differs from the -1
        // that Giftcarver reports when the program did not start or was killed by a signal.
        const RunResult run = Giftcarver(
            {"--headless", "--frames", "5", "--sdk-config", c.file, "--data-dir", (saves.Path() / "data").string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, c.reason)) << run.output;
    }
}

TEST(LogAndSdkSettingsTest, AnalyticsOfAPlayedGiftAreKeptAndNoKeyIsWrittenAnywhere) {
    testsupport::TempFolder saves;
    // No --sdk-config is passed in this test; the settings lie in the data folder under the name
    // sdk-config.json.
    std::ofstream(saves.Path() / "sdk-config.json")
        << R"({"params":{"isUseGameAnalytics":1,"gameAnalyticsGamekey":"gk-4f1c9a","isCommonLog":1,)"
           R"("gameAnalyticsSecretkey":"sk-9b7e21d0","isUseUmeng":1,"umengAppkey":"uk-55aa"}})";
    const RunResult run = Giftcarver({"--headless", "--demo", "road", "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::string analytics = TextOf(saves.Path() / "analytics.jsonl");
    // The match needs both fields side by side, in this order and without spaces, so a change in
    // how the lines are written breaks it even when the data is the same.
    EXPECT_TRUE(Contains(analytics, R"("type":"design","event":"Guide_start")")) << analytics;
    const std::string log = TextOf(saves.Path() / "giftcarver.log");
    EXPECT_TRUE(Contains(log, "[error] Guide_start   ----------测试数据-------------")) << log;
    // Each key is a different text, so the failure message tells which one leaked, and all three
    // places the program writes to are searched.
    for (const char* key : {"gk-4f1c9a", "sk-9b7e21d0", "uk-55aa"}) {
        EXPECT_FALSE(Contains(analytics, key)) << key;
        EXPECT_FALSE(Contains(log, key)) << key;
        EXPECT_FALSE(Contains(run.output, key)) << key;
    }
}

}  // namespace
