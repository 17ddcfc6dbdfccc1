/*
 * Tests the HUD: its texts, the quarter-second income tick, the two upgrades, the cut button, the
 * upgrade videos and the money trail. The tests set static fields of GameDataUtils, let the scene
 * run until its periodic checks have seen them, tap a button and read back both the fields and the
 * widgets. Frame counts matter, because an upgrade or a cut happens when the button's press tween
 * ends, not when the tap lands. The last three tests use the shipped main scene through BoothStage
 * instead of the HudScene fixture, to see the HUD act together with the shelf, the camera and the
 * cutting table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "HudScene.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/LogCapture.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/CEventMonitor.h"
#include "framework/services/LogicScheduler.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/OpenPanelType.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/WindowSwitch.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/SpliteGameController.h"
#include "panels/ImageGrey.h"
#include "panels/UIMain.h"
#include "panels/UIMoneyTrail.h"
#include "support/BoothStage.h"
#include "support/Eventually.h"
#include "support/GuideProgress.h"
#include "support/HudTaps.h"

namespace {

using hudtest::HudScene;
using hudtest::kFramesPerSecond;
using hudtest::SDKSupervisorDemo;
using Zentrik::CEventObj;

// Frames after which the availability check has seen a change of money (it runs every 6).
constexpr int kButtonCheckFrames = 7;

class UIMainTest : public HudScene {
protected:
    // The list of requests grows during a test, so the tests compare totals. Adding the result of
    // the comparison counts 1 for a rewarded video and 0 for another type.
    [[nodiscard]] std::size_t VideoRequests() const {
        std::size_t count = 0;
        for (const auto& request : sdk->AdRequests()) count += request.adType == SDKSupervisorDemo::kRewardedVideo;
        return count;
    }
    // Upgrades of the gift value paid from a money pile no upgrade can drain.
    void UpgradeGiftValue(int times) {
        // The money is set again before each tap because the upgrade before it was paid from it,
        // and the frames let the availability check free the button.
        for (int i = 0; i < times; ++i) {
            GameDataUtils::CurrentMoney = BigInteger("1000000000000000000");
            world.RunFrames(kButtonCheckFrames);
            Tap(hud->giftValue.get());
        }
    }
    // Goes through the event the HUD listens to instead of calling the trail directly. The point
    // is in the trail's local coordinates, as the flight test below checks.
    static void RaiseMoneyEffect(engine::Vector3 startPoint) {
        Zentrik::CEventMonitor<CEventObj>::DisPatchEvent(std::string(UIMain::kGainMoneyEvent), CEventObj{startPoint});
    }
};

TEST_F(UIMainTest, ShippedPanelHasEveryWidget) {
    engine::Resources::UnloadAll();  // read the template again, under the capture
    engine::LogCapture log;
    // Opened under a second name beside the fixture's HUD, so that the widget lookup runs once
    // more while the log is being captured.
    auto* again = Zentrik::UIBase::PanelManager::instance()->OpenPanel<UIMain>(
        "UIMainPanelCopy", UIMain::kPanelPath, Zentrik::UIBase::OpenPanelType::Open_NotDisable);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "UIMain:")) << "a widget path of the template is wrong";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "Prefabs/UI/UIMainPanel")) << "the template reads cleanly";
    for (Zentrik::UIBase::HCTweenScale* press :
         {hud->cuttingAni.get(), hud->giftValueAni.get(), hud->giftcapacityAni.get()}) {
        ASSERT_NE(press, nullptr) << "every button has its press";
        EXPECT_GT(press->PlaySeconds(), 0.0f);
        EXPECT_FALSE(press->IsStartRun) << "a press plays when the button is tapped, not when the HUD opens";
    }
}

// A notice (the progress could not be saved) is the HUD's own hidden line: it fades in
// across the middle of the screen, lets taps through and hides three seconds later.
TEST_F(UIMainTest, ANoticeFadesInAndHidesAfterThreeSecondsCreatingNothing) {
    ASSERT_NE(hud->notice.get(), nullptr) << "the template holds the notice";
    EXPECT_FALSE(hud->notice->gameObject().activeSelf()) << "hidden until there is one";
    EXPECT_FALSE(hud->notice->raycastTarget()) << "the buttons under it still take taps";
    // Taken before the notice is raised, so that both showing and hiding it are held against this
    // count at the end.
    const std::uint64_t created = world.createdObjectCount();

    hud->ShowNotice("进度未能保存");
    world.RunFrame();
    EXPECT_TRUE(hud->notice->gameObject().activeSelf());
    EXPECT_EQ(hud->notice->text(), "进度未能保存");
    EXPECT_LT(hud->notice->color().a, 0.5f) << "it fades in";
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(hud->notice->color().a, 1.0f);
    // Together with the 0.5 s above and the frame run after ShowNotice, this goes one frame past
    // kNoticeSeconds, when the notice has to be gone.
    RunSeconds(UIMain::kNoticeSeconds - 0.5f);
    EXPECT_FALSE(hud->notice->gameObject().activeSelf());
    EXPECT_EQ(world.createdObjectCount(), created);
}

TEST_F(UIMainTest, FirstRunTextsShowNoBoothAddedYet) {
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    // The text counts added booths, one less than the level: level 1 gives + 0, and the 4 passed
    // in below gives + 3.
    EXPECT_EQ(hud->giftCapacityInfoText->text(), "增加展位 + 0");
    EXPECT_EQ(hud->giftCapacityCost->text(), GameDataUtils::getUnitOnePointString(GameDataUtils::currentBoothUpCost));
    EXPECT_EQ(hud->giftValueInfoText->text(), "礼品价值 " + std::to_string(GameDataUtils::giftBuffPercentage) + "%");
    EXPECT_EQ(hud->goldSpeed->text(), "0/秒");

    hud->SetGoldSpeed("12.5M");
    EXPECT_EQ(hud->goldSpeed->text(), "12.5M/秒");
    hud->SetGiftCapacityText(BigInteger(1500), 4);
    EXPECT_EQ(hud->giftCapacityInfoText->text(), "增加展位 + 3");
}

TEST_F(UIMainTest, QuarterSecondTickCreditsAQuarterOfTheIncomeRemainderDropped) {
    struct Case {
        int income;
        int creditedPerSecond;
    };
    // A tick pays a quarter of the income in whole numbers: 3 gives nothing, 7 gives 1 a tick and
    // so 4 a second, and 400 gives 100 a tick with no remainder to lose.
    for (const Case& c : {Case{3, 0}, Case{4, 4}, Case{7, 4}, Case{400, 400}}) {
        SCOPED_TRACE("income " + std::to_string(c.income));
        GameDataUtils::CurrentMoney = 0;
        GameDataUtils::earnMoneyBySecond = c.income;
        // Any 60 frames hold four ticks of 15 frames.
        world.RunFrames(kFramesPerSecond);
        EXPECT_EQ(GameDataUtils::CurrentMoney, BigInteger(c.creditedPerSecond));
        EXPECT_EQ(hud->goldText->text(), GameDataUtils::getUnitOnePointString(GameDataUtils::CurrentMoney));
    }
    // The entry is still there after all the cases, so the tick repeats instead of running once.
    EXPECT_TRUE(controller->mLogicScheduler.IsScheduled(UIMain::kGoldTickKey));
}

TEST_F(UIMainTest, UpgradeButtonsAreGreyOnlyWhileTheCostIsAboveTheMoney) {
    struct Case {
        long money;
        bool usable;
    };
    const auto& grey = ImageGrey::GetMaterial();
    // 499, 500 and 501 stand around the cost and show that equal money is enough. The last two
    // cases turn the buttons grey and free them again, so the change is seen in both directions.
    for (const Case& c : {Case{499, false}, Case{500, true}, Case{501, true}, Case{0, false}, Case{500, true}}) {
        SCOPED_TRACE("money " + std::to_string(c.money) + " for a cost of 500");
        // Without income the gold tick adds nothing, so the money stays at the case's value while
        // the frames below run.
        GameDataUtils::earnMoneyBySecond = 0;
        GameDataUtils::CurrentMoney = c.money;
        GameDataUtils::currentGiftUpCost = 500;
        GameDataUtils::currentBoothUpCost = 500;
        world.RunFrames(kButtonCheckFrames);
        EXPECT_EQ(hud->giftValue->interactable(), c.usable);
        EXPECT_EQ(hud->giftCapacity->interactable(), c.usable);
        for (engine::ui::Image* image : {hud->giftValueImage.get(), hud->giftValueCostImage.get(),
                                         hud->giftCapacityImage.get(), hud->giftCapacityCostImage.get()}) {
            // Grey is one shared material compared by identity. A usable button must have no
            // material at all, which is stricter than not being grey, hence the separate check for
            // null.
            EXPECT_EQ(image->material() == grey, !c.usable);
            if (c.usable) {
                EXPECT_EQ(image->material(), nullptr) << "the normal look has no material";
            }
        }
        EXPECT_TRUE(hud->cutting->interactable()) << "the loop never touches the cut button";
    }
}

TEST_F(UIMainTest, GiftValueUpgradeWithMoneyEqualToTheCostLeavesNothing) {
    GameDataUtils::earnMoneyBySecond = 0;
    // Exactly the cost, the smallest sum that can pay for it.
    GameDataUtils::CurrentMoney = 300000000;
    GameDataUtils::currentGiftUpCost = 300000000;
    GameDataUtils::giftLevel = 2;
    world.RunFrames(kButtonCheckFrames);
    Tap(hud->giftValue.get());
    EXPECT_EQ(GameDataUtils::giftLevel, 3);
    EXPECT_EQ(GameDataUtils::CurrentMoney, BigInteger(0));
    // Shipped settings: base 200M, factor 1.5 (K = 15), step 0.05 (S = 5).
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, BigInteger(600000000));
    // The bonus grows by five points for each level above the first: 100 + 2 x 5 = 110 at level 3,
    // and 105 at level 2 in the next test.
    EXPECT_EQ(hud->giftValueInfoText->text(), "礼品价值 110%");
    EXPECT_EQ(hud->giftValueCost->text(), GameDataUtils::getUnitOnePointString(BigInteger(600000000)));
    EXPECT_EQ(GameDataUtils::upgradeCount, 1) << "counted once per upgrade";
}

TEST_F(UIMainTest, FirstGiftValueUpgradeIsFree) {
    ASSERT_EQ(GameDataUtils::currentGiftUpCost, BigInteger(0)) << "a first run";
    ASSERT_EQ(GameDataUtils::CurrentMoney, BigInteger(0));
    // Money of zero covers a cost of zero, so the button can be tapped without filling the purse
    // or waiting for the check.
    Tap(hud->giftValue.get());
    EXPECT_EQ(GameDataUtils::giftLevel, 2);
    EXPECT_EQ(GameDataUtils::CurrentMoney, BigInteger(0));
    EXPECT_EQ(GameDataUtils::giftBuffPercentage, 105);
    EXPECT_EQ(hud->giftValueInfoText->text(), "礼品价值 105%");
    EXPECT_EQ(GameDataUtils::currentGiftUpCost, BigInteger(300000000));
    EXPECT_FALSE(hud->giftValue->interactable()) << "the next level cannot be paid yet";
}

// Each button's press is the scale tween on it: the button dips and springs back while
// the press plays, its action waits for the press's end and comes once, and the button
// stands at its own size again.
TEST_F(UIMainTest, APressPlaysTheButtonsTweenAndItsActionComesOnceAtItsEnd) {
    // The guide limits which buttons can be pressed; with its steps done all three can be tried in
    // turn.
    testsupport::FinishGuideSteps(GuideStep::Selled);
    GameDataUtils::earnMoneyBySecond = 0;
    // Enough for both upgrades one after the other, so the cases need no refill between them.
    GameDataUtils::CurrentMoney = BigInteger("1000000000000000");
    world.RunFrames(kButtonCheckFrames);
    struct Case {
        const char* name;
        engine::ui::Button* button;
        Zentrik::UIBase::HCTweenScale* press;
        // Gives a number that rises by one when the action has run, so that the levels and the
        // change to the cutting state can be checked by the same code.
        std::function<int()> actionsDone;
        bool buttonStays;  // the cut sends the HUD's buttons away for the cutting view
    };
    const std::vector<Case> cases = {
        {"gift value", hud->giftValue.get(), hud->giftValueAni.get(), [] { return GameDataUtils::giftLevel; }, true},
        {"booth", hud->giftCapacity.get(), hud->giftcapacityAni.get(), [] { return GameDataUtils::boothLevel; }, true},
        {"cut", hud->cutting.get(), hud->cuttingAni.get(),
         [this] { return controller->state == State::cutting ? 1 : 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        ASSERT_NE(c.press, nullptr);
        engine::Transform& node = c.button->transform();
        const int before = c.actionsDone();
        // The 0.5 makes the cast round to the nearest frame: a press of 0.33 s at 60 frames a
        // second is 19.8, plus 0.5 is 20.3, cast to 20.
        const int pressFrames = static_cast<int>(c.press->PlaySeconds() * kFramesPerSecond + 0.5f);
        ASSERT_GT(pressFrames, 2);
        const engine::Rect area = c.button->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        world.RunFrame();  // the tap lands: the press starts
        float smallest = node.localScale().x;
        // Stays at -1 if the action does not come. As a press is longer than two frames, the
        // comparison below then fails.
        int actionFrame = -1;
        // Runs a second past the end of the press, so that an action that comes late or a second
        // time is noticed too.
        for (int frame = 1; frame <= pressFrames + kFramesPerSecond; ++frame) {
            world.RunFrame();
            smallest = std::min(smallest, node.localScale().x);
            if (actionFrame < 0 && c.actionsDone() != before) actionFrame = frame;
        }
        EXPECT_LT(smallest, 0.9f) << "the button dips while it is pressed";
        EXPECT_NEAR(actionFrame, pressFrames, 1) << "the action waits for the end of the press";
        EXPECT_EQ(c.actionsDone(), before + 1) << "and comes once";
        // The cut's button is on its way out by now, so its size says nothing about the press.
        if (!c.buttonStays) continue;
        EXPECT_NEAR(node.localScale().x, 1.0f, 1e-4f);
        EXPECT_NEAR(node.localScale().y, 1.0f, 1e-4f);
    }
}

// The top bar's buttons open their panel at once; their press plays over it, a dip and back.
TEST_F(UIMainTest, TheTopBarsButtonsOpenTheirPanelAtOnceAndGiveAPress) {
    const std::vector<std::pair<engine::ui::Button*, std::string>> cases = {
        {hud->settingButton.get(), "UISettingPanel"}, {hud->albumButton.get(), "UIGiftAlbumPanel"}};
    for (const auto& [button, panel] : cases) {
        SCOPED_TRACE(panel);
        ASSERT_NE(button, nullptr);
        auto* press = button->GetComponent<Zentrik::UIBase::HCTweenScale>();
        ASSERT_NE(press, nullptr) << "the button has its press";
        const engine::Rect area = button->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        // Two frames are enough for the panel to become current, and the press must still be under
        // way then, since the scale is checked to be below 1.
        world.RunFrames(2);
        const auto* current = Zentrik::UIBase::WindowSwitch::instance()->CurPanel();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->name, panel) << "opened without waiting for the press";
        EXPECT_LT(button->transform().localScale().x, 1.0f) << "the press plays";
        RunSeconds(press->PlaySeconds() + 0.1f);
        EXPECT_NEAR(button->transform().localScale().x, 1.0f, 1e-4f) << "and is over";
        // Goes back to the HUD, so that the next button is not tapped under an open panel.
        Zentrik::UIBase::PanelManager::instance()->CloseCurrentPanel();
    }
}

TEST_F(UIMainTest, UpgradeThatBecameUnaffordableDuringThePressDoesNothing) {
    GameDataUtils::earnMoneyBySecond = 0;
    GameDataUtils::CurrentMoney = 1000000000;
    const BigInteger boothCost = GameDataUtils::currentBoothUpCost;
    ASSERT_GT(boothCost, BigInteger(0));
    world.RunFrames(kButtonCheckFrames);
    ASSERT_TRUE(hud->giftCapacity->interactable());
    const engine::Rect area = hud->giftCapacity->GetComponent<engine::ui::RectTransform>()->screenRect();
    // Taps directly and runs only two frames, so that the test can step in while the press is
    // still playing.
    engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    world.RunFrames(2);
    GameDataUtils::CurrentMoney = 1;  // spent elsewhere while the press animation plays
    // Lets the press end. The money is compared with the cost again at that point, so a tap
    // accepted while there was enough buys nothing now: level, cost and text stay as they were.
    world.RunFrames(20);
    EXPECT_EQ(GameDataUtils::boothLevel, 1);
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, boothCost);
    EXPECT_EQ(hud->giftCapacityInfoText->text(), "增加展位 + 0");
}

TEST_F(UIMainTest, BoothUpgradeAddsOneToTheBoothText) {
    GameDataUtils::earnMoneyBySecond = 0;
    // Just the cost, so zero is left and the next upgrade is out of reach.
    GameDataUtils::CurrentMoney = GameDataUtils::currentBoothUpCost;
    const int booths = GameDataUtils::currentBoothValue;
    world.RunFrames(kButtonCheckFrames);
    Tap(hud->giftCapacity.get());
    EXPECT_EQ(GameDataUtils::boothLevel, 2);
    EXPECT_EQ(GameDataUtils::currentBoothValue, booths + 1);
    EXPECT_EQ(GameDataUtils::CurrentMoney, BigInteger(0));
    EXPECT_EQ(hud->giftCapacityInfoText->text(), "增加展位 + 1");
    // Shipped settings: base 250M, factor 3 (K = 30): 250M x (30 + 10) / 10.
    EXPECT_EQ(GameDataUtils::currentBoothUpCost, BigInteger(1000000000));
}

TEST_F(UIMainTest, EverySixthUpgradeShowsAVideoAtMostOnceIn59Seconds) {
    // Past the guide, which after the first upgrade leaves only the cut button to press.
    testsupport::FinishGuideSteps(GuideStep::Selled);
    // Brings the upgrade counter to 5, one short of the first video.
    UpgradeGiftValue(5);
    EXPECT_EQ(VideoRequests(), 0u);
    GameDataUtils::CurrentMoney = BigInteger("1000000000000000000");
    world.RunFrames(kButtonCheckFrames);
    const engine::Rect area = hud->giftValue->GetComponent<engine::ui::RectTransform>()->screenRect();
    // The sixth upgrade is run frame by frame up to the request, so that requestedAt holds the
    // loop index of that very frame. The countdown checks below are exact to one frame and depend
    // on it.
    engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    for (int frame = 0; frame < kFramesPerSecond && VideoRequests() == 0; ++frame) world.RunFrame();
    ASSERT_EQ(VideoRequests(), 1u) << "the sixth upgrade";
    const int requestedAt = controller->mLogicLoopIndex;
    EXPECT_EQ(sdk->AdRequests().back().adPlace, 0);
    EXPECT_EQ(hud->countDown, 59) << "the first second goes at once";
    // Without this the playing flag alone would hold the next video back, and the countdown would
    // go untested.
    supervisor->SetADSPlaying(false);  // the video has ended

    UpgradeGiftValue(6);
    EXPECT_EQ(VideoRequests(), 1u) << "the twelfth upgrade came within 59 s";

    // 59 s after the request the countdown is through; a second later its entry is gone.
    world.RunFrames(59 * kFramesPerSecond - 1 - (controller->mLogicLoopIndex - requestedAt));
    EXPECT_EQ(hud->countDown, 1);
    world.RunFrame();
    EXPECT_EQ(hud->countDown, 0);
    EXPECT_TRUE(controller->mLogicScheduler.IsScheduled(UIMain::kAdCountDownKey));
    // Reaching zero does not remove the entry; its next run a second later does.
    RunSeconds(1.0f);
    EXPECT_FALSE(controller->mLogicScheduler.IsScheduled(UIMain::kAdCountDownKey));

    // Upgrades 13 to 17 bring no video although the countdown is over: the one held back at the
    // twelfth is not made up for, and the next multiple of six is 18.
    UpgradeGiftValue(5);
    EXPECT_EQ(VideoRequests(), 1u);
    UpgradeGiftValue(1);
    EXPECT_EQ(VideoRequests(), 2u) << "the eighteenth upgrade";
}

TEST_F(UIMainTest, BoothUpgradesCountTowardsTheVideo) {
    testsupport::FinishGuideSteps(GuideStep::Selled);
    // Three upgrades of each kind reach 6 only because both kinds share one counter.
    UpgradeGiftValue(3);
    for (int i = 0; i < 3; ++i) {
        GameDataUtils::CurrentMoney = BigInteger("1000000000000000000");
        world.RunFrames(kButtonCheckFrames);
        Tap(hud->giftCapacity.get());
    }
    EXPECT_EQ(GameDataUtils::upgradeCount, 6);
    EXPECT_EQ(VideoRequests(), 1u);
}

TEST_F(UIMainTest, NoVideoWhileAnAdvertisementPlays) {
    supervisor->SetADSPlaying(true);
    // Six is a multiple that would bring a video, but an advertisement is playing. The countdown
    // must not start either, or it would hold back the request for 12 at the end of this test.
    hud->CheckVideoADS(6);
    EXPECT_EQ(VideoRequests(), 0u);
    EXPECT_EQ(hud->countDown, 0);
    supervisor->SetADSPlaying(false);
    // Nothing is playing now, so it is the number alone that decides: 5 is no multiple of six.
    hud->CheckVideoADS(5);
    EXPECT_EQ(VideoRequests(), 0u);
    hud->CheckVideoADS(12);
    EXPECT_EQ(VideoRequests(), 1u);
}

TEST_F(UIMainTest, MaterialLoopLoadsOneMissingModelMaterialEveryTenSeconds) {
    // More than two models, so that one is still missing after the second load and the loop has a
    // reason to go on.
    ASSERT_GT(GameDataUtils::_spliteModelJson.size(), 2u);
    // The background loader reads on its own thread; a frame hands its result over.
    auto loadedWithinFrames = [this](std::size_t count) {
        // Each try runs a frame, since waiting alone would leave the result with the loading
        // thread. The condition also accepts more than count, which is why the exact size is
        // checked separately after each wait.
        return testsupport::Eventually([&] {
            world.RunFrame();
            return GameDataUtils::_spliteModelMaterials.size() >= count;
        });
    };
    ASSERT_TRUE(loadedWithinFrames(1));  // the first display's load
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.size(), 1u);
    RunSeconds(UIMain::kMaterialLoopSeconds - 1.0f);
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.size(), 1u) << "one load every ten seconds";
    RunSeconds(1.0f);
    ASSERT_TRUE(loadedWithinFrames(2));
    EXPECT_EQ(GameDataUtils::_spliteModelMaterials.size(), 2u);
    EXPECT_TRUE(controller->mLogicScheduler.IsScheduled(UIMain::kMaterialLoopKey));
}

TEST_F(UIMainTest, CutButtonStartsCuttingOnceItsPressHasPlayed) {
    ASSERT_EQ(controller->state, State::show);
    const float press = hud->cuttingAni->PlaySeconds();
    // Only three frames, so that the state is looked at while the press still plays. All three
    // buttons are already locked by then, which keeps another tap from starting an upgrade or a
    // second cut.
    Tap(hud->cutting.get(), 3);
    EXPECT_EQ(controller->state, State::show) << "waits for the press animation";
    EXPECT_FALSE(hud->cutting->interactable());
    EXPECT_FALSE(hud->giftValue->interactable());
    EXPECT_FALSE(hud->giftCapacity->interactable());
    // The full length of the press comes on top of the three frames above, which carries the scene
    // past its end.
    RunSeconds(press);
    EXPECT_EQ(controller->state, State::cutting);
    engine::GameObject* cuttingHud = engine::GameObject::Find("UICuttingPanel");
    ASSERT_NE(cuttingHud, nullptr) << "the cutting HUD was created";
    for (const char* child : {"Title", "Slider", "particle"}) {
        EXPECT_NE(cuttingHud->transform().Find(child), nullptr) << child;
    }

    hud->SetButtonInteractable();
    EXPECT_TRUE(hud->cutting->interactable());
}

TEST_F(UIMainTest, GuideStepsBlockAndFreeTheCutButton) {
    const auto& grey = ImageGrey::GetMaterial();
    struct Case {
        const char* step;
        bool usable;
        bool greyImage;
    };
    // CuttingBtn1 alone frees the button; the other steps, the empty one included, block it and
    // turn it grey. It stands between them so that the same button is seen going from grey to
    // normal and back.
    for (const Case& c : {Case{"UpgradeBtn", false, true}, Case{"Slider1", false, true},
                          Case{"CuttingBtn1", true, false}, Case{"Selling", false, true}, Case{"", false, true}}) {
        SCOPED_TRACE(c.step);
        hud->SetButtonStateByNewPlayer(c.step);
        EXPECT_EQ(hud->cutting->interactable(), c.usable);
        EXPECT_EQ(hud->cuttingImage->material() == grey, c.greyImage);
    }
}

TEST_F(UIMainTest, MoneyTrailFliesToTheIconAndIgnoresARaiseWhileFlying) {
    UIMoneyTrail* trail = hud->moneyGainTrail.get();
    ASSERT_NE(trail, nullptr);
    EXPECT_FALSE(trail->isPlaying());

    RaiseMoneyEffect({100.0f, -200.0f, 0.0f});
    ASSERT_TRUE(trail->isPlaying());
    EXPECT_FLOAT_EQ(trail->transform().localPosition().x, 100.0f);
    EXPECT_FLOAT_EQ(trail->transform().localPosition().y, -200.0f);
    world.RunFrames(12);
    const engine::Vector3 flying = trail->transform().localPosition();

    // No frame runs between reading the position and comparing it, so a difference in x could only
    // come from this raise putting the trail at -300.
    RaiseMoneyEffect({-300.0f, 0.0f, 0.0f});
    EXPECT_TRUE(trail->isPlaying());
    EXPECT_EQ(trail->transform().localPosition().x, flying.x) << "the second raise is ignored";

    // Twelve frames of the flight have already passed, so this runs a little beyond the arrival.
    world.RunFrames(static_cast<int>(UIMain::kMoneyTrailSeconds * kFramesPerSecond));
    EXPECT_FALSE(trail->isPlaying()) << "stopped when it arrived";
    // Compared in world space, because local positions agree only under the same parent. Half a
    // unit is allowed for the last step of the flight.
    const engine::Vector3 arrived = trail->transform().position();
    const engine::Vector3 icon = hud->moneyIcon->transform().position();
    EXPECT_NEAR(arrived.x, icon.x, 0.5f);
    EXPECT_NEAR(arrived.y, icon.y, 0.5f);

    // Shows that arriving clears the state that made the second raise count for nothing.
    RaiseMoneyEffect({0.0f, 0.0f, 0.0f});
    EXPECT_TRUE(trail->isPlaying()) << "the next raise after the flight plays again";
}

TEST_F(UIMainTest, TopBarMovesDownByNotchAndBanner) {
    // Set before the panel below is opened; the fixture's HUD already exists, so a second one is
    // needed to start out with this answer.
    sdk->SetIntAnswer("nh", 80);
    const auto* other = Zentrik::UIBase::PanelManager::instance()->OpenPanel<UIMain>(
        "UIMainPanelNotched", UIMain::kPanelPath, Zentrik::UIBase::OpenPanelType::Open_NotDisable);
    ASSERT_NE(other, nullptr);
    // Read between the opening and the first frame, in which the bar moves; a later reading would
    // already include the 80.
    const float before = other->top->transform().localPosition().y;
    world.RunFrame();
    EXPECT_FLOAT_EQ(other->top->transform().localPosition().y, before - 80.0f);
}

// In the shipped main scene: a bought booth stands on the shelf at once.
TEST(UIMainBoothPurchaseTest, ABoughtBoothJoinsTheShelf) {
    // The three booths are named from zero, "0" to "2", so the bought one becomes "3" while the
    // booth count and planeID go to 4.
    testsupport::BoothStage scene(3);
    GameDataUtils::CurrentMoney = GameDataUtils::currentBoothUpCost * 2;
    scene.stage.RunSeconds(0.2f);  // the availability check frees the button
    UIMain* hud = dynamic_cast<UIMain*>(scene.stage.controller().MainHud());
    ASSERT_NE(hud, nullptr);
    const engine::Rect area = hud->giftCapacity->GetComponent<engine::ui::RectTransform>()->screenRect();
    engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    // Time for the press to end, since only then is the booth paid for and added.
    scene.stage.RunSeconds(0.5f);

    PlaneManager& booths = scene.booths();
    EXPECT_EQ(GameDataUtils::currentBoothValue, 4);
    EXPECT_EQ(booths.planeID, 4);
    ASSERT_EQ(booths.secondFloor.size(), 2u);
    EXPECT_EQ(booths.secondFloor.back()->parent()->gameObject().name(), "3");
    EXPECT_EQ(booths.ticketDic.count("3"), 1u);
    EXPECT_FLOAT_EQ(booths.GetMoveDis("3"), 0.41f);
}

// In the shipped main scene: the gift a full shelf sells sends the money trail
// flying and the income shows the new gift.
TEST(UIMainBoothSaleTest, ASoldGiftSendsTheMoneyTrailFlyingAndTheIncomeIsShown) {
    testsupport::BoothStage scene(3, {{"0", 0, 300}, {"1", 1, 100}, {"2", 2, 200}});
    testsupport::StopIncomeCredit(scene.stage);
    // Template 2 goes with the model index 2 in the record below. The 100 passed at the end is the
    // price of the gift that leaves booth "1", the cheapest of the three.
    engine::GameObject& incoming = Config::awardModelsArray[2]->Instantiate(scene.stage.world);
    scene.booths().ChangeDicValue("1", testsupport::BoothStage::Record({"1", 2, 5000, "FF4040"}), incoming, 100);
    // This stop has to fall within the flight, because the trail no longer plays once it has
    // arrived.
    scene.stage.RunSeconds(1.15f);

    UIMain* hud = dynamic_cast<UIMain*>(scene.stage.controller().MainHud());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->moneyGainTrail.get(), nullptr);
    EXPECT_TRUE(hud->moneyGainTrail->isPlaying()) << "the money trail flies from the sold gift";
    EXPECT_EQ(hud->goldSpeed->text(), GameDataUtils::getUnitOnePointString(GameDataUtils::earnMoneyBySecond) + "/秒");
}

// In the shipped main scene: from the first frame of the camera's pan the model stands whole on the
// cutting table, and the HUD's buttons leave with the shelf and stay away through the cutting view, so
// that a stroke of the knife across the bottom of the screen presses none of them; the money stays.
TEST(UIMainCutTest, ThePanArrivesAtAWholeModelAndTheHudsButtonsStayAwayWhileCutting) {
    testsupport::BoothStage scene(3, {}, testsupport::BoothStage::kModelsWorthOfCubes);
    GameController& controller = scene.stage.controller();
    UIMain* hud = dynamic_cast<UIMain*>(controller.MainHud());
    ASSERT_NE(hud, nullptr);
    const auto centre = [](const engine::ui::Button* button) {
        const engine::Rect area = button->GetComponent<engine::ui::RectTransform>()->screenRect();
        return engine::Vector2{area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    };
    // Kept from before the cut: the buttons shrink to a scale of zero, and a rectangle read after
    // that would not give the place where this one stood.
    const engine::Vector2 giftValueButton = centre(hud->giftValue.get());
    engine::InputInjector::TapAt(centre(hud->cutting.get()));
    // Stops as soon as the state changes, so that the checks below see the table while the pan is
    // only beginning. A model put there later would come into view incomplete.
    ASSERT_TRUE(scene.stage.RunUntil([&] { return controller.state == State::cutting; }, 60));

    ASSERT_TRUE(controller.cameraAni->isPlaying()) << "the pan has just begun";
    const SpliteGameController& game = scene.stage.cutting();
    EXPECT_EQ(game.modelParent->localPosition(), game.originModelParentVec3) << "the model is on the table";
    ASSERT_FALSE(game.brickTransformList.empty());
    const engine::Vector3 table = game.transform().position();
    for (const Cube* cube : game.brickTransformList) {
        // A recycled cube would be a gap in the model, so each listed one must be in use and close
        // to the table.
        EXPECT_FALSE(cube->isRecycled);
        EXPECT_NEAR(cube->transform().position().x, table.x, 3.0f) << "cube " << cube->cubeID << " is off the table";
    }

    // A little longer than the pan, so the buttons are looked at in the finished cutting view.
    scene.stage.RunSeconds(controller.GetCameraAnimationLength() + 0.1f);
    ASSERT_FALSE(controller.cameraAni->isPlaying());
    for (const engine::ui::Button* button : {hud->cutting.get(), hud->giftValue.get(), hud->giftCapacity.get()}) {
        EXPECT_EQ(button->transform().localScale().x, 0.0f) << button->gameObject().name() << " is still shown";
    }
    const int giftLevel = GameDataUtils::giftLevel;
    // Makes sure that a lack of money is not the reason why the tap below upgrades nothing.
    ASSERT_GE(GameDataUtils::CurrentMoney, GameDataUtils::currentGiftUpCost) << "an upgrade could be paid";
    engine::InputInjector::TapAt(giftValueButton);
    // The wait gives a press time to finish; checking the level right after the tap would miss an
    // upgrade that comes at its end.
    scene.stage.RunSeconds(0.5f);
    EXPECT_EQ(GameDataUtils::giftLevel, giftLevel) << "a tap where the gift-value button stood upgraded";
    EXPECT_EQ(hud->top->transform().localScale().x, 1.0f) << "the money stays in view while cutting";
}

}  // namespace
