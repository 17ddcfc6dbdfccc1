/*
 * Lets the program play its first-play demo without a window and follows the new player's guide
 * through the lines it prints. StepLines turns the output into a list of steps, which is compared
 * with the expected order; the stored user data then shows what was saved on quitting. The other
 * cases take the guide out of a copied template, or add an option the demo does not accept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "ProgramRun.h"
#include "engine/PreferenceStore.h"

namespace {

using testsupport::Giftcarver;
using testsupport::RunResult;

struct StepLine {
    std::string step;
    std::string event;
    int frame = 0;
};

// Collects the guide lines in the order printed and passes over other output. An output without
// such lines gives an empty list, which the failure case below relies on.
std::vector<StepLine> StepLines(const std::string& output) {
    static const std::regex line(R"(guide step (\w+), event (\w+), frame (\d+))");
    std::vector<StepLine> lines;
    for (auto it = std::sregex_iterator(output.begin(), output.end(), line); it != std::sregex_iterator(); ++it) {
        lines.push_back({(*it)[1], (*it)[2], std::stoi((*it)[3])});
    }
    return lines;
}

TEST(FirstPlayDemoTest, ANewPlayerIsLedFromTheFirstCutToTheFirstSale) {
    testsupport::TempFolder saves;
    const RunResult run = Giftcarver({"--headless", "--demo", "first-play", "--data-dir", saves.Path().string()});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const std::vector<StepLine> lines = StepLines(run.output);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Slider1", "Guide_start"},         {"OnShelvesBtn", "Guide_upload"}, {"UpgradeBtn", "Guide_upgrade"},
        {"CuttingBtn1", "Guide_cutbutton"}, {"Selling", "Guide_sellpannel"},  {"Selled", "Guide_sellbutton"}};
    ASSERT_EQ(lines.size(), expected.size()) << run.output;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i].step, expected[i].first) << run.output;
        EXPECT_EQ(lines[i].event, expected[i].second) << run.output;
        // Strictly later frames are required, so two steps reported in the same frame fail.
        if (i > 0) EXPECT_GT(lines[i].frame, lines[i - 1].frame) << "the steps come one after the other";
    }
    // The first cut begins without a tap: its first cube goes within seconds of the main scene.
    EXPECT_LT(lines.front().frame, 100 + 60 * 10) << run.output;

    // Quitting saved the guide: the six steps finished, the hint and the unused step not.
    const auto store = engine::PreferenceStore::Open(saves.Path() / "prefs.sqlite3");
    ASSERT_NE(store, nullptr);
    // If nothing was stored, "{}" still parses and the at() below throws, which fails the test.
    const auto userData = nlohmann::json::parse(store->GetString("UserData", "{}"));
    const auto& steps = userData.at("newPlayerGuideDic");
    ASSERT_EQ(steps.size(), 8u);
    // Indices 0 to 5 must be finished, 6 and 7 not; the saved index 6 then names the first step
    // left open.
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].at("isFinish"), i < 6) << "step " << i;
    EXPECT_EQ(userData.at("newPlayerIndex"), 6);
}

TEST(FirstPlayDemoTest, AStepThatNeverComesFailsTheDemoAndIsNamed) {
    // Content whose guide template holds no guide: the game plays on without one.
    testsupport::TempFolder content;
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content.Path(), std::filesystem::copy_options::recursive);
    const auto guide = content.Path() / "Prefabs/UI/UINewPlayerGuide.json";
    auto tree = nlohmann::json::parse(std::ifstream(guide));
    tree["components"].erase(1);  // {"type": "NewPlayerGuide"}
    // The temporary stream closes at the end of the statement, so the game finds the complete
    // template.
    std::ofstream(guide) << tree.dump();

    testsupport::TempFolder saves;
    const RunResult run = Giftcarver({"--headless", "--demo", "first-play", "--content", content.Path().string(),
                                      "--data-dir", saves.Path().string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    // With the guide gone no step may be reported at all, and the demo names the first one it
    // waited for.
    EXPECT_TRUE(StepLines(run.output).empty()) << run.output;
    EXPECT_NE(run.output.find("the guide step \"Slider1\" never came"), std::string::npos) << run.output;
}

// A gift count belongs to the road demo; here it is a usage error, not a value to ignore.
TEST(FirstPlayDemoTest, TheDemoTakesNoGiftCount) {
    const RunResult run = Giftcarver({"--headless", "--demo", "first-play", "--gifts", "2"});
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--gifts is the length of a demo"), std::string::npos) << run.output;
}

}  // namespace
