/*
 * Plays the shipped main scene with a chosen number of booths and saved gifts and checks how
 * PlaneManager lays out, fills and changes them. BoothStage builds the scene; the tests then read
 * the manager's lists and dictionaries, the objects in the world and the static GameDataUtils
 * values, which have to agree with each other. A gift replacement takes effect only after a delay,
 * so those tests move the stage's time forward and look on both sides of that moment. The
 * remaining tests cover the income worked out at start-up and the shadow's target and texture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Economy.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/ProjectedShadow.h"
#include "engine/Quaternion.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/ui/Text.h"
#include "framework/services/CEventMonitor.h"
#include "framework/services/CEventObj.h"
#include "framework/services/PoolManager.h"
#include "game/PlaneManager.h"
#include "game/StandInPanels.h"
#include "game/TicketItem.h"
#include "support/BoothStage.h"
#include "support/VectorAssertions.h"

namespace {

using engine::Vector3;
using testsupport::BoothStage;
using testsupport::Near;
using testsupport::SavedGift;

// Where the booth template puts its plate.
Vector3 TemplatePlate() {
    // Read from the template and not written down as numbers, so the layout tests check only the
    // offsets PlaneManager adds and still hold when the template's plate is moved.
    const auto booth = engine::Resources::Load<engine::Template>(PlaneManager::kPlanePath);
    return booth->root().transform().Find(PlaneManager::kPlateName)->localPosition();
}

std::vector<std::string> BoothNames(const std::vector<engine::Transform*>& plates) {
    std::vector<std::string> names;
    // The floor lists hold plates, which all have the same name; the booth's number is the name of
    // the plate's parent.
    for (const engine::Transform* plate : plates) names.push_back(plate->parent()->gameObject().name());
    return names;
}

// ---------------------------------------------------------------- layout

TEST(PlaneManagerLayoutTest, FiveBoothsStandInTwoRowsTwoUnitsApart) {
    BoothStage scene(5);
    PlaneManager& booths = scene.booths();
    const Vector3 plate = TemplatePlate();

    // Booths fill the rows in turn, starting with the first: even numbers stand in the first row,
    // odd ones in the second.
    EXPECT_EQ(BoothNames(booths.firstFloor), (std::vector<std::string>{"0", "2", "4"}));
    EXPECT_EQ(BoothNames(booths.secondFloor), (std::vector<std::string>{"1", "3"}));
    for (std::size_t i = 0; i < booths.firstFloor.size(); ++i) {
        // The offset is on the plate inside its booth. Booth "4" is third in its row (i = 2), so
        // its plate stands 4 units to the right of the template's place and 0.77 below it.
        EXPECT_TRUE(Near(booths.firstFloor[i]->localPosition(), plate + Vector3(2.0f * i, -0.77f, 0.0f)));
        EXPECT_EQ(booths.firstFloor[i]->parent()->parent(), booths.FirstFloorParent);
    }
    for (std::size_t i = 0; i < booths.secondFloor.size(); ++i) {
        EXPECT_TRUE(Near(booths.secondFloor[i]->localPosition(), plate + Vector3(2.0f * i, -3.36f, 0.0f)));
        EXPECT_EQ(booths.secondFloor[i]->parent()->parent(), booths.SecondFloorParent);
    }
    // The limit follows the length of the first row: the tests here expect 0 with no booth, -0.5
    // with two in that row, -0.75 with three and -2.75 with four.
    EXPECT_FLOAT_EQ(booths.planeMoveMax, -0.75f);
    ASSERT_EQ(booths.giftMoveDistance.size(), 5u);
    for (const auto& [name, distance] : booths.giftMoveDistance) EXPECT_FLOAT_EQ(distance, 0.41f) << name;
    // planeID is the number the next booth will be named after, and so also the count of booths
    // built: "0" to "4" exist here.
    EXPECT_EQ(booths.planeID, 5);
    EXPECT_FALSE(booths.isFirstFloor) << "the sixth booth goes to the second row";
}

TEST(PlaneManagerLayoutTest, EveryBoothHasItsTicketInFrontOfItsPlate) {
    BoothStage scene(5);
    PlaneManager& booths = scene.booths();
    ASSERT_EQ(booths.ticketDic.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        const std::string name = std::to_string(i);
        const TicketItem* ticket = booths.ticketDic.at(name);
        ASSERT_NE(ticket, nullptr);
        EXPECT_EQ(ticket->gameObject().name(), "ticket");
        EXPECT_EQ(ticket->transform().parent(), &scene.Booth(name));
        EXPECT_NE(ticket->price.get(), nullptr);
        EXPECT_EQ(ticket->PriceText(), "") << "an empty booth's ticket shows nothing";
        // The plate's own position already includes its place in the row, so one fixed offset fits
        // the tickets of both rows.
        const Vector3 plate = booths.GetPlaneTrans(name)->localPosition();
        EXPECT_TRUE(Near(ticket->transform().localPosition(), plate + Vector3(0.0f, -0.29f, -0.304f))) << name;
    }
}

TEST(PlaneManagerLayoutTest, BoothsRightOfTheViewAreSwitchedOffWhenBuilt) {
    // Eight booths make four in each row; with fewer, no row would reach its fourth place.
    BoothStage scene(8);
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int hidden = 0;
    for (int i = 0; i < 8; ++i) {
        const engine::Transform* plate = scene.booths().GetPlaneTrans(std::to_string(i));
        // Works out visibility from the plate's world position on the screen, the limit itself
        // still counting as in view. GetPlaneActive is asked about the booth, the plate's parent,
        // since it is the whole booth that is switched off.
        const bool inView = camera->WorldToScreenPoint(plate->position()).x <= PlaneManager::kBuildVisibleScreenX;
        EXPECT_EQ(PlaneManager::GetPlaneActive(*plate->parent()), inView) << "booth " << i;
        if (!inView) ++hidden;
    }
    // Keeps the loop from passing with nothing hidden, in which case it would have tested only the
    // visible side.
    EXPECT_GT(hidden, 0) << "the fourth booth of a row stands right of the view";
}

TEST(PlaneManagerLayoutTest, TheEighthBoothIsShownAtTheShelfsLowestPlace) {
    // Seven booths leave the second row next in turn, so the one added below becomes "7" and
    // stands there as fourth, under "6".
    BoothStage scene(7);
    PlaneManager& booths = scene.booths();
    EXPECT_FLOAT_EQ(booths.planeMoveMax, -2.75f) << "four first-row booths";
    GameDataUtils::currentBoothValue = 8;  // the purchase raises it first
    booths.CreatePlane(1);

    EXPECT_EQ(BoothNames(booths.secondFloor).back(), "7");
    // The last column needs the shelf moved all the way, so "6" and "7" get the full -2.75, while
    // the six booths before them keep 0.41.
    EXPECT_FLOAT_EQ(booths.GetMoveDis("7"), -2.75f);
    EXPECT_FLOAT_EQ(booths.planeMoveMax, -2.75f) << "a second-row booth leaves the shelf's limit";
    EXPECT_FLOAT_EQ(booths.GetMoveDis("6"), -2.75f);
    for (const char* early : {"0", "1", "2", "3", "4", "5"}) EXPECT_FLOAT_EQ(booths.GetMoveDis(early), 0.41f) << early;
}

TEST(PlaneManagerLayoutTest, AddingNoBoothOrFewerChangesNothing) {
    BoothStage scene(3);
    PlaneManager& booths = scene.booths();
    // Counting every object in the world also catches a booth that was created but not entered in
    // any list.
    const std::size_t objects = scene.stage.world.objects().size();
    // Both counts run on the same scene, so the second also shows that the first left nothing
    // behind.
    for (const int count : {0, -1}) {
        booths.CreatePlane(count);
        EXPECT_EQ(booths.planeID, 3) << count;
        EXPECT_EQ(booths.firstFloor.size(), 2u) << count;
        EXPECT_EQ(booths.secondFloor.size(), 1u) << count;
        EXPECT_FLOAT_EQ(booths.planeMoveMax, -0.5f) << count;
        EXPECT_FALSE(booths.isFirstFloor) << count;
        EXPECT_EQ(booths.ticketDic.size(), 3u) << count;
        EXPECT_EQ(scene.stage.world.objects().size(), objects) << count;
    }
}

TEST(PlaneManagerLayoutTest, WithoutBoothsThereIsNoBoothTicketOrGift) {
    BoothStage scene(0);
    PlaneManager& booths = scene.booths();
    EXPECT_TRUE(booths.firstFloor.empty());
    EXPECT_TRUE(booths.secondFloor.empty());
    EXPECT_TRUE(booths.ticketDic.empty());
    EXPECT_TRUE(booths.giftDic.empty());
    EXPECT_FLOAT_EQ(booths.planeMoveMax, 0.0f);
    // The fallback to booth zero needs a booth zero; with none built the result is null, and
    // callers have to expect that.
    EXPECT_EQ(booths.GetPlaneTrans("0"), nullptr);
    EXPECT_EQ(booths.FirstFloorParent->childCount(), 0);
}

TEST(PlaneManagerLayoutTest, GetPlaneTransFindsTheBoothOrFallsBackToBoothZero) {
    struct Case {
        const char* asked;
        const char* found;
    };
    // With five booths the valid names are "0" to "4". Numbers past the end, a negative one, a
    // word and an empty name all have to end at booth "0" and not at null.
    const Case cases[] = {{"0", "0"},  {"3", "3"},  {"4", "4"},   {"9", "0"},
                          {"10", "0"}, {"-1", "0"}, {"two", "0"}, {"", "0"}};
    BoothStage scene(5);
    for (const Case& c : cases) {
        const engine::Transform* plate = scene.booths().GetPlaneTrans(c.asked);
        ASSERT_NE(plate, nullptr) << c.asked;
        EXPECT_EQ(plate->gameObject().name(), "plane") << c.asked;
        EXPECT_EQ(plate->parent()->gameObject().name(), c.found) << c.asked;
    }
}

// ---------------------------------------------------------------- saved gifts

TEST(PlaneManagerGiftTest, SavedGiftsStandOnTheirBoothsWithTheirPrice) {
    // A saved gift is given as booth name, index of the model, price and ticket colour. Booth "1"
    // is left out on purpose to show that an empty booth stays empty between two filled ones.
    BoothStage scene(3, {{"0", 1, 1500, "3FA9F5"}, {"2", 0, 250, "A0A0A0"}});
    PlaneManager& booths = scene.booths();

    ASSERT_EQ(booths.giftDic.size(), 2u);
    EXPECT_EQ(scene.GiftOn("1"), nullptr);
    for (const char* name : {"0", "2"}) {
        const engine::GameObject* gift = scene.GiftOn(name);
        ASSERT_NE(gift, nullptr) << name;
        EXPECT_EQ(gift->transform().parent(), &scene.Booth(name));
        const Vector3 plate = booths.GetPlaneTrans(name)->localPosition();
        EXPECT_TRUE(Near(gift->transform().localPosition(), plate + Vector3(0.0f, 0.6f, 0.0f))) << name;
        // An instance carries a suffix in brackets after its model's name, and _GiftData is keyed
        // by the bare name. Without a bracket find gives npos and substr keeps the whole name.
        const std::string model = gift->name().substr(0, gift->name().find('('));
        const GiftInfo& placement = GameDataUtils::_GiftData.at(model);
        // Compared by the angle between the rotations, because a quaternion and its negative
        // describe the same rotation and a comparison by component could fail on equal poses.
        EXPECT_LT(engine::Quaternion::Angle(gift->transform().localRotation(),
                                            engine::Quaternion::Euler(placement.lastAngle)),
                  0.01f)
            << name;
        // Walks the gift and all its descendants with a stack of its own. A layer belongs to a
        // single object, so setting it on the root alone would leave the child parts on another
        // layer.
        std::vector<engine::Transform*> pending{&gift->transform()};
        while (!pending.empty()) {
            engine::Transform* at = pending.back();
            pending.pop_back();
            EXPECT_EQ(at->gameObject().layer(), PlaneManager::kBoothGiftLayer) << at->gameObject().name();
            for (engine::Transform* child : at->children()) pending.push_back(child);
        }
    }
    EXPECT_EQ(scene.TicketText("0"), "<color=#3FA9F5>" + GameDataUtils::getUnitOnePointString(1500) + "</color>");
    EXPECT_EQ(scene.TicketText("2"), "<color=#A0A0A0>" + GameDataUtils::getUnitOnePointString(250) + "</color>");
    EXPECT_EQ(scene.TicketText("1"), "");
}

// ---------------------------------------------------------------- replacement

class ReplacementTest : public ::testing::Test {
protected:
    ReplacementTest() : scene(3, {{"0", 0, 300}, {"1", 1, 100}, {"2", 2, 200}}) {
        // A round starting sum makes the sale easy to read: 1000 + 100 = 1100 once credited, and
        // 1200 if it were credited twice.
        GameDataUtils::CurrentMoney = 1000;
        AwardGiftJsonData data = BoothStage::Record({"1", 2, 5000, "FF4040"});
        incoming = &Config::awardModelsArray[2]->Instantiate(scene.stage.world);
        // Fetched before ChangeDicValue, as afterwards GiftOn("1") will in time return the new
        // gift.
        leaving = scene.GiftOn("1");
        newRecord = data;
        scene.booths().ChangeDicValue("1", data, *incoming, 100);
        Zentrik::CEventMonitor<Zentrik::CEventObj>::AddEventListener(
            std::string(PlaneManager::kGainMoneyEvent),
            Zentrik::ListenerDel<Zentrik::CEventObj>::Bind(this, &ReplacementTest::OnGainMoney));
    }
    ~ReplacementTest() override {
        // The event monitor is static and outlives the fixture, so a listener left in it would be
        // called on a destroyed object. Removal is done with a newly bound delegate, which matches
        // the added one by its object and method; both calls must name the same pair.
        Zentrik::CEventMonitor<Zentrik::CEventObj>::RemoveEventListener(
            std::string(PlaneManager::kGainMoneyEvent),
            Zentrik::ListenerDel<Zentrik::CEventObj>::Bind(this, &ReplacementTest::OnGainMoney));
    }
    void OnGainMoney(const std::string& /*keyName*/, const Zentrik::CEventObj& effect) {
        gainMoneyEffects.push_back(effect);
    }

    BoothStage scene;
    std::vector<Zentrik::CEventObj> gainMoneyEffects;  // the money effects raised, in order
    engine::GameObject* incoming = nullptr;
    engine::GameObject* leaving = nullptr;
    AwardGiftJsonData newRecord;
};

TEST_F(ReplacementTest, NothingChangesBeforeOnePointOneSeconds) {
    // Just short of the 1.1 second delay. Gift, money, record and ticket must all still be the old
    // ones, so nothing is shown or paid early.
    scene.stage.RunSeconds(1.05f);
    EXPECT_EQ(scene.GiftOn("1"), leaving);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1000);
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("1")->price, 100);
    // The fixture gives booth "1" no colour, so the ticket has the stage's default one.
    EXPECT_EQ(scene.TicketText("1"), "<color=#5BD45B>" + GameDataUtils::getUnitOnePointString(100) + "</color>");
}

TEST_F(ReplacementTest, TheOldGiftIsSoldOnceAndTheNewOneTakesItsPlace) {
    // Taken before time moves on, so the test can tell a gift returned to the pool from one that
    // was destroyed without touching a dead object.
    const engine::WeakRef<engine::GameObject> old = leaving->Weak();
    scene.stage.RunSeconds(1.15f);

    ASSERT_TRUE(old.alive()) << "the old gift goes back to its model's pool";
    EXPECT_FALSE(old->activeSelf()) << "and waits there hidden";
    ASSERT_NE(Zentrik::PoolManager::_ins, nullptr);
    EXPECT_EQ(old->transform().parent(), &Zentrik::PoolManager::_ins->transform());
    EXPECT_EQ(scene.GiftOn("1"), incoming);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1100);
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("1")->price, 5000);
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("1")->name, newRecord.name);
    EXPECT_EQ(scene.TicketText("1"), "<color=#FF4040>" + GameDataUtils::getUnitOnePointString(5000) + "</color>");

    const auto settings = EconomySettings::FromConfig();
    ASSERT_TRUE(settings.has_value());
    // The sum uses the new price: 300 + 5000 + 200 = 5500, with the old gift's 100 no longer
    // counted. Ratio and buff come from the same settings the game reads, so a change of balance
    // does not break the test.
    const BigInteger income =
        Economy::IncomeFor(300 + 5000 + 200, settings->incomeRatio, GameDataUtils::giftBuffPercentage);
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond, income);
    auto* hud = dynamic_cast<gametest::StandInMainHud*>(scene.stage.controller().MainHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->goldSpeed, GameDataUtils::getUnitOnePointString(income));
    EXPECT_EQ(gainMoneyEffects.size(), 1u) << "the money effect is raised for the sold gift";

    scene.stage.RunSeconds(3.0f);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1100) << "credited once";
}

TEST_F(ReplacementTest, QuittingWithinTheDelaySavesTheNewGiftAndTheSaleOnce) {
    GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::OnShelvesBtn), true);
    // Less than half of the delay, so the replacement is still pending when the game quits.
    scene.stage.RunSeconds(0.5f);
    // Quitting has to complete the pending replacement first and save afterwards; the other way
    // round, the saved data would hold the old gift and miss the sale.
    scene.stage.world.SendApplicationQuit();

    EXPECT_FALSE(scene.booths().HasPendingReplacements());
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1100) << "the replaced gift is sold before the save";
    EXPECT_EQ(GameDataUtils::planeAndAwardDic.Find("1")->price, 5000);
    const std::string saved = engine::PlayerPrefs::GetString("planeAndAwardDic");
    // No other price in this fixture contains "5000", so finding it means that the new record was
    // written.
    EXPECT_NE(saved.find("5000"), std::string::npos) << saved;
    EXPECT_EQ(scene.GiftOn("1"), incoming);

    // Brings the total to 2.5 seconds, well past the moment when the replacement would have
    // happened by itself. It must find nothing left to do.
    scene.stage.RunSeconds(2.0f);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 1100) << "the scheduled sale does not credit it again";
    EXPECT_EQ(gainMoneyEffects.size(), 1u);
}

TEST(PlaneManagerIncomeTest, TheIncomeIsRecomputedFromTheGiftsOnTheBoothsAtStartUp) {
    // The saved income may be stale (a booth entry the loader dropped): only the gifts standing count.
    testsupport::CuttingStage stage({testsupport::RegisterMainSceneComponents, BoothStage::kFewCubes, [] {
        // Three booths but only one gift, set before the manager starts, so the income has to come
        // from the single price of 30000.
        GameDataUtils::currentBoothValue = 3;
        GameDataUtils::planeAndAwardDic.Clear();
        GameDataUtils::planeAndAwardDic.Set("0", BoothStage::Record({"0", 0, 30000}));
        // Deliberately out of step with the gift. If start-up kept the saved income, the check
        // below would meet this number.
        GameDataUtils::earnMoneyBySecond = 999999;
    }});
    const auto settings = EconomySettings::FromConfig();
    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(GameDataUtils::earnMoneyBySecond,
              Economy::IncomeFor(30000, settings->incomeRatio, GameDataUtils::giftBuffPercentage));
}

// ---------------------------------------------------------------- the shadow

TEST(PlaneManagerShadowTest, TheShadowTakesUpTheShelfAgainAfterAPhysicsStep) {
    BoothStage scene(3);
    PlaneManager& booths = scene.booths();
    engine::ProjectedShadow* shadow = booths.shadow.get();
    ASSERT_NE(shadow, nullptr) << "ShowToEarnMoney/shadow carries the projected shadow";
    // Gives the shadow a known target first, so that the null seen below can only come from the
    // coroutine.
    shadow->SetTarget(booths.planeMoveControlle);

    // StartCoroutine runs the routine up to its first wait at once, which is why the target is
    // already null before any frame. The rest runs with the next frame and puts the shelf back.
    booths.StartCoroutine(booths.ChangeShadowTarget("0", nullptr));
    EXPECT_EQ(shadow->target(), nullptr);
    scene.stage.world.RunFrame();
    EXPECT_EQ(shadow->target(), booths.planeMoveControlle);

    // The generation goes up by one with each redraw, so the steps are checked relative to this
    // start: SetShadow makes it + 1 and the offline check + 2.
    const int generation = shadow->textureGeneration();
    booths.SetShadow();
    EXPECT_EQ(shadow->textureGeneration(), generation + 1);
    scene.stage.controller().CheckOffline();
    EXPECT_EQ(shadow->textureGeneration(), generation + 2) << "every offline check draws the shadow anew";

    booths.SetShadowActive(false);
    EXPECT_FALSE(shadow->gameObject().activeSelf());
    booths.SetShadowActive(true);
    EXPECT_TRUE(shadow->gameObject().activeSelf());
}

}  // namespace
