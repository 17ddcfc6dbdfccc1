#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputInjector.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/PlaneMove.h"
#include "game/SpliteGameController.h"
#include "game/StandInPanels.h"
#include "support/BoothStage.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using testsupport::BoothStage;
using testsupport::SavedGift;

// Booths owned for a first row of `firstRow` booths (every second booth stands in the first row).
int BoothsForFirstRow(int firstRow) { return 2 * firstRow - 1; }

// The guide has passed the steps after which the shelf follows the finger.
void PassGuideToTheShelf() {
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::UpgradeBtn), true);
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::CuttingBtn1), true);
}

PlaneMove& Carousel() {
    engine::GameObject* display = engine::GameObject::Find("ShowToEarnMoney");
    return *display->GetComponent<PlaneMove>();
}

float ShelfX(const BoothStage& scene) { return scene.booths().planeMoveControlle->position().x; }

float ScreenX(const engine::Transform& plate) { return engine::Camera::main()->WorldToScreenPoint(plate.position()).x; }

Vector2 ScreenPointOfPlate(const BoothStage& scene, const std::string& booth) {
    const engine::Transform& plate = *scene.booths().GetPlaneTrans(booth);
    // The tap collider's middle stands above the plate.
    const engine::Vector3 screen =
        engine::Camera::main()->WorldToScreenPoint(plate.position() + engine::Vector3{0, 0.7f, 0});
    return {screen.x, screen.y};
}

// A slow drag from `from` to `to`, pixels along x at the screen's middle height, then the frames to take it in.
void DragX(BoothStage& scene, float from, float to, float y = 960.0f) {
    std::vector<Vector2> path;
    constexpr int kSteps = 12;
    for (int i = 0; i <= kSteps; ++i) path.push_back({from + (to - from) * i / kSteps, y});
    InputInjector::DragAlong(path);
    scene.stage.world.RunFrames(kSteps + 4);
}

// Every booth is on exactly while its plate shows inside the carousel's window.
void ExpectBoothsOnInView(const BoothStage& scene, const char* when) {
    for (int i = 0; i < GameDataUtils::currentBoothValue; ++i) {
        const engine::Transform& plate = *scene.booths().GetPlaneTrans(std::to_string(i));
        const float x = ScreenX(plate);
        const bool inView = PlaneMove::kViewLeftScreenX < x && x < PlaneMove::kViewRightScreenX;
        EXPECT_EQ(PlaneManager::GetPlaneActive(*plate.parent()), inView) << when << ": booth " << i << " at x " << x;
    }
}

// ---------------------------------------------------------------- the shelf's range

TEST(PlaneMoveRangeTest, TheShelfSlidesWithinItsRangeFromThreeFirstRowBoothsOn) {
    struct Case {
        int firstRow;
        float lowest;   // where a long drag to the left leaves the shelf
        float highest;  // and one to the right
    };
    // The shelf starts at the top of its range, where the first booths are shown when a gift flies in.
    const float start = PlaneManager::kShelfHighestX;
    const Case cases[] = {
        {1, start, start}, {2, start, start}, {3, -0.75f, 0.41f}, {4, -2.75f, 0.41f}, {6, -6.75f, 0.41f}};
    for (const Case& c : cases) {
        BoothStage scene(BoothsForFirstRow(c.firstRow));
        PassGuideToTheShelf();
        ASSERT_EQ(scene.booths().firstFloor.size(), static_cast<std::size_t>(c.firstRow));
        const float before = ShelfX(scene);
        EXPECT_FLOAT_EQ(before, start) << c.firstRow;
        // Several sweeps: the widest range is more than a screen's width of finger travel.
        for (int sweep = 0; sweep < 4; ++sweep) DragX(scene, 1050.0f, 30.0f);
        EXPECT_NEAR(ShelfX(scene), c.lowest, 1e-4f) << c.firstRow << " first-row booths";
        for (int sweep = 0; sweep < 4; ++sweep) DragX(scene, 30.0f, 1050.0f);
        EXPECT_NEAR(ShelfX(scene), c.highest, 1e-4f) << c.firstRow << " first-row booths";
    }
}

TEST(PlaneMoveRangeTest, TheShelfFollowsTheFingerWhereThePressBegan) {
    BoothStage scene(7);
    PassGuideToTheShelf();
    const engine::Camera& camera = *engine::Camera::main();
    const float pixelsPerUnit = camera.WorldToScreenPoint({1, 0, 0}).x - camera.WorldToScreenPoint({0, 0, 0}).x;
    DragX(scene, 700.0f, 700.0f - pixelsPerUnit);
    EXPECT_NEAR(ShelfX(scene), PlaneManager::kShelfHighestX - 1.0f, 1e-3f);
}

TEST(PlaneMoveRangeTest, TouchesDoNotMoveTheShelfWhileCuttingOrBeforeTheGuideAllows) {
    struct Case {
        const char* what;
        bool upgradeDone;
        bool cuttingDone;
        bool cutting;
        bool canMove;
    };
    const Case cases[] = {{"guide before the upgrade", false, true, false, true},
                          {"guide before the way back to cutting", true, false, false, true},
                          {"during a cutting game", true, true, true, true},
                          {"while a panel holds the shelf", true, true, false, false}};
    for (const Case& c : cases) {
        BoothStage scene(7);
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::UpgradeBtn), c.upgradeDone);
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::CuttingBtn1), c.cuttingDone);
        if (c.cutting) scene.stage.controller().state = State::cutting;
        scene.booths().isCanMove = c.canMove;
        DragX(scene, 1000.0f, 100.0f);
        EXPECT_FLOAT_EQ(ShelfX(scene), PlaneManager::kShelfHighestX) << c.what;
    }
}

TEST(PlaneMoveRangeTest, AGiftFlyingToAFirstBoothLeavesTheShelfWhereItStarted) {
    // The first return from a cutting game used to leave the shelf 0.41 units right of its start.
    for (const int booths : {3, 6}) {
        BoothStage scene(booths);
        const float start = ShelfX(scene);
        const engine::Vector3 plateAtStart = scene.booths().GetPlaneTrans("0")->position();
        scene.stage.cutting().SetPlanePosActive(scene.Booth("0"));
        EXPECT_FLOAT_EQ(ShelfX(scene), start) << booths << " booths";
        EXPECT_NEAR(scene.booths().GetPlaneTrans("0")->position().x, plateAtStart.x, 1e-4f) << booths << " booths";
    }
}

// ---------------------------------------------------------------- booths in view

TEST(PlaneMoveViewTest, BoothsComeBackWhenDraggedIntoViewAndLeaveWhenDraggedOut) {
    BoothStage scene(15);
    PassGuideToTheShelf();
    ASSERT_FALSE(PlaneManager::GetPlaneActive(scene.Booth("14"))) << "the last booth starts right of the view";

    for (int sweep = 0; sweep < 8; ++sweep) DragX(scene, 1050.0f, 30.0f);
    ASSERT_FLOAT_EQ(ShelfX(scene), scene.booths().planeMoveMax);
    ExpectBoothsOnInView(scene, "at the right end");
    EXPECT_TRUE(PlaneManager::GetPlaneActive(scene.Booth("14")));
    EXPECT_FALSE(PlaneManager::GetPlaneActive(scene.Booth("0"))) << "the first booth is left of the view";

    for (int sweep = 0; sweep < 8; ++sweep) DragX(scene, 30.0f, 1050.0f);
    ExpectBoothsOnInView(scene, "back at the left end");
    EXPECT_TRUE(PlaneManager::GetPlaneActive(scene.Booth("0")));
}

TEST(PlaneMoveViewTest, ARestartWithManyBoothsShowsTheBoothsInView) {
    for (const int booths : {15, 16, 24}) {
        BoothStage scene(booths, {{"0", 0, 100}, {"1", 1, 200}, {"2", 2, 300}});
        scene.stage.world.RunFrames(3);
        ExpectBoothsOnInView(scene, ("a restart with " + std::to_string(booths) + " booths").c_str());
        for (const char* shown : {"0", "1", "2", "3"}) {
            EXPECT_TRUE(PlaneManager::GetPlaneActive(scene.Booth(shown))) << booths << " booths: " << shown;
        }
    }
}

TEST(PlaneMoveViewTest, AGiftFlyingToAFarBoothFindsItSwitchedOn) {
    BoothStage scene(15);
    // The gift starts flying while the main camera still shows the cutting area.
    scene.stage.controller().PlayBackwardCameraAnimation();
    scene.stage.world.RunFrame();
    scene.stage.cutting().SetPlanePosActive(scene.Booth("14"));
    EXPECT_FLOAT_EQ(ShelfX(scene), scene.booths().GetMoveDis("14"));
    EXPECT_TRUE(PlaneManager::GetPlaneActive(scene.Booth("14")));
    ExpectBoothsOnInView(scene, "the shelf slid to booth 14");
    EXPECT_EQ(scene.stage.cutting().planeMove, &Carousel());
}

// ---------------------------------------------------------------- a tap on a booth

class PlaneMoveTapTest : public ::testing::Test {
protected:
    PlaneMoveTapTest() : scene(7, {{"0", 0, 100}, {"2", 1, 200}}) { PassGuideToTheShelf(); }

    [[nodiscard]] gametest::StandInMainHud& Hud() const {
        return *dynamic_cast<gametest::StandInMainHud*>(scene.stage.controller().MainHud());
    }
    [[nodiscard]] bool DetailOpened() const {
        return GameController::GuideIsFinish(GuideStep::Selling) &&
               Hud().cuttingButtonStates == std::vector<bool>{true};
    }
    void Tap(const std::string& booth) {
        InputInjector::TapAt(ScreenPointOfPlate(scene, booth));
        scene.stage.world.RunFrames(3);
    }

    BoothStage scene;
};

TEST_F(PlaneMoveTapTest, ATapOnABoothWithAGiftOpensItsDetail) {
    Tap("2");
    EXPECT_TRUE(DetailOpened());
    EXPECT_FLOAT_EQ(Carousel().moveDistance, 0.0f);
    EXPECT_EQ(Carousel().hit.transform()->parent(), &scene.Booth("2"));
}

TEST_F(PlaneMoveTapTest, ATapOnAnEmptyBoothOpensNothing) {
    Tap("1");
    EXPECT_FALSE(DetailOpened());
    EXPECT_TRUE(Hud().cuttingButtonStates.empty());
}

TEST_F(PlaneMoveTapTest, ADragOfHalfAUnitEndingOnABoothOpensNothing) {
    const engine::Camera& camera = *engine::Camera::main();
    const float pixelsPerUnit = camera.WorldToScreenPoint({1, 0, 0}).x - camera.WorldToScreenPoint({0, 0, 0}).x;
    const Vector2 target = ScreenPointOfPlate(scene, "2");
    // The shelf goes back and forth by a quarter unit each way and the finger ends where it began.
    const float quarter = 0.25f * pixelsPerUnit + 1.0f;
    InputInjector::DragAlong({target, {target.x - quarter, target.y}, target});
    scene.stage.world.RunFrames(6);
    EXPECT_GE(Carousel().moveDistance, PlaneMove::kTapTravel);
    EXPECT_EQ(Carousel().hit.transform()->parent(), &scene.Booth("2")) << "the release is over the booth";
    EXPECT_FALSE(DetailOpened());
}

TEST(PlaneMoveFewBoothsTapTest, WithFewFirstRowBoothsEveryReleaseIsATap) {
    BoothStage scene(3, {{"2", 1, 200}});
    PassGuideToTheShelf();
    const Vector2 target = ScreenPointOfPlate(scene, "2");
    InputInjector::DragAlong({{target.x + 400.0f, target.y}, target});
    scene.stage.world.RunFrames(4);
    EXPECT_FLOAT_EQ(ShelfX(scene), PlaneManager::kShelfHighestX);
    EXPECT_FLOAT_EQ(Carousel().moveDistance, 0.0f);
    EXPECT_TRUE(GameController::GuideIsFinish(GuideStep::Selling)) << "the drag ended in a tap on booth 2";
}

// ---------------------------------------------------------------- the money effect

TEST(PlaneMoveMoneyEffectTest, TheMoneyEffectStartsWithinASecondOfIncome) {
    BoothStage scene(3);
    const engine::ParticleSystem* effect = Carousel()._moneyEffect.get();
    ASSERT_NE(effect, nullptr);
    scene.stage.RunSeconds(1.5f);
    EXPECT_FALSE(effect->isPlaying()) << "no income, no effect";

    scene.booths().DicAdd("0", BoothStage::Record({"0", 0, 1000000}));
    GameDataUtils::UpdateMoneyEarnBySecond();
    ASSERT_GT(GameDataUtils::earnMoneyBySecond, 0);
    scene.stage.RunSeconds(1.05f);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_TRUE(scene.stage.controller().mLogicScheduler.IsScheduled(PlaneMove::kMoneyEffectKey));
}

}  // namespace
