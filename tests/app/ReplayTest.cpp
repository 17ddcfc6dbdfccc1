/*
 * Checks that a recorded play can be played again with the same result, that unsuitable recordings
 * are refused with a reason, and that a recording survives being written and read. The first two
 * tests start the built program through Giftcarver and judge it by its exit code, its output and
 * the files it leaves. The last one works on PlayRecording alone, in this process. The summary
 * line is the measure of a replay: SummaryLine cuts it out of each run's output and the two texts
 * must be equal.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "data/PlayRecording.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The run's last line: "frames N, money …, booths …".
std::string SummaryLine(const std::string& output) {
    // Searching from the end finds the last such line. For "a\nframes 5\n" the start is 1 and the
    // next line break is at 10, so 8 characters from position 2 are returned: "frames 5".
    const std::size_t start = output.rfind("\nframes ");
    // A summary on the very first line has no line break before it; rfind with position 0 tests
    // just the beginning of the text. Without any summary the result is empty.
    if (start == std::string::npos) return output.rfind("frames ", 0) == 0 ? output.substr(0, output.find('\n')) : "";
    // If the output ends without a line break, find gives npos, the length becomes huge and substr
    // stops at the end of the text.
    return output.substr(start + 1, output.find('\n', start + 1) - start - 1);
}

// Binary mode keeps the bytes as they are, which the comparison of the database file needs.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

TEST(ReplayTest, AReplayOfARecordedRoadDemoEndsWithTheSameSummaryAndLeavesTheSavesAlone) {
    testsupport::TempFolder saves;
    // The recording lies outside the data folder, so the save folder holds just what the program
    // itself puts there.
    testsupport::TempFolder files;
    const std::string file = (files.Path() / "play.replay").string();
    const RunResult recorded = Giftcarver(
        {"--headless", "--demo", "road", "--gifts", "2", "--data-dir", saves.Path().string(), "--record", file});
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string summary = SummaryLine(recorded.output);
    // This also proves that the summary is not empty; otherwise two runs without a summary would
    // compare as equal below.
    ASSERT_TRUE(Contains(summary, "booths 3")) << recorded.output;

    const std::string savedBefore = ReadText(saves.Path() / "prefs.sqlite3");
    const RunResult replayed = Giftcarver({"--headless", "--replay", file, "--data-dir", saves.Path().string()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(SummaryLine(replayed.output), summary) << replayed.output;
    EXPECT_EQ(ReadText(saves.Path() / "prefs.sqlite3"), savedBefore) << "the replay played on a scratch copy";
}

TEST(ReplayTest, AReplayOfOtherContentOrAMalformedFileSaysWhyAndStops) {
    testsupport::TempFolder files;
    PlayRecording recording;
    // The recording carries the version of the content used by the tests, so the cases built on it
    // are refused for the line added to them and not for their content.
    recording.contentVersion = PlayRecording::ContentVersion(GIFTCARVER_CONTENT_DIR);
    // With 10 frames, the event on frame 11 in the cases below lies past the end.
    recording.frames = 10;
    recording.screenWidth = 1080;
    recording.screenHeight = 1920;
    PlayRecording other = recording;
    other.contentVersion = "825-0000000000000000";
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The last four cases append one event line to the text of a valid recording without events.
    // Each reason is a part of the message, so the wording around it may change.
    const std::vector<Case> cases = {
        {"other content", other.ToText(), "recorded with other content"},
        {"not a replay", "frames 600\n", "not a Gift Carver replay"},
        {"newer", "giftcarver-replay 9\n{}\n", "newer version of the game"},
        {"event past the end", recording.ToText() + "11 d 0\n", "out of the recording's frames"},
        {"unknown event", recording.ToText() + "0 z 1\n", "is not an event"},
        {"button 7", recording.ToText() + "0 d 7\n", "is not an event"},
        {"pointer at infinity", recording.ToText() + "0 m inf 3\n", "is not an event"},
    };
    for (const Case& c : cases) {
        const auto file = files.Path() / "bad.replay";
        // Every case reuses the same file name; truncating removes the previous text, and the
        // stream closes at the end of the statement, before the program reads the file.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.text;
        const RunResult run = Giftcarver({"--headless", "--replay", file.string()});
        EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.output;
        EXPECT_TRUE(Contains(run.output, c.reason)) << c.name << "\n" << run.output;
        EXPECT_FALSE(Contains(run.output, "\nframes ")) << c.name << ": nothing was played\n" << run.output;
    }
}

TEST(ReplayTest, ARecordingReadsBackAsItWasWritten) {
    PlayRecording recording;
    recording.contentVersion = "1-00";
    // The largest unsigned 64-bit value, 2^64 - 1: it would not survive a detour through a signed
    // integer or a double.
    recording.seed = 18446744073709551615ULL;
    recording.frames = 500;
    recording.screenWidth = 540;
    recording.screenHeight = 960;
    // Beyond 2^53, so a double could not hold this reading exactly.
    recording.clockReadings = {1798171124563849646LL};
    recording.startingTexts["UserData"] = "{\"CurrentMoney\":\"5\"}";
    recording.startingFloats["GlobalVolume"] = 0.25f;
    const auto input = [](std::int32_t frame, engine::InputEvent event) {
        PlayRecording::Event e;
        e.frame = frame;
        e.input = event;
        return e;
    };
    recording.events = {input(0, engine::InputEvent::ApplicationFocus(true)),
                        input(3, engine::InputEvent::PointerMove({270.0f, 558.76013f})),
                        input(3, engine::InputEvent::PointerDown(0)),
                        input(4, engine::InputEvent::PointerUp(0)),
                        input(90, engine::InputEvent::KeyDown(engine::KeyCode::A)),
                        input(499, engine::InputEvent::ApplicationQuit())};
    PlayRecording::Event resized;
    resized.frame = 120;
    resized.kind = PlayRecording::Event::Kind::Screen;
    resized.width = 800;
    resized.height = 600;
    // Index 5 lies between the key on frame 90 and the quit on frame 499, so the resize on frame
    // 120 keeps the events in frame order. It is also the index checked after reading back.
    recording.events.insert(recording.events.begin() + 5, resized);

    std::string problem;
    const auto read = PlayRecording::FromText(recording.ToText(), problem);
    ASSERT_TRUE(read) << problem;
    // Comparing the texts covers the fields that are not checked one by one below, such as the
    // clock readings and the starting values.
    EXPECT_EQ(read->ToText(), recording.ToText());
    ASSERT_EQ(read->events.size(), recording.events.size());
    EXPECT_EQ(read->events[1].input.position.y, 558.76013f) << "positions read back to the bit";
    EXPECT_EQ(read->events[5].width, 800);
    EXPECT_EQ(read->seed, recording.seed);
}

}  // namespace
