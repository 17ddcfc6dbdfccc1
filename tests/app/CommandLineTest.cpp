/*
 * Runs the giftcarver program with one command line after another and judges it from outside, by
 * its exit code, its printed text and the files it leaves behind. Exit code 0 stands for success,
 * 1 for content, settings or saves that the program refuses, and 2 for a command line that makes
 * no sense. Cases that need damaged content copy the shipped folder into a temporary one and break
 * the copy, so the shipped tables stay intact for the other tests. Runs meant to play the game get
 * a temporary data folder, which keeps their saves apart.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../data/DataTestSupport.h"
#include "ProgramRun.h"
#include "engine/PreferenceStore.h"

namespace {

using J = nlohmann::ordered_json;

using testsupport::Giftcarver;
using testsupport::RunResult;

// The words come in file order from the shipped table, so the expected texts below follow the
// table when its words change. A missing file or a row without "company" makes the JSON library
// throw, which fails the calling test.
std::vector<std::string> ShippedUnitWords() {
    std::ifstream in(std::string(GIFTCARVER_CONTENT_DIR) + "/Configs/BigIntergaeIndex.json");
    std::vector<std::string> words;
    for (const auto& row : J::parse(in)) words.push_back(row.at("company").get<std::string>());
    return words;
}

// Pins three rules. Decimals are cut off, not rounded: 12345 gives 12.34 and 999999 gives 999.99.
// An exact multiple such as 1000 shows no decimals, while 1001 shows 1.00. From 10^6 on, a factor
// of 1000 moves one word further, so 10^(3n) takes unit[n - 1] and 10^18 takes unit[5].
TEST(CommandLineTest, MoneyTextReproducesTheMoneyTable) {
    const auto unit = ShippedUnitWords();
    // The table below reads up to unit[5]; a shorter unit table must stop the test here, before an
    // index runs past the end.
    ASSERT_GE(unit.size(), 6u);
    const std::vector<std::pair<std::string, std::string>> table = {
        {"0", "0"},
        {"7", "7" + unit[0]},
        {"999", "999" + unit[0]},
        {"1000", "1" + unit[0]},
        {"1001", "1.00" + unit[0]},
        {"1050", "1.05" + unit[0]},
        {"1200", "1.20" + unit[0]},
        {"12345", "12.34" + unit[0]},
        {"999999", "999.99" + unit[0]},
        {"1000000", "1" + unit[1]},
        {"1234567", "1.23" + unit[1]},
        {"123456789", "123.45" + unit[1]},
        {"1234567890", "1.23" + unit[2]},
        {"999999999999", "999.99" + unit[2]},
        {"10^12", "1" + unit[3]},
        {"1234567890123", "1.23" + unit[3]},
        {"10^15", "1" + unit[4]},
        {"10^18", "1" + unit[5]},
    };
    // All amounts go into one run, which prints a line per amount in the order given: the amount
    // as typed, a tab, its text. The whole output is compared, so a stray extra line fails the
    // test too.
    std::vector<std::string> arguments = {"money-text"};
    std::string expected;
    for (const auto& [value, text] : table) {
        arguments.push_back(value);
        expected += value + "\t" + text + "\n";
    }
    const RunResult run = Giftcarver(arguments);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, expected);
}

// Looks for the absence of the phrase that marks an amount without a unit. The texts themselves
// are not compared, so the test does not depend on which words the table holds that far up.
TEST(CommandLineTest, MoneyTextGivesEveryAmountUpTo10To300AUnit) {
    const RunResult run = Giftcarver({"money-text", "10^300", "10^301"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output.find("out range max unit"), std::string::npos) << run.output;
}

// Amounts too large for the unit table fall back to a mantissa with two decimals and a power of
// ten. Negative amounts are cut toward zero like positive ones: -1234 gives -1.23, where rounding
// down would give -1.24.
TEST(CommandLineTest, MoneyTextPastTheUnitTableIsTheExponentFormAndNegativesCarryAMinus) {
    const auto unit = ShippedUnitWords();
    RunResult run = Giftcarver({"money-text", "10^100000", "10^5000", "-999", "-1234"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("10^100000\t1.00e100000\n10^5000\t1.00e5000\n-999\t-999" + unit[0] + "\n-1234\t-1.23" +
                              unit[0] + "\n"),
              std::string::npos)
        << run.output;
    // The exponent form must stay the same when grouping is asked for, since there is no unit for
    // the groups to count in.
    run = Giftcarver({"money-text", "--groups", "2", "10^100000"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("10^100000\t1.00e100000\n"), std::string::npos) << run.output;
}

// With two groups the text keeps the two leading blocks of three digits and names the unit of the
// rest. 1234567890 splits into 1, 234, 567 and 890; "1,234" stays, the last two blocks are
// dropped, and what remains counts millions, hence unit[1].
TEST(CommandLineTest, MoneyTextGroupsAndRefusesWhatIsNotANumber) {
    const auto unit = ShippedUnitWords();
    RunResult run = Giftcarver({"money-text", "--groups", "2", "1234", "1234567890", "123456789012"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "1234\t1\n1234567890\t1,234" + unit[1] + "\n123456789012\t123,456" + unit[1] + "\n");

    // The argument must be a number to its last character. Reading just the leading digits would
    // turn "12x" into 12 and hide a typing error.
    run = Giftcarver({"money-text", "12x"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("\"12x\" is not a whole number"), std::string::npos) << run.output;
}

// Checks the printed cost table against figures worked out by hand from round settings. The gift
// costs fit 1000 * 1.5 * (level - 1), so level 3 costs 3000; the booth costs fit 500 + 500 * 2 *
// (level - 1), so level 3 costs 2500.
TEST(CommandLineTest, EconomyReproducesTheWorkedExamples) {
    testsupport::TempFolder folder;
    const auto settings = folder.Path() / "settings.json";
    testsupport::WriteJson(settings, J::array({
                                         {{"Name", "增益基础消耗"}, {"Value", "1000"}},
                                         {{"Name", "增益消耗指数"}, {"Value", "1.5"}},
                                         {{"Name", "增益增加"}, {"Value", "0.1"}},
                                         {{"Name", "展位基础消耗"}, {"Value", "500"}},
                                         {{"Name", "展位消耗指数"}, {"Value", "2"}},
                                         {{"Name", "基础增益数"}, {"Value", "1"}},
                                         {{"Name", "基础展位数"}, {"Value", "3"}},
                                     }));
    const RunResult run = Giftcarver({"economy", "--levels", "4", "--settings", settings.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Takes text up to a newline as a line and drops whatever follows the last newline. Output
    // that lacks the final newline therefore loses its last row and fails the count below: one
    // header and four levels make 5.
    for (std::size_t end; (end = run.output.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(run.output.substr(start, end - start));
    }
    ASSERT_EQ(lines.size(), 5u) << run.output;
    EXPECT_EQ(lines[0],
              "level,gift_upgrade_cost,gift_upgrade_cost_text,gift_value_percent,booth_upgrade_cost,"
              "booth_upgrade_cost_text,booths");
    // Unlike the line split above, this keeps the piece after the last comma, so six commas give
    // seven cells. Empty cells are kept as well. Quoting is not understood: a comma inside a cell
    // would raise the count, which the size check in the loop reports.
    auto cells = [](const std::string& line) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
            out.push_back(line.substr(from, comma - from));
        }
        out.push_back(line.substr(from));
        return out;
    };
    // gift: free, then 1500 at +10 %, then 3000 at +20 %; booths: 500, 1500, 2500, 3500
    const std::vector<std::vector<std::string>> expected = {{"1", "0", "100", "500", "3"},
                                                            {"2", "1500", "110", "1500", "4"},
                                                            {"3", "3000", "120", "2500", "5"},
                                                            {"4", "4500", "130", "3500", "6"}};
    // Row 0 of the output is the header, so the expectation at index 0 belongs to lines[1].
    for (std::size_t level = 0; level < expected.size(); ++level) {
        const auto row = cells(lines[level + 1]);
        ASSERT_EQ(row.size(), 7u) << lines[level + 1];
        // Cells 2 and 5 hold the costs as money text with unit words and are left out; the plain
        // numbers are compared.
        EXPECT_EQ((std::vector<std::string>{row[0], row[1], row[3], row[4], row[6]}), expected[level])
            << lines[level + 1];
    }
}

// First shows that the shipped tables pass, so that the failure further down can be blamed on the
// single value changed in the copy.
TEST(CommandLineTest, CheckContentPassesOnTheShippedTablesAndNamesProblemsOnABrokenCopy) {
    RunResult run = Giftcarver({"check-content"});
    EXPECT_EQ(run.exitCode, 0) << run.output;

    testsupport::TempFolder content;
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto config = content.Path() / "Configs" / "Config.json";
    J rows = J::parse(std::ifstream(config));
    // Stores a bare JSON number where the settings written in these tests use text such as "500".
    // Rows are counted from 0 in the message as they are here, so rows[2] is reported as row 2.
    rows[2]["Value"] = 500;
    testsupport::WriteJson(config, rows);
    run = Giftcarver({"check-content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Configs/Config.json, row 2, key \"Value\""), std::string::npos) << run.output;

    // The game itself refuses to start on the same tables, with the same lines.
    testsupport::TempFolder saves;
    run = Giftcarver({"--content", content.Path().string(), "--data-dir", saves.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Configs/Config.json, row 2, key \"Value\""), std::string::npos) << run.output;
}

// A named pipe no one writes to would block a reader for ever and /dev/zero never ends: both are
// named as problems without being read. The runs have a time limit so that a reader that opens
// them fails the test instead of hanging it.
TEST(CommandLineTest, FilesThatAreNoRegularFileAreRefusedUnread) {
    // When the limit expires, timeout ends the program and itself exits with 124, so a blocked
    // reader shows up as a wrong exit code or a missing message.
    const std::string kTimeLimit = "timeout 20";
    testsupport::TempFolder content;
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto pipe = content.Path() / "Configs" / "Encourage.json";
    // The copied table has to go first, because mkfifo and create_symlink both fail on a name that
    // already exists.
    std::filesystem::remove(pipe);
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto zero = content.Path() / "Configs" / "Language.json";
    std::filesystem::remove(zero);
    // The link itself is harmless to inspect; the expected message speaks of a character device,
    // so the check must follow the link and judge its target.
    std::filesystem::create_symlink("/dev/zero", zero);

    RunResult run = Giftcarver({"check-content", content.Path().string()}, kTimeLimit);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Configs/Encourage.json: the file is a named pipe, not a regular file"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("Configs/Language.json: the file is a character device, not a regular file"),
              std::string::npos)
        << run.output;

    // The settings file reaches the program by another option than the content folder, and must be
    // refused in the same way. Here timeout's own 124 would satisfy the exit code check, so it is
    // the message that proves the refusal.
    run = Giftcarver({"economy", "--levels", "1", "--settings", pipe.string()}, kTimeLimit);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("the file is a named pipe, not a regular file"), std::string::npos) << run.output;
}

// A table nested 100,000 levels deep used to overflow the stack when its parsed tree was freed;
// every reader now refuses it with a problem line, and the game does not start on it.
TEST(CommandLineTest, ATableNestedTooDeepIsAProblemNotACrash) {
    // The brackets balance and a second key follows the nested value, so the text is well-formed
    // JSON. Its depth is thus the reason for the refusal, not a syntax error.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"b\":1}";
    testsupport::TempFolder content;
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto config = content.Path() / "Configs" / "Config.json";
    // The stream is a temporary that closes at the end of this statement, so the whole table is on
    // disk before the program starts.
    std::ofstream(config, std::ios::trunc) << "[" << deep << "]";

    RunResult run = Giftcarver({"check-content", content.Path().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Configs/Config.json: the file is nested deeper than 64 levels"), std::string::npos)
        << run.output;

    // A crash would end the run by a signal; exit code 1 shows that the game stopped in an orderly
    // way on the same table.
    testsupport::TempFolder saves;
    run = Giftcarver(
        {"--headless", "--frames", "5", "--content", content.Path().string(), "--data-dir", saves.Path().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;

    run = Giftcarver({"economy", "--levels", "1", "--settings", config.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("nested deeper than 64 levels"), std::string::npos) << run.output;
}

// Where no window can be opened, the game must still run its start-up and main scene.
const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY";
// A first run after start-up: the loading scene gave way to the main scene and its HUD.
const std::string kFirstRunSummary = "money 0, income 0/秒, booths 3, gift level 1, panel UIMainPanel\n";

TEST(CommandLineTest, HeadlessGamePlaysTheStartUpAndEndsWithTheSummaryLine) {
    testsupport::TempFolder saves;
    const RunResult run = Giftcarver({"--headless", "--frames", "200", "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The summary begins a line of its own (the first one on a quiet terminal).
    EXPECT_NE(("\n" + run.output).find("\nframes 200, " + kFirstRunSummary), std::string::npos) << run.output;

    // Ending the run is quitting: the leave time is stored.
    const auto store = engine::PreferenceStore::Open(saves.Path() / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    // The leave time is kept as text under this key. Its value depends on the clock, so the test
    // asks just that there is one.
    EXPECT_FALSE(store->GetString("GatherImdex").empty());
}

// Timings differ from run to run, so the fixed words, the frame count and the order of the two
// lines are checked, not the measured values.
TEST(CommandLineTest, FrameStatsFollowTheSummaryLineWithEveryFrameCounted) {
    testsupport::TempFolder saves;
    const RunResult run =
        Giftcarver({"--headless", "--frames", "120", "--frame-stats", "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const std::string lines = "\n" + run.output;  // the summary may be the first line
    const std::size_t summary = lines.find("\nframes 120, " + kFirstRunSummary);
    const std::size_t stats = lines.find("\nframe stats: 120 frames, median ");
    ASSERT_NE(summary, std::string::npos) << run.output;
    ASSERT_NE(stats, std::string::npos) << run.output;
    EXPECT_LT(summary, stats);
    // The search starts at the statistics line, so the same words printed earlier cannot satisfy
    // it. 16.7 ms is the time one frame has at 60 frames per second.
    EXPECT_NE(lines.find(" over 16.7 ms (", stats), std::string::npos) << run.output;
}

// Neither --headless nor --frames is given. The program must switch to headless by itself and also
// end by itself, after 600 frames; without such a limit this test would never return.
TEST(CommandLineTest, WithoutADisplayTheGameRunsHeadlessInsteadOfFailing) {
    testsupport::TempFolder saves;
    const RunResult run = Giftcarver({"--data-dir", saves.Path().string()}, kNoDisplay);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(("\n" + run.output).find("\nframes 600, " + kFirstRunSummary), std::string::npos) << run.output;
}

TEST(CommandLineTest, GameOptionsThatMakeNoSenseShowUsage) {
    // Pairs a command line with a part of the message it must produce. A valid game option next to
    // a command is an error too, not ignored: "money-text 7 --frames 3" is refused although 3
    // frames would be fine for the game. An unknown demo name gets the same message as a missing
    // one.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--frames", "0"}, "--frames needs a whole number"},
        {{"--frames", "12x"}, "--frames needs a whole number"},
        {{"--frames"}, "--frames needs a whole number"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--headless", "--screenshot", "shot.png"}, "cannot be --headless"},
        {{"money-text", "7", "--frames", "3"}, "are for the game, not for \"money-text\""},
        {{"money-text", "7", "--frame-stats"}, "are for the game, not for \"money-text\""},
        {{"--frame-stats", "--screenshot", "shot.png"}, "leave out --screenshot"},
        {{"check-content", "--dev-keys"}, "are for the game, not for \"check-content\""},
        {{"--demo"}, "--demo needs the name of a demo"},
        {{"--demo", "race"}, "--demo needs the name of a demo"},
        {{"--gifts", "3"}, "use it with --demo road"},
        {{"--demo", "road", "--gifts", "0"}, "--gifts needs a whole number"},
        {{"--sdk-config"}, "--sdk-config needs a file"},
        {{"--sdk-config", ""}, "--sdk-config needs a file"},
        {{"check-content", "--sdk-config", "sdk.json"}, "are for the game, not for \"check-content\""},
        {{"--window", "800"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "800x0"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "9000x600"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--window", "x600"}, "--window needs a size WIDTHxHEIGHT"},
        {{"--headless", "--window", "800x600"}, "cannot be --headless"},
        {{"money-text", "7", "--window", "800x600"}, "are for the game, not for \"money-text\""},
    };
    for (const auto& [arguments, message] : cases) {
        const RunResult run = Giftcarver(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments[0];
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("usage: giftcarver"), std::string::npos);
    }
}

// A save file that is not a database may still matter to the player, so it must be neither
// replaced nor emptied. The text is read back in full after the run to prove that.
TEST(CommandLineTest, MainJobRefusesASaveFileItCannotRead) {
    testsupport::TempFolder saves;
    testsupport::WriteFile(saves.Path() / "prefs.sqlite3", "these are not the saves you are looking for");
    const RunResult run = Giftcarver({"--data-dir", saves.Path().string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("left untouched"), std::string::npos) << run.output;
    std::ifstream in(saves.Path() / "prefs.sqlite3");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "these are not the saves you are looking for");
}

// Without further options the command must arrive at the shipped costs. Parsed trees are compared,
// so spacing may differ, but the order of keys counts because J keeps it.
TEST(CommandLineTest, LevelCostsRebuildsTheShippedTableUnchanged) {
    testsupport::TempFolder folder;
    const auto out = folder.Path() / "levels.json";
    const RunResult run = Giftcarver({"level-costs", "--out", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const J rebuilt = J::parse(std::ifstream(out));
    const J shipped = J::parse(std::ifstream(std::string(GIFTCARVER_CONTENT_DIR) + "/Configs/ProductionNewMathf.json"));
    EXPECT_EQ(rebuilt, shipped);

    // A missing --out and a growth list with a part that is no number are errors of the command
    // line, hence 2 and not 1.
    EXPECT_EQ(Giftcarver({"level-costs"}).exitCode, 2);
    EXPECT_EQ(Giftcarver({"level-costs", "--out", out.string(), "--growth", "1.05,abc"}).exitCode, 2);
}

// An unknown word must not be skipped over, since a command line without a command starts the
// game.
TEST(CommandLineTest, UnknownCommandShowsUsage) {
    const RunResult run = Giftcarver({"carve-everything"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("usage: giftcarver"), std::string::npos);
}

// Follows a shipped stroke at a fixed spacing. The second point lies sqrt(0.0387^2 + 0.3981^2),
// about 0.4, from the first, which is the spacing asked for.
TEST(CommandLineTest, FingerPathPrintsTheCurveEvenlyAndRefusesWhatIsNoPath) {
    const std::string shipped = std::string(GIFTCARVER_CONTENT_DIR) + "/FingerPathJson/CutStroke/CutStroke0.json";
    const RunResult run = Giftcarver({"finger-path", shipped, "--spacing", "0.4"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("# part 0, 2 segment(s), 5 points 0.4 apart\n0.0000 0.0000\n-0.0387 -0.3981\n"),
              std::string::npos)
        << run.output;

    testsupport::TempFolder folder;
    const auto broken = folder.Path() / "broken.json";
    // Here "NaN" is a JSON text, not a number. The message must lead to the place in the file,
    // down to the index in the list.
    testsupport::WriteFile(broken, R"({"paths": [{"path": {"x": "NaN", "y": 0}}], "partId": 0})");
    const RunResult refused = Giftcarver({"finger-path", broken.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("paths[0].path.x is not a number"), std::string::npos) << refused.output;
    // A file that is missing or unfit gives 1, while a missing argument or an unusable option
    // value gives 2. Number parsers such as strtod accept "inf", so a successful parse is not
    // enough to admit a resolution.
    EXPECT_EQ(Giftcarver({"finger-path", (folder.Path() / "missing.json").string()}).exitCode, 1);
    EXPECT_EQ(Giftcarver({"finger-path"}).exitCode, 2);
    EXPECT_EQ(Giftcarver({"finger-path", shipped, "--spacing", "-1"}).exitCode, 2);
    EXPECT_EQ(Giftcarver({"finger-path", shipped, "--resolution", "inf"}).exitCode, 2);
}

}  // namespace
