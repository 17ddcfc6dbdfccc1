#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"
#include "game/LoadingScene.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/Eventually.h"

namespace {

using J = nlohmann::ordered_json;
using Zentrik::SDKManager::RecordingSdkBackend;
using Zentrik::SDKManager::SDKSupervisorDemo;

// The sum of the batches in kCubesAt: 200 + 350 + 100 + 200 + 200 + 100 + 200 = 1350. The two have
// to change together.
constexpr int kAllCubes = 1350;
// Cubes made when the bar shows each percentage; none at any other.
const std::map<int, int> kCubesAt = {{20, 200}, {40, 350}, {50, 100}, {60, 200}, {70, 200}, {80, 100}, {90, 200}};
// Ends a run whose bar gets stuck. The slowest load below reaches 0.9 at frame 225 (0.004 * 225 =
// 0.9) and the bar then still has to run on to 100, so 400 frames leave room to spare.
constexpr int kMostFrames = 400;

// What one frame of loading left behind.
struct LoadingFrame {
    int shown = 0;
    float barValue = 0.0f;
    std::string barText;
    // Total in the pool so far, not the cubes of this frame; a test subtracts the previous
    // snapshot to get one frame's batch. It is -1 when no pool exists, which keeps a missing pool
    // apart from an empty one.
    int pooledCubes = 0;
    bool layoutLoaded = false;
    bool meshesLoaded = false;
    int materialsLoaded = 0;
    std::vector<std::string> giftTemplates;
    bool activationAllowed = false;
};

// The loading scene over the smallest tables: two cuttable models (so that two
// materials load), two gift templates, the shipped cube template, and a main
// scene with one marker object.
class LoadingSceneTest : public ::testing::Test {
protected:
    LoadingSceneTest() {
        Config::Reset();
        SDKSupervisorDemo::ResetClassState();
        // Set after the reset, so that clearing the class state cannot take the recording backend
        // away again, and before a scene load wakes the supervisor.
        SDKSupervisorDemo::sdkLogic = std::make_shared<RecordingSdkBackend>();
        // The scene files name their components by type string, so these types have to be
        // registered before a test loads a scene.
        auto& registry = engine::ComponentRegistry::Instance();
        SDKSupervisorDemo::RegisterComponent(registry);
        Cube::RegisterComponent(registry);
        CubePool::RegisterComponent(registry);
        LoadingScene::RegisterComponent(registry);
        WriteContent(data.ContentRoot());
    }
    // This body runs before the members are destroyed, so the static state is reset while the
    // world and its objects still exist.
    ~LoadingSceneTest() override {
        SDKSupervisorDemo::ResetClassState();
        Config::Reset();
    }

    static void WriteContent(const std::filesystem::path& root) {
        testsupport::WriteJson(root / "Configs/SpliteModelJson.json",
                               J::array({{{"ID", 0}, {"TotalLayer", 2}, {"Scale", 1.0}, {"ScaleDir", 0}},
                                         {{"ID", 1}, {"TotalLayer", 2}, {"Scale", 0.9}, {"ScaleDir", 0}}}));
        testsupport::WriteJson(root / "Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_1.json",
                               {{"shader", "Standard"}, {"color", "00FF00"}});
        // The real template is copied, so the pool is filled with the cubes the game ships. If the
        // file cannot be read, J::parse throws and the test fails here, not later with an odd cube
        // count.
        std::ifstream shippedCube(std::string(GIFTCARVER_CONTENT_DIR) + "/Prefabs/SpliteController/Cube.json");
        testsupport::WriteJson(root / "Prefabs/SpliteController/Cube.json", J::parse(shippedCube));
        // File names set the order the gift models are listed in, the names inside are the models'.
        testsupport::WriteJson(root / "Prefabs/SpliteController/SpliteAward/00.json", {{"name", "TeddyBear"}});
        // In alphabetical order MusicBox would come before TeddyBear. The expected list has
        // TeddyBear first, so it only matches when the order follows the file names 00 and 01.
        testsupport::WriteJson(root / "Prefabs/SpliteController/SpliteAward/01.json", {{"name", "MusicBox"}});

        const J slider = {
            {"name", "Slider"},
            {"components", J::array({{{"type", "Slider"}, {"minValue", 0}, {"maxValue", 1}}})},
            {"children", J::array({{{"name", "Persent"}, {"components", J::array({{{"type", "Text"}}})}}})}};
        // The pool is a child of the supervisor, apart from the canvas: the canvas goes away with
        // this scene, whereas supervisor and pool have to survive the switch. Fields such as
        // mySlider refer to other objects by their path in the scene.
        const J loading = J::array({
            {{"name", "SDKSupervisor"},
             {"components", J::array({{{"type", "SDKSupervisorDemo"}}})},
             {"children", J::array({{{"name", "CubePool"},
                                     {"components", J::array({{{"type", "CubePool"},
                                                               {"cubePre", "Prefabs/SpliteController/Cube"}}})}}})}},
            {{"name", "LoadingCanvas"},
             {"components",
              J::array({{{"type", "LoadingScene"}, {"mySlider", "LoadingCanvas/Slider"}, {"_SDk", "SDKSupervisor"}}})},
             {"children", J::array({slider})}},
        });
        // This list decides whether "Main" can be loaded. The test without a main scene rewrites
        // only this file and leaves Main.json on disk.
        testsupport::WriteJson(root / "Scenes/BuildSettings.json", J::array({"Loading", "Main"}));
        testsupport::WriteJson(root / "Scenes/Loading.json", loading);
        testsupport::WriteJson(root / "Scenes/Main.json", J::array({{{"name", "MainMarker"}}}));
    }

    // Loads the loading scene; its objects are made and awake, its routine starts with the first frame.
    LoadingScene& OpenLoadingScene() {
        // EXPECT is used because gtest's ASSERT macros return without a value and do not compile
        // in a function that returns a reference.
        EXPECT_TRUE(engine::SceneManager::LoadScene("Loading"));
        engine::GameObject* canvas = world.Find("LoadingCanvas");
        EXPECT_NE(canvas, nullptr);
        return *canvas->GetComponent<LoadingScene>();
    }

    [[nodiscard]] LoadingFrame Observe(const LoadingScene& loading) const {
        LoadingFrame frame;
        frame.shown = loading.shownPercentage();
        if (const engine::ui::Slider* slider = loading.mySlider.get()) frame.barValue = slider->value();
        if (const engine::ui::Text* text = loading.sliderTex.get()) frame.barText = text->text();
        frame.pooledCubes = CubePool::_instance != nullptr ? CubePool::_instance->pooledCount() : -1;
        frame.layoutLoaded = GameDataUtils::_cubePositionJsonDic.count(0) != 0;
        frame.meshesLoaded = GameDataUtils::_cubeMeshDic.count(0) != 0;
        frame.materialsLoaded = static_cast<int>(GameDataUtils::_spliteModelMaterials.size());
        for (const auto& gift : Config::awardModelsArray) frame.giftTemplates.push_back(gift->name());
        // sceneLoad() is empty while no load is under way, which counts as activation not allowed.
        frame.activationAllowed = loading.sceneLoad() && loading.sceneLoad()->allowSceneActivation();
        return frame;
    }

    // Frames until the routine lets the main scene in; `beforeFrame` moves a stand-in load along.
    std::vector<LoadingFrame> RunUntilActivation(LoadingScene& loading, const std::function<void(int)>& beforeFrame) {
        // The first entry is taken before any frame has run, so a test can compare frames[i] with
        // frames[i - 1] from i = 1 on. Entry i + 1 shows the state after frame number i.
        std::vector<LoadingFrame> frames{Observe(loading)};
        for (int frame = 0; frame < kMostFrames && !frames.back().activationAllowed; ++frame) {
            // Called ahead of RunFrame, so the routine already sees the new progress in this same
            // frame.
            beforeFrame(frame);
            world.RunFrame();
            frames.push_back(Observe(loading));
        }
        return frames;
    }

    // Declared before the world and therefore destroyed after it: the content folder outlasts the
    // objects loaded from it.
    testsupport::GameDataFixture data;
    engine::World world;
};

// How the main scene's background load moves while the bar climbs.
struct BackgroundLoad {
    const char* name;
    std::function<float(int frame)> progress;
};
// gtest finds this overload by its name and signature and prints the case name in failure messages
// in place of the raw bytes of the struct.
void PrintTo(const BackgroundLoad& load, std::ostream* out) { *out << load.name; }

class LoadingSceneTableTest : public LoadingSceneTest, public ::testing::WithParamInterface<BackgroundLoad> {};

TEST_P(LoadingSceneTableTest, EveryPercentageGetsAFrameAndItsWorkOnce) {
    LoadingScene& loading = OpenLoadingScene();
    engine::AsyncOperation load;
    // The lambda holds a copy of load, yet SetProgress is later called on the test's own object.
    // This works because copies of an AsyncOperation refer to the same operation. It has to be in
    // place before the first frame, when the routine starts.
    loading.UseSceneLoad([load] { return std::optional<engine::AsyncOperation>(load); });
    const auto progress = GetParam().progress;
    const std::vector<LoadingFrame> frames =
        RunUntilActivation(loading, [&](int frame) { load.SetProgress(progress(frame)); });

    ASSERT_TRUE(frames.back().activationAllowed) << "the bar never filled in " << kMostFrames << " frames";
    EXPECT_EQ(frames.back().shown, 100);
    int expectedNext = 1;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        const LoadingFrame& before = frames[i - 1];
        const LoadingFrame& now = frames[i];
        ASSERT_LE(now.shown - before.shown, 1) << "two percentages in frame " << i;
        // A frame may pass without a new percentage, as when the load has not moved far enough,
        // but then no cubes may be made either. Such frames skip the checks below.
        if (now.shown == before.shown) {
            EXPECT_EQ(now.pooledCubes, before.pooledCubes) << "work without a new percentage, frame " << i;
            continue;
        }
        const int p = now.shown;
        // Together with the limit of one step a frame, this proves that 1, 2, 3 and so on up to
        // 100 are each shown, with none left out or repeated.
        ASSERT_EQ(p, expectedNext++);
        EXPECT_EQ(now.barText, std::to_string(p) + "%");
        EXPECT_FLOAT_EQ(now.barValue, static_cast<float>(p) * 0.01f);
        const auto cubes = kCubesAt.find(p);
        EXPECT_EQ(now.pooledCubes - before.pooledCubes, cubes != kCubesAt.end() ? cubes->second : 0) << p << "%";
        EXPECT_EQ(now.layoutLoaded, p >= 20) << p << "%";
        EXPECT_EQ(now.meshesLoaded, p >= 50) << p << "% (after the layout that lists them)";
        // One material at 80 and the second at 90: 79% expects 0, 85% expects 1 and 95% expects 2.
        EXPECT_EQ(now.materialsLoaded, p >= 90 ? 2 : p >= 80 ? 1 : 0) << p << "%";
        const std::vector<std::string> gifts =
            p >= 60 ? std::vector<std::string>{"TeddyBear", "MusicBox"} : std::vector<std::string>{};
        EXPECT_EQ(now.giftTemplates, gifts) << p << "%";
        // Below 100 the main scene must be held back. If activation follows a frame after 100
        // first appears, the frame checked here is not the last one and has to be still closed;
        // the last frame then shows no new percentage and was skipped above.
        EXPECT_EQ(now.activationAllowed, p == 100 && i + 1 == frames.size()) << p << "%";
    }
    EXPECT_EQ(frames.back().pooledCubes, kAllCubes);
    EXPECT_EQ(frames.back().barValue, 1.0f) << "a full bar is exactly 1";
    EXPECT_EQ(frames.back().barText, "100%");
}

TEST_P(LoadingSceneTableTest, TheBarNeverPassesTheBackgroundLoad) {
    LoadingScene& loading = OpenLoadingScene();
    engine::AsyncOperation load;
    loading.UseSceneLoad([load] { return std::optional<engine::AsyncOperation>(load); });
    const auto progress = GetParam().progress;
    int reached = 0;
    const std::vector<LoadingFrame> frames = RunUntilActivation(loading, [&](int frame) {
        load.SetProgress(progress(frame));
        reached = static_cast<int>(load.progress() * 100.0f);
    });
    for (const LoadingFrame& frame : frames) {
        if (frame.shown >= 90) break;  // from 0.9 on the bar runs to the end
        EXPECT_LE(frame.shown, reached);
    }
}

// The first load leaves the bar limited only by its one step a frame. The second gains 0.4 points
// a frame, so the bar has to wait between percentages. The third jumps at frame 30, when the bar
// can be at 30 at most. None of them goes past 0.9. The names become part of the test names, where
// gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BackgroundLoads, LoadingSceneTableTest,
    ::testing::Values(BackgroundLoad{"ReachesNineTenthsAtOnce", [](int) { return 0.9f; }},
                      BackgroundLoad{"ClimbsSlowly", [](int frame) { return std::min(0.9f, 0.004f * frame); }},
                      BackgroundLoad{"JumpsHalfway", [](int frame) { return frame < 30 ? 0.5f : 0.9f; }}),
    [](const ::testing::TestParamInfo<BackgroundLoad>& info) { return std::string(info.param.name); });

TEST_F(LoadingSceneTest, TheMainSceneComesInAfterAFullBarAndTheSupervisorAndPoolLiveOn) {
    LoadingScene& loading = OpenLoadingScene();
    // The screen is destroyed during the test, so it is watched through a weak reference; the
    // plain reference must not be used once the frames below have run.
    const engine::WeakRef<LoadingScene> screen = loading.WeakAs<LoadingScene>();
    const SDKSupervisorDemo* supervisor = SDKSupervisorDemo::_ins;
    const CubePool* pool = CubePool::_instance;
    // Without these checks the comparisons at the end could pass with null on both sides.
    ASSERT_NE(supervisor, nullptr);
    ASSERT_NE(pool, nullptr);

    int lastShown = 0;
    // The main scene loads on a thread of its own: frames run until it is in, by real time.
    const bool switched = testsupport::Eventually(
        [&] {
            // Read before the frame, because that frame may destroy the screen. lastShown thus
            // keeps the percentage from just before the switch.
            if (const LoadingScene* alive = screen.get()) lastShown = alive->shownPercentage();
            world.RunFrame();
            return engine::SceneManager::GetActiveScene().name == "Main";
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(switched);

    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Main");
    EXPECT_EQ(lastShown, 100) << "the switch waits for the full bar";
    EXPECT_FALSE(screen.alive()) << "the loading screen goes with its scene";
    EXPECT_NE(world.Find("MainMarker"), nullptr);
    EXPECT_EQ(SDKSupervisorDemo::_ins, supervisor);
    ASSERT_EQ(CubePool::_instance, pool);
    EXPECT_EQ(pool->pooledCount(), kAllCubes);
}

TEST_F(LoadingSceneTest, WithoutAMainSceneTheBarStillFillsAndTheWorkIsDone) {
    testsupport::WriteJson(data.ContentRoot() / "Scenes/BuildSettings.json", J::array({"Loading"}));
    LoadingScene& loading = OpenLoadingScene();
    // At one percentage a frame the bar needs at least 100 frames; the other 20 are slack.
    for (int frame = 0; frame < 120; ++frame) world.RunFrame();
    EXPECT_EQ(loading.shownPercentage(), 100);
    EXPECT_EQ(CubePool::_instance->pooledCount(), kAllCubes);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Loading");
}

}  // namespace
