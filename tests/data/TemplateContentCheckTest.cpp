/*
 * Runs the content check over throwaway folders of object trees and compares the exact problem
 * texts it reports. Run covers a whole content folder, while Check tests a single requirement made
 * of a file, a root object and child paths. Both append to a list the caller owns, and an empty
 * list means nothing was found missing.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/GamePanels.h"
#include "data/TemplateContentCheck.h"

namespace {

using J = nlohmann::ordered_json;

// Keeps the order in which Run appended the problems, so a test comparing the whole list fixes the
// reporting order too.
std::vector<std::string> ProblemsFor(const std::filesystem::path& root) {
    std::vector<ContentProblem> problems;
    TemplateContentCheck(root).Run(problems);
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(problem.ToString());
    return lines;
}

TEST(TemplateContentCheckTest, TreesWithEveryLookedUpChildPass) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalObjectTrees(content.Path());
    EXPECT_TRUE(ProblemsFor(content.Path()).empty());
}

TEST(TemplateContentCheckTest, NamesTheMissingFileOrChild) {
    testsupport::TempFolder content;
    testsupport::WriteMinimalObjectTrees(content.Path());
    std::filesystem::remove(content.Path() / "Prefabs/UI/UICuttingPanel.json");
    const auto panel = content.Path() / "Prefabs/UI/UIMainPanel.json";
    J tree = J::parse(std::ifstream(panel));
    for (J& child : tree["children"]) {
        // Relies on goldText being the first child of "Top" in the minimal tree.
        if (child["name"] == "Top") child["children"].erase(0);  // "goldText"
    }
    testsupport::WriteJson(panel, tree);

    const auto lines = ProblemsFor(content.Path());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "Prefabs/UI/UIMainPanel.json, key \"children\": the object \"Top/goldText\" is missing",
                         "Prefabs/UI/UICuttingPanel.json: the file is missing"}));
}

// The check finds the panels' templates where the panel manager opens them.
TEST(TemplateContentCheckTest, EveryPanelOfTheGameNeedsItsTemplate) {
    const PanelAddress panels[] = {GamePanels::Canvas,     GamePanels::MainHud,          GamePanels::CuttingHud,
                                   GamePanels::GiftReveal, GamePanels::OfflineEarnings,  GamePanels::Settings,
                                   GamePanels::GiftDetail, GamePanels::SaleConfirmation, GamePanels::NewPlayerGuide,
                                   GamePanels::GiftAlbum};
    for (const PanelAddress& panel : panels) {
        // A new folder for each panel keeps one removal from adding to the next panel's problems.
        testsupport::TempFolder content;
        testsupport::WriteMinimalObjectTrees(content.Path());
        const std::string file = std::string(panel.path) + ".json";
        // remove returns false when there was no such file, so this stops the test if the minimal
        // trees lack the panel's template.
        ASSERT_TRUE(std::filesystem::remove(content.Path() / file)) << file;
        EXPECT_EQ(ProblemsFor(content.Path()), std::vector<std::string>{file + ": the file is missing"});
    }
}

TEST(TemplateContentCheckTest, SceneRootsAreFoundByName) {
    testsupport::TempFolder content;
    testsupport::WriteJson(content.Path() / "Scenes/Main.json",
                           J::array({{{"name", "allCamera"}, {"children", J::array({{{"name", "giftCamera"}}})}}}));
    std::vector<ContentProblem> problems;
    const TemplateContentCheck check(content.Path());
    check.Check({"Scenes/Main.json", "allCamera", {"giftCamera"}}, problems);
    // The missing root gives one problem and nothing for "AllPlane" below it; the call before adds
    // none, as both its names exist.
    check.Check({"Scenes/Main.json", "ShowToEarnMoney", {"AllPlane"}}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].ToString(), "Scenes/Main.json, key \"name\": the root object \"ShowToEarnMoney\" is missing");
}

}  // namespace
