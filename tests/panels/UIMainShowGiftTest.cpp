/*
 * Tests the gift detail panel and the dialogs around it: selling, keeping, the confirmation and
 * the offline earnings. The stage starts with three gifts; OpenDetail lifts one into the panel,
 * injected taps press the buttons, and the tests then compare the current panel, the shelf and the
 * money. The guide flags in GameDataUtils choose the path: while GuideStep::Selled is unset a sale
 * goes through at once, afterwards it asks first. The income credit is stopped, so the sums can be
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <string>

#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/InputInjector.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/WindowSwitch.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/TicketItem.h"
#include "panels/UIMainShowGift.h"
#include "panels/UIOutLine.h"
#include "panels/UISetting.h"
#include "panels/UISureSell.h"
#include "support/BoothStage.h"
#include "support/HudTaps.h"

namespace {

using testsupport::BoothStage;
using Zentrik::UIBase::WindowSwitch;

// Returns void because gtest's ASSERT macros need it; a failed one leaves only this helper, and
// the calling test goes on. The tap lands on the middle of the button's screen rectangle, and two
// frames then let the scene handle it.
void TapButton(BoothStage& scene, engine::ui::Button* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->interactable());
    const engine::Rect area = button->GetComponent<engine::ui::RectTransform>()->screenRect();
    engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
    scene.stage.world.RunFrames(2);
}

// An empty string stands for no current panel, so a comparison fails with a readable name instead
// of following a null pointer.
[[nodiscard]] std::string CurrentPanel() {
    const WindowSwitch::PanelInfo* current = WindowSwitch::instance()->CurPanel();
    return current != nullptr ? current->name : std::string();
}

// Three full booths with the shelf free to move, the income credit stopped, and
// the gift of booth "1" opened in the detail panel as a tap on it would.
class GiftDetailTest : public ::testing::Test {
protected:
    // The prices of 300, 200 and 500 give the sums checked below: selling booth "1" leaves gifts
    // worth 800, and selling booth "2" after it brings in 500.
    GiftDetailTest() : scene(3, {{"0", 0, 300}, {"1", 1, 200}, {"2", 2, 500}}) {
        testsupport::StopIncomeCredit(scene.stage);
        // These two guide steps are marked done while Selled stays open, so a test begins at the
        // guided first sale unless it sets Selled itself.
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::UpgradeBtn), true);
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::CuttingBtn1), true);
        GameDataUtils::CurrentMoney = 1000;
    }

    [[nodiscard]] GameController& controller() const { return scene.stage.controller(); }

    // The booth must still hold a gift, since the object itself is handed to InitText. The panel
    // is opened first and filled afterwards, and the reference returned is good for pressing its
    // buttons once the lift is over.
    UIMainShowGift& OpenDetail(const std::string& booth) {
        engine::GameObject* gift = scene.GiftOn(booth);
        EXPECT_NE(gift, nullptr);
        auto* detail = dynamic_cast<UIMainShowGift*>(controller().OpenUIMainShowGiftPanel());
        EXPECT_NE(detail, nullptr);
        detail->InitText(scene.booths().GetDicData(booth), booth, *gift);
        scene.stage.RunSeconds(0.5f);  // the open animation, then the lift
        return *detail;
    }

    // A single hidden price is enough for false, and an empty ticketDic gives true.
    [[nodiscard]] bool TicketsShown() const {
        for (const auto& [booth, ticket] : scene.booths().ticketDic) {
            if (!ticket->PriceShown()) return false;
        }
        return true;
    }

    BoothStage scene;
};

TEST_F(GiftDetailTest, ShowsTheGiftLiftedWithItsNameRarityAndPrice) {
    engine::GameObject* gift = scene.GiftOn("1");
    // Read before the panel opens, because the lift takes the gift off its parent and a local
    // position read later would have another origin.
    const engine::Vector3 onBooth = gift->transform().localPosition();
    UIMainShowGift& detail = OpenDetail("1");
    EXPECT_EQ(CurrentPanel(), "UIMainShowGiftPanel");
    EXPECT_EQ(detail.giftName->text(), GameDataUtils::_GiftData.at(detail.data.name).chinsesName);
    EXPECT_EQ(detail.rarity->text(), "<color=#5BD45B>稀有</color>");
    EXPECT_EQ(detail.putAwayText->text(), "出售/" + GameDataUtils::getUnitOnePointString(200));
    EXPECT_EQ(gift->transform().parent(), nullptr) << "lifted off its booth";
    // Screen y grows upwards, so a value above half the height lies in the upper half.
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(gift->transform().position());
    EXPECT_GT(screen.y, engine::Screen::height() * 0.5f) << "in the upper half, above the card";
    EXPECT_FALSE(scene.booths().isCanMove);
    EXPECT_FALSE(TicketsShown());
    EXPECT_EQ(detail.giftOrigionPos, onBooth);
}

TEST_F(GiftDetailTest, TheGuidedFirstSaleGoesThroughAtOnceAndLaterSalesAsk) {
    // First sale: the guide asks for it, so the keep button waits and no confirmation comes.
    UIMainShowGift& detail = OpenDetail("1");
    EXPECT_FALSE(detail.retain->interactable()) << "during the guide the player must sell";
    EXPECT_FALSE(controller().CloseTopDialog()) << "nor can the back key keep it";
    TapButton(scene, detail.putAway.get());
    EXPECT_TRUE(GameController::GuideIsFinish(GuideStep::Selled));
    EXPECT_EQ(CurrentPanel(), "UIMainPanel") << "no confirmation";
    // The 1000 set by the fixture plus the 200 of booth "1".
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1200);
    EXPECT_FALSE(scene.booths().DicContainsKey("1"));
    EXPECT_EQ(scene.TicketText("1"), "");
    EXPECT_TRUE(scene.booths().isCanMove);
    EXPECT_TRUE(TicketsShown());
    // The booth's record is gone at once; the gift object is looked for only after one more frame.
    scene.stage.world.RunFrame();
    EXPECT_EQ(scene.GiftOn("1"), nullptr) << "the gift object is gone";
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, 8) << "the income counts the two gifts left (1 % of 800)";

    // Every later sale asks; confirming sells for the price on the button.
    UIMainShowGift& again = OpenDetail("2");
    EXPECT_TRUE(again.retain->interactable());
    TapButton(scene, again.putAway.get());
    EXPECT_EQ(CurrentPanel(), "UISureSellPanel");
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1200) << "nothing sold before the answer";
    auto* confirmation = dynamic_cast<UISureSell*>(controller().uISureSell.get());
    ASSERT_NE(confirmation, nullptr);
    scene.stage.RunSeconds(0.4f);
    EXPECT_EQ(confirmation->putAwayText->text(), "出售/" + GameDataUtils::getUnitOnePointString(500));
    TapButton(scene, confirmation->putAway.get());
    EXPECT_EQ(CurrentPanel(), "UIMainPanel");
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1700);
    EXPECT_FALSE(scene.booths().DicContainsKey("2"));
    EXPECT_TRUE(scene.booths().isCanMove);
}

TEST_F(GiftDetailTest, KeepOrCancelPutsTheGiftBackOnItsBoothAsItStood) {
    // With this step done the keep button can be pressed and a sale asks first, and the two halves
    // of this test need one each.
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::Selled), true);
    engine::GameObject* gift = scene.GiftOn("0");
    engine::Transform* booth = gift->transform().parent();
    const engine::Vector3 position = gift->transform().localPosition();
    const engine::Vector3 scale = gift->transform().localScale();

    UIMainShowGift& detail = OpenDetail("0");
    TapButton(scene, detail.retain.get());
    EXPECT_EQ(CurrentPanel(), "UIMainPanel");
    EXPECT_EQ(gift->transform().parent(), booth);
    EXPECT_EQ(gift->transform().localPosition(), position);
    EXPECT_EQ(gift->transform().localScale(), scale);
    EXPECT_TRUE(scene.booths().isCanMove);
    EXPECT_TRUE(TicketsShown());

    OpenDetail("0");
    TapButton(scene, detail.putAway.get());
    ASSERT_EQ(CurrentPanel(), "UISureSellPanel");
    // A single close leaves both the confirmation and the detail under it: the HUD is current
    // again and the gift is back on its booth.
    EXPECT_TRUE(controller().CloseTopDialog()) << "the back key cancels";
    EXPECT_EQ(CurrentPanel(), "UIMainPanel");
    EXPECT_EQ(gift->transform().parent(), booth);
    EXPECT_EQ(gift->transform().localPosition(), position);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1000);
    EXPECT_TRUE(scene.booths().DicContainsKey("0"));
    EXPECT_TRUE(scene.booths().isCanMove);
}

// ---------------------------------------------------------------- the offline panel

TEST_F(GiftDetailTest, OfflineEarningsOfferTimeAwayTimesIncomeCollectedOnceOrDoubled) {
    struct Case {
        const char* name;
        bool doubled;
        BigInteger credited;
    };
    // Both passes share one scene, so each sets the guide, the income and the money afresh. The
    // close at the end of a pass puts the gift back, so that the next pass finds it on booth "0"
    // again.
    for (const Case& c : {Case{"collect", false, 18000}, Case{"double", true, 36000}}) {
        SCOPED_TRACE(c.name);
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::Selled), true);
        GameDataUtils::earnMoneyBySecond = 10;
        GameDataUtils::CurrentMoney = 0;
        engine::GameObject* gift = scene.GiftOn("0");
        OpenDetail("0");
        scene.stage.supervisor->SetHasVideoADS(true);

        auto* offline = dynamic_cast<UIOutLine*>(controller().OpenUIOutLinePanel(GameController::kMaxOfflineSeconds));
        ASSERT_NE(offline, nullptr);
        EXPECT_FALSE(gift->activeSelf()) << "the lifted gift hides under the offline panel";
        scene.stage.RunSeconds(0.4f);
        // At 10 a second, 18000 means that kMaxOfflineSeconds comes to 1800 seconds.
        EXPECT_EQ(offline->money, 18000);
        EXPECT_EQ(offline->outLineGold->text(), GameDataUtils::getUnitOnePointString(18000));
        EXPECT_TRUE(offline->adsButton->interactable()) << "a video is ready";

        TapButton(scene, c.doubled ? offline->adsButton.get() : offline->commonButton.get());
        EXPECT_EQ(CurrentPanel(), "UIMainShowGiftPanel") << "the detail underneath is current again";
        EXPECT_TRUE(gift->activeSelf()) << "and shows its gift again";
        if (c.doubled) {
            EXPECT_EQ(GameDataUtils::CurrentMoney, 0) << "the reward waits for the video";
            ASSERT_FALSE(scene.stage.sdk->AdRequests().empty());
            EXPECT_EQ(scene.stage.sdk->AdRequests().back().adType, 2);
            // The callback takes the single sum, while the credit is twice that: 18000 passed in
            // makes 36000.
            offline->OnVideoRewarded(18000);  // what the supervisor runs when the video pays out
        }
        EXPECT_EQ(GameDataUtils::CurrentMoney, c.credited);
        EXPECT_FALSE(scene.booths().isCanMove) << "the detail still holds the shelf";
        EXPECT_TRUE(controller().CloseTopDialog());  // keep
        EXPECT_TRUE(scene.booths().isCanMove);
    }
}

TEST_F(GiftDetailTest, TheDoubleButtonFollowsTheVideosAvailability) {
    auto* offline = dynamic_cast<UIOutLine*>(controller().OpenUIOutLinePanel(60));
    ASSERT_NE(offline, nullptr);
    scene.stage.world.RunFrame();
    EXPECT_FALSE(offline->adsButton->interactable()) << "no video ready";
    scene.stage.supervisor->SetHasVideoADS(true);
    // The button takes up the supervisor's flag while a frame runs, so one has to pass between the
    // change and the check.
    scene.stage.world.RunFrame();
    EXPECT_TRUE(offline->adsButton->interactable());
}

// ---------------------------------------------------------------- the pre-load pool

TEST_F(GiftDetailTest, OpeningAnyDialogCreatesNoObject) {
    // Counted after the stage is built, so objects made up to then are included and a dialog that
    // adds one of its own shows as a difference at the end.
    const std::size_t before = scene.stage.world.objects().size();
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::Selled), true);
    OpenDetail("0");
    controller().OpenUISureSellPanel();
    controller().CloseTopDialog();
    controller().OpenUIOutLinePanel(120);
    controller().CloseTopDialog();
    controller().OpenUISettingPanel();
    controller().CloseTopDialog();
    scene.stage.world.RunFrames(3);
    EXPECT_EQ(scene.stage.world.objects().size(), before);
}

}  // namespace
