/*
 * Checks the analytics that write one JSON object per line to a file in a given folder. Each test
 * works in a temporary folder with a clock fixed at one moment, so whole lines can be compared as
 * text. A service has to be started before its events are written. The tests then read the file
 * back to check its content, its rotation at a size bound and the count of lines lost when the
 * folder cannot be used.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/JsonText.h"
#include "engine/TextFile.h"
#include "sdk/JsonLinesAnalytics.h"
#include "support/TempFolder.h"

namespace {

using Zentrik::SDKManager::JsonLinesAnalytics;

// Splits at line feeds and returns only finished lines: text after the last line feed is left out,
// so an event counts only once its line is complete.
std::vector<std::string> Lines(const std::filesystem::path& file) {
    const auto text = engine::TextFile::Read(file);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.text().find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.text().substr(start, end - start));
    }
    return lines;
}

std::chrono::system_clock::time_point Christmas() {
    return std::chrono::system_clock::from_time_t(1798156800);  // 2026-12-25T00:00:00Z
}

TEST(JsonLinesAnalyticsTest, EachEventIsOneJsonLineAndNoKeyIsWritten) {
    testsupport::TempFolder folder;
    JsonLinesAnalytics analytics(folder.Path(), Christmas);
    // Initialize starts the "event" service and Start the "channel" service. Each writes a start
    // line, which with the two events makes four lines.
    analytics.Initialize("game-key-1", "secret-key-2");
    analytics.Start("umeng-app-key", "desktop");
    // Set after both starts, so the dimension appears in the design events but not in the start
    // lines.
    analytics.SetCustomDimension01("newPlayer");
    analytics.AddDesignEvent("Offline_X2_ADS:2");
    analytics.AddDesignEvent("Level", 2.5f);

    const auto lines = Lines(analytics.File());
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], R"({"time":"2026-12-25T00:00:00Z","service":"event","type":"start"})");
    EXPECT_EQ(lines[1], R"({"time":"2026-12-25T00:00:00Z","service":"channel","type":"start"})");
    EXPECT_EQ(lines[2], R"({"time":"2026-12-25T00:00:00Z","service":"event","type":"design",)"
                        R"("event":"Offline_X2_ADS:2","dimension01":"newPlayer"})");
    for (const std::string& line : lines) {
        EXPECT_TRUE(engine::ParseJson(line).has_value()) << line;
        // Searches each line for the keys given above, so a key written under any field name would
        // be found.
        for (const char* secret : {"game-key-1", "secret-key-2", "umeng-app-key"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

TEST(JsonLinesAnalyticsTest, EventsBeforeTheServiceStartsGoNowhere) {
    testsupport::TempFolder folder;
    JsonLinesAnalytics analytics(folder.Path(), Christmas);
    analytics.AddDesignEvent("Guide_start");
    // Not even an empty file is created before the start.
    EXPECT_FALSE(std::filesystem::exists(analytics.File()));
}

TEST(JsonLinesAnalyticsTest, TheFileIsRotatedBeforeItOutgrowsItsBound) {
    testsupport::TempFolder folder;
    constexpr std::uintmax_t kBound = 4096;
    JsonLinesAnalytics analytics(folder.Path(), Christmas, kBound);
    analytics.Initialize("game-key", "secret");
    // Each line takes more than 80 bytes, so 200 events need over 16000 and fill the bound of 4096
    // several times.
    for (int i = 0; i < 200; ++i) analytics.AddDesignEvent("Guide_cut_" + std::to_string(i));

    EXPECT_LE(std::filesystem::file_size(analytics.File()), kBound);
    const auto older = folder.Path() / JsonLinesAnalytics::kOlderFileName;
    // Rotation leaves the earlier lines under the older name, and that file has to keep to the
    // bound as well.
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(older), kBound);
    // The last event must be in the current file: rotating makes room for a line and does not drop
    // it.
    const auto newest = Lines(analytics.File());
    ASSERT_FALSE(newest.empty());
    EXPECT_NE(newest.back().find("Guide_cut_199"), std::string::npos) << "the latest event is kept";
}

TEST(JsonLinesAnalyticsTest, AFolderThatCannotBeWrittenLosesLinesWithoutHarm) {
    testsupport::TempFolder folder;
    // A plain file stands where the folder should be, so no file can be created below this path.
    const auto blocked = folder.Path() / "file-not-folder";
    { std::ofstream(blocked) << "x"; }
    JsonLinesAnalytics analytics(blocked, Christmas);
    analytics.Initialize("game-key", "secret");
    analytics.AddDesignEvent("Offline_X1");
    analytics.AddDesignEvent("Offline_X1");
    EXPECT_EQ(analytics.LostLines(), 3) << "the start line and both events";
}

}  // namespace
