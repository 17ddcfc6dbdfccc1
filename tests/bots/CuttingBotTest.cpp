/*
 * Lets the cutting bot play on a test stage with the game's own components registered. A tap on
 * the cut button starts the cutting game; after that the bot takes one step before each frame of
 * the world until it says it is finished. The tests then compare the bot's own counts with the
 * game's state, follow the model to the gift's reveal, and look at the pointer before and after
 * play.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameStartup.h"
#include "bots/CuttingBot.h"
#include "engine/Input.h"
#include "framework/ui/WindowSwitch.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "game/knife.h"
#include "panels/UIShowGift.h"
#include "support/CuttingStage.h"
#include "support/GuideProgress.h"
#include "support/HudTaps.h"

namespace {

constexpr int kTopLayer = 6;
// A whole cutting game by the bot takes well under a minute of play.
constexpr int kMostFrames = 60 * 60;

testsupport::CuttingStage::Options GameOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    // Past the guide's first cut, which a new game starts by itself.
    options.adjustTables = [] { testsupport::FinishGuideSteps(GuideStep::CuttingBtn1); };
    return options;
}

class CuttingBotTest : public ::testing::Test {
protected:
    // Plays the bot until it is done; the frames it took.
    int PlayBot(CuttingBot& bot) {
        int frames = 0;
        // The frame limit keeps a stuck bot from hanging the test. The loop ends the same way in
        // both cases, so callers must check finished() themselves.
        while (!bot.finished() && frames < kMostFrames) {
            bot.Step();
            stage.world.RunFrame();
            ++frames;
        }
        return frames;
    }

    testsupport::CuttingStage stage{GameOptions()};
};

TEST_F(CuttingBotTest, TheBotCutsAWholeModelLayerByLayerWithThePointerAndTheGiftIsRevealed) {
    ASSERT_TRUE(testsupport::TapCutButton(stage));
    SpliteGameController& game = stage.cutting();
    CuttingBot bot;
    PlayBot(bot);

    // The text after << is evaluated only when the assertion fails, so the optional is read only
    // when it holds a failure.
    ASSERT_FALSE(bot.failure().has_value()) << *bot.failure();
    ASSERT_TRUE(bot.finished());
    EXPECT_EQ(bot.layersCut(), kTopLayer);
    EXPECT_EQ(Config::spliteCurrentLayer, 0);
    EXPECT_EQ(bot.cubesCut(), game.alreadySplitedBrick);
    // The lowest layer's cubes are not the bot's to cut. With 100 cubes in all and 20 in that
    // layer, the two bounds below accept 78 to 80 cut cubes.
    const int base = static_cast<int>(game._bricksLists[0].size());
    EXPECT_GE(bot.cubesCut(), game.totalBrickCount - base - 2) << "at most two cubes of layer 1 stay";
    EXPECT_LE(bot.cubesCut(), game.totalBrickCount - base);
    EXPECT_GE(bot.strokes(), kTopLayer);

    // The bot finishes before the game has put the model away, so the stage runs on, for a limited
    // time, until the model is parked and the cutting game has ended.
    const bool handedOver = stage.RunUntil(
        [&] { return game.modelParent->localPosition() == Cube::kParkPosition && !game.GameStarting; }, 5 * 60);
    ASSERT_TRUE(handedOver);
    EXPECT_EQ(game.modelParent->localPosition(), Cube::kParkPosition);
    EXPECT_TRUE(std::all_of(game.brickTransformList.begin(), game.brickTransformList.end(),
                            [](const Cube* cube) { return cube->isRecycled; }));
    const auto* windows = Zentrik::UIBase::WindowSwitch::instance();
    ASSERT_NE(windows, nullptr);
    ASSERT_NE(windows->CurPanel(), nullptr);
    EXPECT_EQ(windows->CurPanel()->name, UIShowGift::kPanelName) << "the reveal panel is open";
    const auto* reveal = dynamic_cast<const UIShowGift*>(stage.controller().uIShowGift);
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(reveal->data.name, game.currentAwardGiftJsonData.name);
}

TEST_F(CuttingBotTest, TheBotWaitsForTheCuttingGameAndLeavesThePointerUpWhenDone) {
    CuttingBot bot;
    for (int i = 0; i < 30; ++i) {
        EXPECT_TRUE(bot.Step()) << "no cutting game yet";
        stage.world.RunFrame();
    }
    EXPECT_EQ(engine::Input::queuedEventCount(), 0u);
    EXPECT_EQ(bot.strokes(), 0);

    ASSERT_TRUE(testsupport::TapCutButton(stage));
    PlayBot(bot);
    ASSERT_TRUE(bot.finished());
    // These extra frames let input from the bot's last step take effect before the button is read.
    stage.world.RunFrames(2);
    EXPECT_FALSE(engine::Input::GetMouseButton(0));
    EXPECT_FALSE(bot.Step());
}

}  // namespace
