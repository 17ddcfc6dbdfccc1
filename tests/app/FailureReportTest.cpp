/*
 * Puts the program into situations that go wrong, such as a full disk, a hang-up, a data folder
 * already in use, malformed option values and bad tables, and checks how it reports them. Exit
 * code and message are one half; the other is that a failed run leaves the previous save or table
 * as it was. Runs through Giftcarver yield their result once the program has ended. The hang-up
 * case starts the program with fork and execl instead, because it has to send a signal while the
 * game is still running.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "../data/DataTestSupport.h"
#include "ProgramRun.h"
#include "app/DataFolderLock.h"
#include "engine/PreferenceStore.h"

namespace {

using J = nlohmann::ordered_json;
using testsupport::Giftcarver;
using testsupport::RunResult;

// Goes in front of the program's command line. The variables are dropped for that run alone; the
// environment of the test process stays unchanged.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";

// Reads the bytes without newline conversion, so the result can be compared exactly. A file that
// cannot be opened yields an empty text, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Plays once normally to get a save, then again with writes failing, and expects the leave time of
// the first run to survive. The second run must exit with 1 even though the game itself played to
// its end.
TEST(FailureReportTest, ARefusedSaveFailsTheRunAndKeepsThePreviousSave) {
    testsupport::TempFolder saves;
    const std::string dataDir = saves.Path().string();
    ASSERT_EQ(Giftcarver({"--headless", "--frames", "120", "--data-dir", dataDir}).exitCode, 0);
    const auto file = engine::PreferenceFileIn(saves.Path());
    const std::string previousLeaveTime = engine::PreferenceStore::Open(file)->GetString("GatherImdex");
    ASSERT_FALSE(previousLeaveTime.empty());

    // Kept open here, the store's shared files stay as they are: the run's first
    // write to its log then meets the full disk.
    const auto heldOpen = engine::PreferenceStore::Open(file);
    ASSERT_NE(heldOpen, nullptr);
    // Without the pause both runs could end within the same second; their leave times would be
    // equal and the last check would pass even if the save had been overwritten.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // another leave time, to the second
    const RunResult run = Giftcarver({"--headless", "--frames", "120", "--data-dir", dataDir},
                                     testsupport::WithFullDisk() + " " + kNoDisplay);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "giftcarver: the progress could not be saved; the previous save was kept"))
        << run.output;
    EXPECT_EQ(heldOpen->GetString("GatherImdex"), previousLeaveTime);
}

// The default action of SIGHUP ends a process at once, which would lose the progress. The game has
// to leave its loop, print its summary and exit with 0 instead.
TEST(FailureReportTest, AHangUpEndsTheGameAsQuittingDoes) {
    testsupport::TempFolder saves;
    const auto output = saves.Path() / "output.txt";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Both streams go to one file, which the parent reads after the child has ended;
        // descriptors redirected here stay in force across execl.
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        const std::string dataDir = (saves.Path() / "data").string();
        // The frame count still fits a 32-bit int but is far too large to be played out here, so
        // the end of the run must come from the signal.
        execl(GIFTCARVER_PROGRAM, GIFTCARVER_PROGRAM, "--headless", "--frames", "2000000000", "--data-dir",
              dataDir.c_str(), static_cast<char*>(nullptr));
        // Reached when execl fails. _exit skips the exit handlers and buffers inherited from the
        // test process, which must not run twice; 127 is what shells use for a command that could
        // not be started.
        _exit(127);
    }
    // The lock file appears once the game has taken the hang-up over.
    const auto lock = saves.Path() / "data" / std::string(DataFolderLock::kFileName);
    // Bounds the wait, so that a game that never gets as far as its lock fails the test instead of
    // stalling it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!std::filesystem::exists(lock) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(std::filesystem::exists(lock));
    kill(child, SIGHUP);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Separates a process that ended by its own exit from one killed by the signal; WEXITSTATUS
    // has a meaning in the first case alone.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0) << ReadText(output);
    EXPECT_TRUE(Contains("\n" + ReadText(output), "\nframes ")) << ReadText(output);
}

// The lock is tried from within this process and from a separate program, and both must be turned
// away while firstGame is alive.
TEST(FailureReportTest, ASecondGameOnTheSameDataFolderIsRefused) {
    testsupport::TempFolder saves;
    std::string error;
    {
        const auto firstGame = DataFolderLock::Take(saves.Path(), error);
        ASSERT_NE(firstGame, nullptr) << error;
        EXPECT_EQ(DataFolderLock::Take(saves.Path(), error), nullptr);
        EXPECT_TRUE(Contains(error, "is in use by another giftcarver")) << error;

        const RunResult run = Giftcarver({"--headless", "--frames", "10", "--data-dir", saves.Path().string()});
        EXPECT_EQ(run.exitCode, 1) << run.output;
        EXPECT_TRUE(Contains(run.output, "is in use by another giftcarver")) << run.output;
        // The refused game must stop before it touches the saves, so not even an empty preference
        // file may appear.
        EXPECT_FALSE(std::filesystem::exists(engine::PreferenceFileIn(saves.Path())));
    }
    // Leaving the block above destroyed firstGame and with it the lock, so the same folder must
    // now be free again.
    const RunResult run = Giftcarver({"--headless", "--frames", "10", "--data-dir", saves.Path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(FailureReportTest, MalformedValuesAreUsageErrors) {
    // Covers values that are missing, not numeric, negative or too large. 99999999999 does not fit
    // 32 bits and must be refused rather than wrapped to some other frame count; two growth
    // factors are refused because the table needs ten.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--data-dir", ""}, "--data-dir needs a folder"},
        {{"--content", ""}, "--content needs a folder"},
        {{"--data-dir"}, "--data-dir needs a folder"},
        {{"--screenshot", ""}, "--screenshot needs a file"},
        {{"--frames", "-5"}, "--frames needs a whole number"},
        {{"--frames", "99999999999"}, "--frames needs a whole number"},
        {{"economy", "--levels"}, "--levels needs a whole number from 1 to 1000"},
        {{"economy", "--levels", "ten"}, "--levels needs a whole number from 1 to 1000"},
        {{"economy", "--levels", "-3"}, "--levels needs a whole number from 1 to 1000"},
        {{"economy", "--levels", "99999999"}, "--levels needs a whole number from 1 to 1000"},
        {{"economy", "--settings"}, "--settings needs a file"},
        {{"money-text", "--groups"}, "--groups needs a whole number"},
        {{"money-text", "--groups", "x", "7"}, "--groups needs a whole number"},
        {{"level-costs", "--out"}, "--out needs a file"},
        {{"level-costs", "--out", "t.json", "--growth"}, "--growth needs 10 growth factors"},
        {{"level-costs", "--out", "t.json", "--growth", "1.1,1.2"}, "the table needs one per row, 10"},
        {{"check-content", "a", "b"}, "give at most one folder"},
    };
    for (const auto& [arguments, message] : cases) {
        const RunResult run = Giftcarver(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0] << " " << (arguments.size() > 1 ? arguments[1] : "");
        EXPECT_TRUE(Contains(run.output, message)) << run.output;
    }
}

// An existing table must survive both a failing write and content that is too short to build a new
// one.
TEST(FailureReportTest, LevelCostsNeverLeavesABrokenOrShortTable) {
    testsupport::TempFolder folder;
    const auto out = folder.Path() / "levels.json";
    const std::string old = "[\"the old table\"]\n";
    testsupport::WriteFile(out, old);

    RunResult run = Giftcarver({"level-costs", "--out", out.string()}, testsupport::WithFullDisk());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(ReadText(out), old);
    // The old table has to be the single entry in the folder: a partly written helper file left
    // behind would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);

    testsupport::TempFolder content;
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto table = content.Path() / "Configs" / "ProductionNewMathf.json";
    J rows = J::parse(std::ifstream(table));
    // Keeps rows 0 and 1, so the message must report 2 rows. The fault lies in the content and not
    // in the command line, hence exit code 1.
    rows.erase(rows.begin() + 2, rows.end());
    testsupport::WriteJson(table, rows);
    run = Giftcarver({"--content", content.Path().string(), "level-costs", "--out", out.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(Contains(run.output, "has 2 rows; 10 are needed")) << run.output;
    EXPECT_EQ(ReadText(out), old);
}

// Feeds the same bad row to the economy command and to check-content and expects the same
// complaint from both, so the two cannot drift apart in what they accept.
TEST(FailureReportTest, EconomySettingsAreJudgedLikeTheTables) {
    struct Case {
        std::string name;
        std::string value;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"基础展位数", "-3", "\"-3\" is negative"},
        {"展位消耗指数", "-1.5", "\"-1.5\" is negative"},
        {"增益基础消耗", "-100", "\"-100\" is negative"},
        {"增益基础消耗", "lots", "\"lots\" is not an amount of money"},
        {"基础展位数x", "3", "\"基础展位数x\" is not a setting the game reads"},
    };
    for (const Case& bad : cases) {
        testsupport::TempFolder folder;
        const auto settings = folder.Path() / "settings.json";
        testsupport::WriteJson(settings, J::array({{{"Name", bad.name}, {"Value", bad.value}}}));
        RunResult run = Giftcarver({"economy", "--levels", "3", "--settings", settings.string()});
        EXPECT_EQ(run.exitCode, 1) << bad.name << ": " << run.output;
        EXPECT_TRUE(Contains(run.output, bad.problem)) << run.output;

        // The same row in the shipped table is refused by check-content.
        std::filesystem::copy(GIFTCARVER_CONTENT_DIR, folder.Path() / "content",
                              std::filesystem::copy_options::recursive);
        const auto config = folder.Path() / "content" / "Configs" / "Config.json";
        J rows = J::parse(std::ifstream(config));
        rows.push_back({{"ID", "99"}, {"Name", bad.name}, {"Value", bad.value}});
        // The bad row was added at the end, so the first row with its name is the shipped one;
        // removing that avoids a duplicate that could cause a different complaint. The unknown
        // name has no shipped row, and without this condition find_if would return the bad row
        // itself and erase the case under test.
        if (bad.name != "基础展位数x") {
            rows.erase(std::find_if(rows.begin(), rows.end(), [&](const J& row) { return row["Name"] == bad.name; }));
        }
        testsupport::WriteJson(config, rows);
        run = Giftcarver({"check-content", (folder.Path() / "content").string()});
        EXPECT_EQ(run.exitCode, 1) << bad.name << ": " << run.output;
        EXPECT_TRUE(Contains(run.output, bad.problem)) << run.output;
    }
}

}  // namespace
