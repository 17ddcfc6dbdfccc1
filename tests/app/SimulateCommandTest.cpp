/*
 * Checks the simulate command from two sides. The first test calls the argument parser in this
 * process, with bad arguments and then one good set. The second runs the whole program on a
 * temporary folder, reads back what it printed and the series and picture it wrote, and then runs
 * it again with a settings file that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "app/SimulateCommand.h"
#include "engine/Image.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(SimulateCommandTest, MalformedArgumentsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // A reason need only be part of the message, so other text may stand around it. The lone
    // --runs covers an option whose value is missing.
    const std::vector<Case> cases = {
        {{"--minutes", "0"}, "--minutes needs a whole number from 1"},
        {{"--minutes", "10081"}, "--minutes needs a whole number from 1"},
        {{"--runs"}, "--runs needs a whole number from 1 to 1000"},
        {{"--runs", "1001"}, "--runs needs a whole number from 1 to 1000"},
        {{"--cut", "0.5"}, "--cut needs the seconds of one cutting game"},
        {{"--cut", "nan"}, "--cut needs the seconds of one cutting game"},
        {{"--seed", "-1"}, "--seed needs a whole number"},
        {{"--chart", ""}, "--chart needs a file"},
        {{"--fast"}, "unexpected \"--fast\""},
    };
    for (const Case& c : cases) {
        // A fresh stream for each case keeps an earlier case's message from satisfying a later
        // one.
        std::ostringstream err;
        EXPECT_FALSE(SimulateCommand::Parse(c.arguments, err)) << c.arguments[0];
        EXPECT_TRUE(Contains(err.str(), c.reason)) << c.arguments[0] << ": " << err.str();
    }
    std::ostringstream err;
    const auto request =
        SimulateCommand::Parse({"--minutes", "30", "--runs", "3", "--cut", "25.5", "--seed", "9"}, err);
    ASSERT_TRUE(request) << err.str();
    EXPECT_EQ(request->minutes, 30);
    EXPECT_EQ(request->runs, 3);
    EXPECT_DOUBLE_EQ(request->cutSeconds, 25.5);
    EXPECT_EQ(request->seed, 9u);
}

TEST(SimulateCommandTest, PrintsTheMilestonesAndWritesTheSeriesAndTheChart) {
    testsupport::TempFolder files;
    const auto csv = files.Path() / "series.csv";
    const auto chart = files.Path() / "chart.png";
    const auto settings = files.Path() / "settings.json";
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so the
    // settings are on disk before the program starts.
    std::ofstream(settings) << R"([{"Name": "展位消耗指数", "Value": "2"}])";
    const auto run = testsupport::Giftcarver({"simulate", "--minutes", "60", "--runs", "3", "--settings",
                                              settings.string(), "--csv", csv.string(), "--chart", chart.string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* milestone :
         {"first extra booth (booth 4): ", "10 booths: ", "gift level 10: ", "at 10 min: money ", "at 1 h: money "}) {
        EXPECT_TRUE(Contains(run.output, milestone)) << milestone << "\n" << run.output;
    }
    EXPECT_FALSE(Contains(run.output, "at 4 h")) << "an hour of play has no 4-hour figures";

    std::ifstream series(csv);
    std::string header;
    std::getline(series, header);
    EXPECT_EQ(header, "run,seed,seconds,money,income,booths,gift_level");
    int rows = 0;
    for (std::string row; std::getline(series, row);) ++rows;
    // The header was read above and is not counted. Each run gives one row more than the hour has
    // whole intervals: if the interval were 10 s, that would be 3600 / 10 + 1 = 361 rows, and 1083
    // for the three runs.
    EXPECT_EQ(rows, 3 * (60 * 60 / SimulateCommand::kSampleSeconds + 1));
    const auto picture = engine::Image::Load(chart);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 1600);

    const auto refused = testsupport::Giftcarver(
        {"simulate", "--settings", (files.Path() / "missing.json").string(), "--csv", csv.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(Contains(refused.output, "giftcarver simulate: cannot read")) << refused.output;
}

}  // namespace
