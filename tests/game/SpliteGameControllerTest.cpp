#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/GameDataUtils.h"
#include "engine/InputInjector.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/services/MSoundManager.h"
#include "framework/services/VibrationSetting.h"
#include "game/CuttingSceneSupport.h"

namespace {

using cuttingtest::CuttingScene;

constexpr int kTopLayer = 6;  // the shipped layout has layers 0 to 6

std::vector<std::string> GuideCutEvents(const Zentrik::SDKManager::RecordingSdkBackend& sdk) {
    std::vector<std::string> events;
    for (const std::string& event : sdk.DesignEvents()) {
        if (event.rfind("Guide_cut_", 0) == 0) events.push_back(event);
    }
    return events;
}

int Vibrations(const Zentrik::SDKManager::RecordingSdkBackend& sdk) {
    return static_cast<int>(std::count_if(sdk.Calls().begin(), sdk.Calls().end(),
                                          [](const auto& call) { return call.method == "vibrator"; }));
}

class CuttingGameTest : public CuttingScene {
protected:
    void SetUp() override { ASSERT_TRUE(stage.StartCuttingGame()); }

    // What the game told the cutting HUD; a case that reads it fails when the HUD template lacks its view.
    [[nodiscard]] gametest::StandInCuttingHud& hud() const {
        auto* view = dynamic_cast<gametest::StandInCuttingHud*>(stage.controller().OpenUICuttingPanel());
        if (view == nullptr) throw std::runtime_error("the cutting HUD has no view");
        return *view;
    }
};

// ---------------------------------------------------------------- layers

TEST_F(CuttingGameTest, TheModelStandsOnItsLayersAndTheKnifeHangsAtTheTopOne) {
    ASSERT_EQ(game()._bricksLists.size(), static_cast<std::size_t>(kTopLayer + 1));
    EXPECT_EQ(CurrentLayer(), kTopLayer);
    EXPECT_EQ(game().currentLayerBrickCount(), static_cast<int>(game()._bricksLists[kTopLayer].size()));
    EXPECT_EQ(game().totalBrickCount, static_cast<int>(game().brickTransformList.size()));
    const engine::Bounds top = game()._bricksLists[kTopLayer].front()->meshRenderer->bounds();
    EXPECT_NEAR(game()._knife->transform().position().y, top.center.y - 0.3f * top.size().y, 1e-4f);
    EXPECT_EQ(hud().title, "祝你好运");
    EXPECT_EQ(hud().sliderValue, 0.0f);
}

struct LayerEnd {
    const char* name;
    int layer;
    std::size_t left;
    bool done;
};

// Test output names each case instead of dumping its bytes.
void PrintTo(const LayerEnd& c, std::ostream* out) { *out << c.name; }

class LayerEndTest : public CuttingGameTest, public ::testing::WithParamInterface<LayerEnd> {};

TEST_P(LayerEndTest, ALayerEndsWhenFewEnoughCubesAreLeftAndTheFingerIsUp) {
    const LayerEnd& row = GetParam();
    CutDownTo(row.layer);
    CutCurrentLayer(row.left);
    stage.world.RunFrames(3);
    EXPECT_EQ(CurrentLayer(), row.done ? row.layer - 1 : row.layer);
}

INSTANTIATE_TEST_SUITE_P(Cases, LayerEndTest,
                         ::testing::Values(LayerEnd{"LayerOneWithThreeLeft", 1, 3, false},
                                           LayerEnd{"LayerOneWithTwoLeft", 1, 2, true},
                                           LayerEnd{"LayerTwoWithOneLeft", 2, 1, false},
                                           LayerEnd{"LayerTwoWithNoneLeft", 2, 0, true},
                                           LayerEnd{"TopLayerWithOneLeft", kTopLayer, 1, false}),
                         [](const ::testing::TestParamInfo<LayerEnd>& info) { return std::string(info.param.name); });

TEST_F(CuttingGameTest, ALayerDoesNotEndWhileTheFingerIsDown) {
    PressOnKnife();
    CutCurrentLayer();
    stage.world.RunFrames(30);
    EXPECT_EQ(CurrentLayer(), kTopLayer) << "a layer never changes in the middle of a stroke";

    engine::InputInjector::Release();
    stage.world.RunFrames(2);
    EXPECT_EQ(CurrentLayer(), kTopLayer - 1);
}

struct GuideCase {
    const char* name;
    bool shelvesStepFinished;
    std::vector<std::string> events;
};

void PrintTo(const GuideCase& c, std::ostream* out) { *out << c.name; }

class GuideCutEventTest : public CuttingGameTest, public ::testing::WithParamInterface<GuideCase> {};

TEST_P(GuideCutEventTest, EachNewLayerIsCountedFromTheTopWhileTheShelvesStepIsOpen) {
    GameDataUtils::newPlayerGuideDic.Set("OnShelvesBtn", GetParam().shelvesStepFinished);
    CutDownTo(0);
    stage.RunSeconds(1.5f);
    EXPECT_EQ(GuideCutEvents(*stage.sdk), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideCutEventTest,
                         ::testing::Values(GuideCase{"DuringTheGuide",
                                                     false,
                                                     {"Guide_cut_1", "Guide_cut_2", "Guide_cut_3", "Guide_cut_4",
                                                      "Guide_cut_5"}},
                                           GuideCase{"AfterTheGuide", true, {}}),
                         [](const ::testing::TestParamInfo<GuideCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- cuts

TEST_F(CuttingGameTest, ACubeTouchedTwiceIsCutOnceWithOneSoundOneVibrationAndOneCount) {
    Cube& cube = *Standing(kTopLayer).front();
    Touch(cube);
    EXPECT_FALSE(stage.controller().isPlay) << "the cut sound started";
    stage.world.RunFrames(10);  // past the sound's and the vibration's cool-downs
    ASSERT_TRUE(stage.controller().isPlay);
    Touch(cube);

    EXPECT_TRUE(stage.controller().isPlay) << "no second sound";
    EXPECT_EQ(Vibrations(*stage.sdk), 1);
    EXPECT_EQ(game().alreadySplitedBrick, 1);
    EXPECT_EQ(std::count(game().cubePoolList.begin(), game().cubePoolList.end(), &cube), 1);
    EXPECT_EQ(game().currentLayerBrickCount(), static_cast<int>(game()._bricksLists[kTopLayer].size()) - 1);
}

TEST_F(CuttingGameTest, ACutOnLayerKVibratesWithRowKMinusOneOfTheTable) {
    Touch(*Standing(kTopLayer).front());
    ASSERT_EQ(Vibrations(*stage.sdk), 1);
    const auto& call = stage.sdk->Calls().back();
    ASSERT_EQ(call.args.size(), 1u);
    EXPECT_EQ(std::get<std::int32_t>(call.args[0]), GameDataUtils::_vibratorList[kTopLayer - 1].Vib_Time);
}

TEST_F(CuttingGameTest, WithVibrationSwitchedOffACutDoesNotVibrate) {
    ASSERT_TRUE(Zentrik::VibrationSetting::Set(false));
    Touch(*Standing(kTopLayer).front());
    EXPECT_EQ(Vibrations(*stage.sdk), 0);
    EXPECT_EQ(game().alreadySplitedBrick, 1) << "the cut itself goes on";
}

TEST_F(CuttingGameTest, OnlyCubesOfTheLayerBeingCutAreCut) {
    Cube& below = *Standing(kTopLayer - 1).front();
    Touch(below);
    EXPECT_FALSE(below.isCutted);
    EXPECT_EQ(game().alreadySplitedBrick, 0);
    EXPECT_TRUE(game().cubePoolList.empty());
}

TEST_F(CuttingGameTest, TheBaseStaysStandingInTheSecondBeforeTheEnd) {
    CutDownTo(0);
    const int cut = game().alreadySplitedBrick;
    const int vibrations = Vibrations(*stage.sdk);
    stage.world.RunFrames(10);

    Cube& base = *game()._bricksLists[0].front();
    Touch(base);
    EXPECT_FALSE(base.isCutted);
    EXPECT_EQ(game().alreadySplitedBrick, cut);
    EXPECT_EQ(Vibrations(*stage.sdk), vibrations);
    EXPECT_TRUE(stage.controller().isPlay) << "no cut sound";
    EXPECT_LT(hud().sliderValue, 1.0f) << "the base and layer 1's last cubes are never cut";
}

TEST_F(CuttingGameTest, ACutCubeThatTouchesTheFloorIsParkedAndLeavesTheCutCubes) {
    Cube& cube = *Standing(kTopLayer).front();
    Touch(cube);
    engine::Transform* floorNode = game().transform().Find("CuttingFloor");
    ASSERT_NE(floorNode, nullptr);
    engine::GameObject* floor = &floorNode->gameObject();
    ASSERT_EQ(floor->layer(), Config::Floor);
    cube.OnTriggerEnter(*floor->GetComponent<engine::BoxCollider>());
    EXPECT_TRUE(cube.isRecycled);
    EXPECT_EQ(cube.transform().position(), Cube::kParkPosition);
    EXPECT_TRUE(game().cubePoolList.empty());
}

TEST_F(CuttingGameTest, TheReleaseAfterThe331stCutCubeParksTheOldest) {
    CutDownTo(2);
    PressOnKnife();
    const std::vector<Cube*> standing = Standing(2);
    for (Cube* cube : standing) {
        if (game().cubePoolList.size() == 331) break;
        Touch(*cube);
    }
    ASSERT_EQ(game().cubePoolList.size(), 331u);
    Cube* oldest = game().cubePoolList.front();
    Cube* second = game().cubePoolList[1];

    engine::InputInjector::Release();
    stage.world.RunFrame();
    EXPECT_EQ(game().cubePoolList.size(), 330u);
    EXPECT_TRUE(oldest->isRecycled);
    EXPECT_EQ(game().cubePoolList.front(), second);
}

// ---------------------------------------------------------------- the end of a game

TEST_F(CuttingGameTest, AtTheBaseTheGiftRisesEveryCubeIsParkedAndTheGiftIsHandedOver) {
    const int cutModels = GameDataUtils::previousDayCuttedModelCount;
    const int model = Config::spliteModelID;
    engine::GameObject* gift = game().awardObject();
    ASSERT_NE(gift, nullptr);
    CutWholeModel();

    EXPECT_EQ(GameDataUtils::previousDayCuttedModelCount, cutModels + 1);
    EXPECT_EQ(Config::spliteModelID, (model + 1) % static_cast<int>(GameDataUtils::_spliteModelJson.size()));
    EXPECT_TRUE(std::all_of(game().brickTransformList.begin(), game().brickTransformList.end(),
                            [](const Cube* cube) { return cube->isRecycled; }));
    EXPECT_TRUE(game().cubePoolList.empty());
    EXPECT_EQ(hud().title, "恭喜!");
    EXPECT_FALSE(hud().sliderShown) << "a tall gift rises where the slider stood";
    EXPECT_EQ(game().modelParent->localPosition(), Cube::kParkPosition);
    EXPECT_FALSE(game()._knife->gameObject().activeSelf());
    EXPECT_EQ(stage.controller().uIShowGift != nullptr, true) << "the reveal panel opened";
    const auto success = Zentrik::SoundManager::MSoundManager::soundDemoAudioDatas.find("success");
    ASSERT_NE(success, Zentrik::SoundManager::MSoundManager::soundDemoAudioDatas.end());
    EXPECT_TRUE(success->second.audio.valid()) << "the finished model's sound played";

    stage.RunSeconds(2.0f);
    EXPECT_TRUE(gift->activeSelf()) << "the gift shows once the camera has arrived";
    const GiftInfo& info = GameDataUtils::_GiftData.at(gift->name());
    EXPECT_NEAR(gift->transform().localPosition().y, info.afterCuttingShowPos.y, 1e-3f);
}

TEST_F(CuttingGameTest, TheKnifeLeavesWhenTheLastLayerIsDoneSoTheRisingGiftNeverCrossesIt) {
    CutDownTo(0);
    stage.RunSeconds(1.1f);  // the model is finished, the gift starts rising
    ASSERT_FALSE(game().GameStarting);
    EXPECT_FALSE(game()._knife->gameObject().activeSelf());
    EXPECT_NE(game().modelParent->localPosition(), Cube::kParkPosition) << "still before the hand-over";
}

TEST_F(CuttingGameTest, TheTableShowsFromTheStartOfACuttingGameUntilItsGiftFliesToItsBooth) {
    engine::GameObject* scenery = game().scenery.get();
    ASSERT_NE(scenery, nullptr);
    EXPECT_TRUE(scenery->activeSelf()) << "a cutting game is running";
    CutWholeModel();
    EXPECT_TRUE(scenery->activeSelf()) << "the reveal shows the gift over the table";
    engine::Transform& booth = *stage.controller()._planeM->GetPlaneTrans("0")->parent();
    game().MoveAwardModel(booth, {0, 0, 0}, "0", {});
    EXPECT_FALSE(scenery->activeSelf()) << "the gift camera flying back draws no table over the shelf";
    StartCuttingGame();
    EXPECT_TRUE(scenery->activeSelf());
}

// The put-away as the reveal panel plays it: the display slides back up while the gift flies to its booth.
TEST_F(CuttingGameTest, AGiftFliesStraightOntoItsBoothWhileTheDisplaySlidesBackUnderIt) {
    stage.RunSeconds(1.0f);  // the camera move has ended: the display stands slid away below the view
    engine::GameObject* gift = game().awardObject();
    ASSERT_NE(gift, nullptr);
    CutWholeModel();
    engine::Transform& plate = *stage.controller()._planeM->GetPlaneTrans("0");
    const engine::Vector3 start = gift->transform().position();
    int arrivals = 0;
    stage.controller().CameraMoveAni(false);
    game().MoveAwardModel(*plate.parent(), plate.localPosition(), "0", [&](engine::GameObject&) { ++arrivals; });

    float highest = start.y;
    for (int frame = 0; frame < 150 && arrivals == 0; ++frame) {
        stage.world.RunFrame();
        highest = std::max(highest, gift->transform().position().y);
    }
    ASSERT_EQ(arrivals, 1) << "the gift never arrived";
    const engine::Vector3 landed = gift->transform().position();
    EXPECT_LE(highest, std::max(start.y, landed.y) + 0.01f)
        << "the gift rose with the sliding display, out of the view, before it came down to its booth";
    const engine::Vector3 onPlate = gift->transform().localPosition() - plate.localPosition();
    EXPECT_NEAR(onPlate.x, 0.0f, 1e-4f);
    EXPECT_NEAR(onPlate.y, 0.6f, 1e-4f);
    EXPECT_NEAR(onPlate.z, 0.2f, 1e-4f);
}

TEST_F(CuttingGameTest, EachModelIsCutAtItsOwnScaleEveryGame) {
    for (int game = 0; game < 3; ++game) {
        SCOPED_TRACE(game);
        if (game > 0) {
            CutWholeModel();
            StartCuttingGame();
        }
        EXPECT_TRUE(hud().sliderShown) << "the slider is back for the new model";
        const float scale = GameDataUtils::_spliteModelJson[static_cast<std::size_t>(Config::spliteModelID)].Scale;
        const engine::Transform* model = this->game().modelParent->GetChild(0);
        EXPECT_FLOAT_EQ(model->localScale().x, scale) << "model " << Config::spliteModelID;
        EXPECT_FLOAT_EQ(model->localScale().y, scale);
    }
}

// ---------------------------------------------------------------- the gifts

// Three gift models, so that a cycle of draws is three cutting games.
testsupport::CuttingStage::Options ThreeGifts() {
    testsupport::CuttingStage::Options options = cuttingtest::StageOptions();
    options.adjustTables = [] {
        Config::awardModelsArray.resize(std::min<std::size_t>(3, Config::awardModelsArray.size()));
    };
    return options;
}

class GiftDrawTest : public CuttingScene {
protected:
    GiftDrawTest() : CuttingScene(ThreeGifts()) {}

    // Plays a cutting game to its hand-over and takes the gift off to a booth, as the reveal panel does.
    std::string PlayAndPutAway() {
        StartCuttingGame();
        engine::GameObject* gift = game().awardObject();
        EXPECT_NE(gift, nullptr);
        if (gift == nullptr) return {};
        const std::string name = gift->name();
        CutWholeModel();
        game().MoveAwardModel(booth_.transform(), engine::Vector3(), "0", [](engine::GameObject&) {});
        stage.controller().state = State::show;
        return name;
    }

    engine::GameObject& booth_ = stage.world.CreateGameObject("0");
};

TEST_F(GiftDrawTest, TheGiftsOfACycleDoNotRepeatAndTheNextCycleDrawsFromAllAgain) {
    ASSERT_EQ(Config::awardModelsArray.size(), 3u);
    engine::GameObject* chosenAtCreation = game().awardObject();
    std::set<std::string> cycle;
    for (int i = 0; i < 3; ++i) {
        const std::string name = PlayAndPutAway();
        if (i == 0) {
            EXPECT_EQ(name, chosenAtCreation->name()) << "the first game reveals the gift chosen at creation";
        }
        cycle.insert(name);
    }
    EXPECT_EQ(cycle.size(), 3u);
    EXPECT_TRUE(game().awardListID.empty());

    StartCuttingGame();
    EXPECT_EQ(game().awardListID.size(), 3u) << "an empty list is refilled with every model";
    EXPECT_NE(game().awardObject(), nullptr);
}

TEST_F(GiftDrawTest, AGiftIsPricedWithinItsQualityTier) {
    const AwardGiftJsonData& won = game().currentAwardGiftJsonData;
    const auto tier = std::find_if(GameDataUtils::_awardGiftUserData.begin(), GameDataUtils::_awardGiftUserData.end(),
                                   [&](const AwardGiftJsonData& row) { return row.Quality == won.Quality; });
    ASSERT_NE(tier, GameDataUtils::_awardGiftUserData.end());
    EXPECT_GE(won.price, GameDataUtils::getBigInteger(tier->Value_Min, tier->Value_Index));
    EXPECT_LT(won.price, GameDataUtils::getBigInteger(tier->Value_Max, tier->Value_Index));
    EXPECT_EQ(won.ID, Config::awardModelID);
    EXPECT_EQ(won.name, game().awardObject()->name());
    EXPECT_EQ(game().awardObject()->layer(), Config::Floor);
}

// ---------------------------------------------------------------- the model type

struct ModelCase {
    const char* name;
    int saved;
    int cut;
};

void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.name; }

class ModelTypeTest : public CuttingScene, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(ModelTypeTest, AModelIndexPastTheTableStartsAgainAtTheFirstModel) {
    Config::spliteModelID = GetParam().saved;
    ASSERT_TRUE(stage.StartCuttingGame());
    EXPECT_EQ(Config::spliteModelID, GetParam().cut);
    EXPECT_EQ(game().model->name(), "Splite_" + std::to_string(GetParam().cut));
    const Cube& cube = *game().brickTransformList.front();
    EXPECT_EQ(cube.meshRenderer->sharedMaterial(), GameDataUtils::_spliteModelMaterials.at(GetParam().cut));
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelTypeTest,
                         ::testing::Values(ModelCase{"TheModelCount", 5, 0}, ModelCase{"BelowZero", -1, 0},
                                           ModelCase{"ALaterModel", 3, 3}),
                         [](const ::testing::TestParamInfo<ModelCase>& info) { return std::string(info.param.name); });

}  // namespace
