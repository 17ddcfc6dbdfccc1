#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../game/CuttingSceneSupport.h"
#include "data/GameDataUtils.h"
#include "panels/NewPlayerGuide.h"
#include "panels/PanelRegistration.h"

namespace {

// The shipped main scene with the real panels.
testsupport::CuttingStage::Options WithPanels() {
    testsupport::CuttingStage::Options options = cuttingtest::StageOptions();
    options.registerComponents = [] { RegisterAllComponents(); };
    return options;
}

class NewPlayerGuideTest : public cuttingtest::CuttingScene {
protected:
    NewPlayerGuideTest() : CuttingScene(WithPanels()) {}

    [[nodiscard]] NewPlayerGuide& Guide() const {
        auto* guide = dynamic_cast<NewPlayerGuide*>(stage.controller()._newPlayerGuide());
        EXPECT_NE(guide, nullptr) << "the guide is created from its template on first use";
        return *guide;
    }

    [[nodiscard]] long EventCount(const std::string& event) const {
        const std::vector<std::string>& events = stage.sdk->DesignEvents();
        return std::count(events.begin(), events.end(), event);
    }
};

TEST_F(NewPlayerGuideTest, TheGuideIsMadeOnceUnderTheCanvasAndWaitsHidden) {
    NewPlayerGuide& guide = Guide();
    EXPECT_FALSE(guide.gameObject().activeSelf());
    EXPECT_EQ(guide.gameObject().name().rfind("UINewPlayerGuide", 0), 0u);
    EXPECT_EQ(&Guide(), &guide) << "later uses get the same guide";
}

TEST_F(NewPlayerGuideTest, AStepIsRecordedFinishedOnceWithItsEvent) {
    NewPlayerGuide& guide = Guide();
    guide.gameObject().SetActive(true);  // as while the step shows
    const int stepsBefore = GameDataUtils::newPlayerIndex;

    EXPECT_TRUE(guide.GuideFinishCondition("OnShelvesBtn"));
    EXPECT_FALSE(guide.GuideFinishCondition("OnShelvesBtn")) << "a finished step stays finished";
    EXPECT_FALSE(guide.GuideFinishCondition("")) << "no step";

    EXPECT_TRUE(GameController::GuideIsFinish("OnShelvesBtn"));
    EXPECT_EQ(GameDataUtils::newPlayerIndex, stepsBefore + 1);
    EXPECT_EQ(EventCount("Guide_upload"), 1);
    EXPECT_FALSE(guide.gameObject().activeSelf()) << "finishing a step hides the guide";
}

TEST_F(NewPlayerGuideTest, StepsWithoutAnEventAreCountedSilently) {
    const std::size_t eventsBefore = stage.sdk->DesignEvents().size();
    EXPECT_TRUE(Guide().GuideFinishCondition("Slider2"));
    EXPECT_EQ(stage.sdk->DesignEvents().size(), eventsBefore);
}

TEST_F(NewPlayerGuideTest, TheFirstCubeCutFinishesTheFirstStep) {
    StartCuttingGame();
    ASSERT_FALSE(GameController::GuideIsFinish("Slider1"));
    Touch(*Standing(CurrentLayer()).front());
    EXPECT_TRUE(GameController::GuideIsFinish("Slider1"));
    EXPECT_EQ(EventCount("Guide_start"), 1);
    Touch(*Standing(CurrentLayer()).front());
    EXPECT_EQ(EventCount("Guide_start"), 1) << "later cuts report nothing more";
}

}  // namespace
