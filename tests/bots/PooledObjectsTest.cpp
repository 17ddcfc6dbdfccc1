#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStartup.h"
#include "bots/Demo.h"
#include "bots/FirstPlayDemo.h"
#include "bots/RoadDemo.h"
#include "data/GameDataUtils.h"
#include "data/GameRandom.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/ResourceLoader.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "framework/services/PoolManager.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "panels/DesktopAdOverlay.h"
#include "sdk/DesktopSdk.h"
#include "sdk/RecordingAnalytics.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/CuttingStage.h"
#include "support/GameGlobals.h"
#include "support/TempFolder.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr int kMainSceneBuildIndex = 1;
constexpr int kDemoGifts = 10;
// The loading bar climbs a percent a frame; the main scene is in well before this.
constexpr int kLoadingFrameLimit = 600;
// Far beyond what either demo takes (each gives up on a step that never comes before).
constexpr int kPlayFrameLimit = 60 * 60 * 60;

// The program's start-up in this process, as `giftcarver --headless` runs it: the
// shipped loading scene with its bar, its supervisor on the desktop SDK (whose
// advertisements have their overlay), and then the main scene, over the progress
// saved in `dataFolder`. Background loads finish in lockstep with the frames, so
// that the run does not hang on the machine's speed.
class LoadedGame {
public:
    explicit LoadedGame(const std::filesystem::path& dataFolder) : previousRoot_(engine::Resources::Root()) {
        testsupport::ResetGameGlobals();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        engine::ResourceLoader::SetLockstep(true);
        GameRandom::Seed(20261225);
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(dataFolder));
        engine::PlayerPrefs::Use(store_.get());
        GameStartup::RegisterComponents();
        auto analytics = std::make_shared<Zentrik::SDKManager::RecordingAnalytics>();
        sdk_ = std::make_shared<Zentrik::SDKManager::DesktopSdk>(Zentrik::SDKManager::DesktopSdkConfig{}, analytics,
                                                                 analytics);
        auto overlay = std::make_unique<DesktopAdOverlay>(world);
        overlay->Prepare();
        sdk_->UseOverlay(std::move(overlay));
        SDKSupervisorDemo::sdkLogic = sdk_;
        engine::Input::Attach(world);
        engine::ui::EventSystem::Attach(world);
        loadingStarted_ = engine::SceneManager::LoadScene(0);
    }
    ~LoadedGame() {
        world.SendApplicationQuit();
        testsupport::ResetGameGlobals();
        engine::PlayerPrefs::Use(nullptr);
        engine::ResourceLoader::SetLockstep(false);
        engine::Resources::SetRoot(previousRoot_);
    }
    LoadedGame(const LoadedGame&) = delete;
    LoadedGame& operator=(const LoadedGame&) = delete;

    // Runs the loading screen until the main scene has come in: the frame in which it
    // woke (its controller, HUD, dialogs and booths set up) has run. Whether it came.
    bool RunUntilLoaded() {
        if (!loadingStarted_) return false;
        for (int frame = 0; frame < kLoadingFrameLimit; ++frame) {
            world.RunFrame();
            if (engine::SceneManager::GetActiveScene().buildIndex == kMainSceneBuildIndex &&
                GameController::_instance != nullptr) {
                return true;
            }
        }
        return false;
    }

    // Lets `demo` play until it is done; whether it finished without giving up.
    bool Play(Demo& demo, int frameLimit) {
        for (int frame = 0; frame < frameLimit && !demo.finished(); ++frame) {
            demo.Step();
            world.RunFrame();
        }
        return demo.finished() && !demo.failure().has_value();
    }

    engine::World world;

private:
    std::filesystem::path previousRoot_;
    std::unique_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<Zentrik::SDKManager::DesktopSdk> sdk_;
    bool loadingStarted_ = false;
};

using DemoMaker = std::function<std::unique_ptr<Demo>()>;

std::unique_ptr<Demo> TenGiftRoad() { return std::make_unique<RoadDemo>(kDemoGifts); }
std::unique_ptr<Demo> FirstPlay() { return std::make_unique<FirstPlayDemo>(); }

// Runs of the game, one after the other on one data folder, each playing its demo.
struct PlayCase {
    const char* name;
    std::vector<DemoMaker> runs;
};

void PrintTo(const PlayCase& c, std::ostream* out) { *out << c.name; }

class ObjectsAfterLoadingTest : public ::testing::TestWithParam<PlayCase> {};

// Everything a gift's road uses (the cutting HUD, the reveal panel with its burst, the
// guide, the sale dialogs, the model's node, the gifts, the advertisement's overlay) is
// made while loading: from the moment the main scene is in, the play creates no object.
TEST_P(ObjectsAfterLoadingTest, NoObjectIsCreatedFromTheEndOfLoadingOn) {
    testsupport::TempFolder saves;
    int run = 0;
    for (const DemoMaker& makeDemo : GetParam().runs) {
        SCOPED_TRACE("run " + std::to_string(++run));
        LoadedGame game(saves.Path());
        ASSERT_TRUE(game.RunUntilLoaded()) << "the main scene never came in";
        const std::uint64_t createdWhileLoading = game.world.createdObjectCount();

        const std::unique_ptr<Demo> demo = makeDemo();
        ASSERT_TRUE(game.Play(*demo, kPlayFrameLimit)) << demo->failure().value_or("stopped " + demo->Progress());
        EXPECT_EQ(game.world.createdObjectCount() - createdWhileLoading, 0u) << "objects created after loading";
    }
}

// A new player's ten gifts, then ten more after a restart with the shelf full (the guide
// has the first sale made first); and the first play the guide leads from an empty folder.
INSTANTIATE_TEST_SUITE_P(Demos, ObjectsAfterLoadingTest,
                         ::testing::Values(PlayCase{"TenGiftRoadThenTenMoreAfterARestart", {TenGiftRoad, TenGiftRoad}},
                                           PlayCase{"FirstPlay", {FirstPlay}}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) { return std::string(info.param.name); });

testsupport::CuttingStage::Options GameOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    return options;
}

// Even without the loading screen (the main scene loaded at once), the scene's set-up
// makes every panel of the road, and a gift's road runs on pooled objects alone: cubes
// from the cube pool, gifts from the object pool, given back when a full shelf pushes
// them off.
TEST(PooledObjectsTest, FromTheMainSceneOnTheRoadCreatesNoObjectsAndReplacedGiftsGoBackToThePool) {
    testsupport::CuttingStage stage{GameOptions()};
    ASSERT_NE(Zentrik::PoolManager::_ins, nullptr);
    EXPECT_EQ(Zentrik::PoolManager::_ins->PoolObjKeyName().size(), Config::awardModelsArray.size())
        << "one pool per gift model, made while loading";
    const std::uint64_t createdBeforePlay = stage.world.createdObjectCount();

    RoadDemo demo(kDemoGifts);
    for (int frame = 0; frame < RoadDemo::kStepFrameLimit * kDemoGifts && !demo.finished(); ++frame) {
        demo.Step();
        stage.world.RunFrame();
    }
    ASSERT_FALSE(demo.failure().has_value()) << *demo.failure();
    ASSERT_EQ(demo.reports().size(), static_cast<std::size_t>(kDemoGifts));
    EXPECT_EQ(stage.world.createdObjectCount() - createdBeforePlay, 0u) << "objects created by gifts 1 to 10";

    std::size_t waiting = 0;
    for (const auto& [type, queue] : Zentrik::PoolManager::_ins->MDipachDir()) {
        for (const Zentrik::DataNode& node : queue._tempOverallEntitys) {
            ASSERT_FALSE(node.empty());
            EXPECT_FALSE(node._objTran->gameObject().activeSelf()) << type << " waits hidden";
            ++waiting;
        }
    }
    // Three booths hold three gifts; the seven pushed off came back to their pools.
    EXPECT_EQ(waiting, Config::awardModelsArray.size() - 3);
}

}  // namespace
