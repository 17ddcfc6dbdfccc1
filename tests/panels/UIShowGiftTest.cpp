/*
 * Shows a finished gift in the reveal panel and follows it from the put-away button to a booth, or
 * to a sale when there is no booth. RevealTest builds the stage, takes the gift held by the
 * cutting game and opens the panel; the tests then advance simulated time and compare money, booth
 * records and game state. Timing matters: a sale, the flight and the landing are checked at
 * successive moments. The gift and panel pointers refer to objects of the stage, so they are of
 * use only while the RevealTest lives.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/GameDataUtils.h"
#include "engine/Animation.h"
#include "engine/GameObject.h"
#include "engine/InputInjector.h"
#include "engine/ParticleSystem.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/WindowSwitch.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/SpliteGameController.h"
#include "panels/UIMain.h"
#include "panels/UIShowGift.h"
#include "support/BoothStage.h"
#include "support/HudTaps.h"

namespace {

using testsupport::BoothStage;
using testsupport::SavedGift;

// The gift the cutting game holds ready, shown by the reveal panel as the end of a cutting game does.
class RevealTest {
public:
    // Income is stopped and money set to 1000, so a change in the balance can come only from a
    // sale and exact sums can be compared. The state is set to cutting by hand, because the tests
    // later take the change to show as the sign that the reveal has ended.
    explicit RevealTest(int booths, std::vector<SavedGift> gifts = {}) : scene(booths, std::move(gifts)) {
        testsupport::StopIncomeCredit(scene.stage);
        GameDataUtils::CurrentMoney = 1000;
        gift = scene.stage.cutting().awardObject();
        EXPECT_NE(gift, nullptr) << "the cutting game picks its first gift when it is set up";
        data = BoothStage::Record({"", Config::awardModelID, 12345, "3FA9F5"});
        // The gift table is keyed by the plain name, so an instance suffix is cut off:
        // "Box(Clone)" becomes "Box". Without a bracket, find returns npos and substr keeps the
        // whole name.
        data.name = gift->name().substr(0, gift->name().find('('));
        controller().state = State::cutting;
        panel = dynamic_cast<UIShowGift*>(controller().OpenUIShowGift(data, *gift));
        EXPECT_NE(panel, nullptr);
        scene.stage.world.RunFrame();
    }

    [[nodiscard]] GameController& controller() const { return scene.stage.controller(); }

    // Once the open animation has brought the button in.
    void TapPutAway() {
        // The button's rectangle is read after the wait, since a position taken during the
        // animation would send the tap to the wrong place. Half the width and height added to the
        // corner give its centre.
        scene.stage.RunSeconds(0.7f);
        const engine::Rect area = panel->putAway->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        scene.stage.world.RunFrames(2);
    }

    BoothStage scene;
    engine::GameObject* gift = nullptr;
    AwardGiftJsonData data;
    UIShowGift* panel = nullptr;
};

TEST(UIShowGiftTest, ShowsTheGiftsNameRarityAndValue) {
    RevealTest reveal(3);
    UIShowGift& panel = *reveal.panel;
    EXPECT_TRUE(panel.gameObject().activeInHierarchy());
    EXPECT_EQ(Zentrik::UIBase::WindowSwitch::instance()->CurPanel()->name, "UIShowGiftPanel");
    EXPECT_EQ(panel.giftName->text(), GameDataUtils::_GiftData.at(reveal.data.name).chinsesName);
    EXPECT_FALSE(panel.giftName->text().empty());
    // The colour put into the record, 3FA9F5, has to come back inside the text's colour tag.
    EXPECT_EQ(panel.rarity->text(), "<color=#3FA9F5>稀有</color>");
    EXPECT_EQ(panel.giftValue->text(), "礼品价值：\n" + GameDataUtils::getUnitOnePointString(12345));
    EXPECT_EQ(panel.gift.get(), reveal.gift);
    ASSERT_NE(panel.ani.get(), nullptr);
    EXPECT_TRUE(panel.ani->isPlaying());
}

TEST(UIShowGiftTest, TheBurstPlaysForTwoSecondsUnderTheCanvas) {
    RevealTest reveal(3);
    engine::ParticleSystem* boom = reveal.panel->boom.get();
    ASSERT_NE(boom, nullptr);
    EXPECT_FALSE(boom->gameObject().activeSelf()) << "waits hidden";
    EXPECT_EQ(boom->transform().parent()->parent(), Zentrik::UIBase::PanelManager::instance()->UITransform());

    reveal.panel->BoomPlay();
    EXPECT_TRUE(boom->gameObject().activeInHierarchy());
    EXPECT_TRUE(boom->isPlaying());
    // The two checks bracket the end of the burst: still active at 1.9 seconds, hidden at 2.1.
    reveal.scene.stage.RunSeconds(1.9f);
    EXPECT_TRUE(boom->gameObject().activeSelf());
    reveal.scene.stage.RunSeconds(0.2f);
    EXPECT_FALSE(boom->gameObject().activeSelf());
}

// One starting layout and its expected outcome: `full` lists the occupied booths, `chosen` is the
// index the gift must go to, and `soldFor` is the price of the gift it replaces.
struct BoothChoice {
    const char* name;
    int booths;
    std::vector<SavedGift> full;
    int chosen;
    BigInteger soldFor;  // 0: the booth was free
};

// Test output names the case instead of dumping its bytes.
void PrintTo(const BoothChoice& choice, std::ostream* out) { *out << choice.name; }

class BoothChoiceTest : public ::testing::TestWithParam<BoothChoice> {};

TEST_P(BoothChoiceTest, PutAwayFliesTheGiftToItsBooth) {
    const BoothChoice& choice = GetParam();
    RevealTest reveal(choice.booths, choice.full);
    PlaneManager& booths = reveal.scene.booths();
    const std::string chosen = std::to_string(choice.chosen);
    // Read before the tap, so the old gift can be recognised while its sale is pending.
    engine::GameObject* before = reveal.scene.GiftOn(chosen);

    reveal.TapPutAway();
    EXPECT_FALSE(reveal.panel->gameObject().activeSelf()) << "the panel closes";
    EXPECT_EQ(reveal.panel->boothID, choice.chosen);
    if (choice.soldFor == 0) {
        EXPECT_EQ(reveal.scene.GiftOn(chosen), reveal.gift) << "a free booth takes the gift at once";
        EXPECT_EQ(booths.GetDicData(chosen).price, 12345);
        EXPECT_EQ(reveal.scene.TicketText(chosen), PlaneManager::TicketText(reveal.data));
    } else {
        EXPECT_EQ(reveal.scene.GiftOn(chosen), before) << "the old gift stays until it is sold";
    }

    // By now a replaced gift must be sold and the new one recorded on the booth, though the flight
    // is still under way. For CheapestLast the balance is then 1000 + 150 = 1150.
    reveal.scene.stage.RunSeconds(1.2f);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1000 + choice.soldFor) << "only the sold gift is credited";
    EXPECT_EQ(reveal.scene.GiftOn(chosen), reveal.gift);
    EXPECT_EQ(booths.GetDicData(chosen).price, 12345);
    EXPECT_EQ(reveal.scene.TicketText(chosen), PlaneManager::TicketText(reveal.data));
    // Booths that were not chosen keep their prices, which shows that just one gift was replaced.
    for (const SavedGift& other : choice.full) {
        if (other.booth == chosen) continue;
        EXPECT_EQ(booths.GetDicData(other.booth).price, other.price) << other.booth;
    }
    EXPECT_EQ(reveal.controller().state, State::cutting) << "still flying";

    // About 2.2 seconds after the tap the flight is over: the gift hangs under its booth, and the
    // balance is checked again so that landing cannot credit the sale twice.
    reveal.scene.stage.RunSeconds(1.0f);
    EXPECT_EQ(reveal.gift->transform().parent(), &reveal.scene.Booth(chosen));
    EXPECT_EQ(reveal.gift->layer(), PlaneManager::kBoothGiftLayer);
    EXPECT_EQ(reveal.controller().state, State::show) << "landed";
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1000 + choice.soldFor);
}

// A free booth wins over any sale: with 0 and 2 taken, the gift goes to 1 and the money stays at
// 1000. With all five full, booths 1 and 3 tie at 100 and the lower index is taken. The case names
// become test names, so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Booths, BoothChoiceTest,
    ::testing::Values(BoothChoice{"FirstFree", 3, {{"0", 0, 300}, {"2", 1, 200}}, 1, 0},
                      BoothChoice{"AllFreeTakesBoothZero", 3, {}, 0, 0},
                      BoothChoice{"CheapestLowerIndexOnTies",
                                  5,
                                  {{"0", 0, 300}, {"1", 1, 100}, {"2", 2, 200}, {"3", 0, 100}, {"4", 1, 400}},
                                  1,
                                  100},
                      BoothChoice{"CheapestLast", 3, {{"0", 0, 300}, {"1", 1, 200}, {"2", 2, 150}}, 2, 150}),
    [](const ::testing::TestParamInfo<BoothChoice>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// With zero booths there is nowhere to fly to, so the sale and the return to show must come within
// a few frames of the tap, giving 1000 + 12345 = 13345. Starting another cutting game at the end
// proves that no leftover state blocks it.
TEST(UIShowGiftNoBoothTest, WithoutABoothThePutAwaySellsTheGiftAndTheGameIsBackOnTheDisplay) {
    RevealTest reveal(0);
    reveal.TapPutAway();
    reveal.scene.stage.world.RunFrame();
    EXPECT_FALSE(reveal.panel->gameObject().activeSelf());
    EXPECT_EQ(reveal.controller().state, State::show) << "not stuck in the cutting state";
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1000 + 12345) << "the gift is sold, not lost";
    EXPECT_EQ(reveal.panel->gift.get(), nullptr);
    UIMain* hud = dynamic_cast<UIMain*>(reveal.controller().MainHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->cutting->interactable());
    EXPECT_TRUE(reveal.scene.stage.StartCuttingGame()) << "the next cutting game starts";
}

}  // namespace
