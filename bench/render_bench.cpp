// Drawn frames under the window (540 x 960), run under a display (xvfb-run -a
// with Mesa's software renderer); without one the benchmarks are skipped.
// - 1,350 lit cubes and a HUD of 30 UI quads and 10 text-sized textured quads;
// - the cutting view from the shipped content: the main scene with the display
//   slid away and the gift camera at its cutting position, the model of the
//   shipped layout (497 cubes, each naming its own mesh resource) in the model's
//   material and the cutting HUD, while 330 of the cubes jump and tumble as cut
//   cubes do. Its counters give the median and the slowest 1% of the frames
//   (world frame, drawing and showing; the physics of the cut cubes is not in
//   it) and the processor time a frame takes over all threads.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/DemoScene.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/JsonValue.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/UiLayer.h"
#include "engine/World.h"

namespace {

constexpr int kUiQuads = 30;
constexpr int kTexts = 10;

// A HUD as the canvas would hand it over: buttons and panels, then texts; one
// text changes every frame (the money counter), so its texture is uploaded again.
class HudLayer final : public engine::ComponentT<HudLayer>, public engine::UiLayer {
public:
    HudLayer() {
        auto icon = std::make_shared<engine::Image>(64, 64, engine::Color(0.9f, 0.8f, 0.2f, 1.0f));
        for (int i = 0; i < kUiQuads; ++i) {
            engine::UiDrawCommand quad;
            quad.screenRect = {static_cast<float>(10 + (i % 6) * 88), static_cast<float>(20 + (i / 6) * 90), 80, 80};
            quad.color = {0.3f, 0.5f, 0.9f, 0.9f};
            if (i % 2 == 0) quad.image = icon;
            if (i % 5 == 0) quad.shaderName = "Sprites/ImageGrey";
            commands_.push_back(quad);
        }
        for (int i = 0; i < kTexts; ++i) {
            auto text = std::make_shared<engine::Image>(220, 36, engine::Color(1, 1, 1, 0.8f));
            texts_.push_back(text);
            engine::UiDrawCommand quad;
            quad.screenRect = {static_cast<float>(20 + (i % 2) * 270), static_cast<float>(600 + (i / 2) * 60), 220, 36};
            quad.image = text;
            commands_.push_back(quad);
        }
    }
    HudLayer(const HudLayer&) = default;

    void CollectUi(engine::UiDrawList& out) override {
        texts_.front()->Touch();
        out.commands.insert(out.commands.end(), commands_.begin(), commands_.end());
    }

private:
    std::vector<engine::UiDrawCommand> commands_;
    std::vector<std::shared_ptr<engine::Image>> texts_;
};

// Arg: how many materials the cubes are spread over (the voxel models use a handful of colours).
void BM_FrameOf1350LitCubesAndHud(benchmark::State& state) {
    engine::Time::Reset();
    engine::World world;
    engine::DemoSceneSettings settings;
    settings.columns = 15;
    settings.rows = 15;
    settings.layers = 6;
    settings.gap = 0.05f;
    const engine::DemoScene scene = engine::DemoScene::Build(world, settings);
    std::vector<std::shared_ptr<engine::Material>> materials;
    for (int i = 0; i < state.range(0); ++i) {
        auto material = std::make_shared<engine::Material>("Standard");
        material->SetColor({0.3f + 0.08f * static_cast<float>(i), 0.4f, 0.7f - 0.08f * static_cast<float>(i), 1.0f});
        materials.push_back(material);
    }
    for (std::size_t i = 0; i < scene.cubes.size(); ++i)
        scene.cubes[i]->SetSharedMaterial(materials[i % materials.size()]);
    world.CreateGameObject("HUD").AddComponent<HudLayer>();

    engine::Application application(world);
    if (!application.hasWindow()) {
        state.SkipWithError(("no window: " + application.windowError()).c_str());
        return;
    }
    for (int i = 0; i < 10; ++i) application.Step();  // shaders built, textures uploaded
    for (auto _ : state) application.Step();

    const engine::RenderStats& stats = application.renderer().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["meshRenderers"] = stats.meshRenderers;
    state.counters["uiQuads"] = stats.uiCommands;
}
BENCHMARK(BM_FrameOf1350LitCubesAndHud)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->MinTime(3.0);

constexpr int kModelLayer = 10;
constexpr int kFallingCubes = 330;
constexpr int kMeasuredFrames = 900;
constexpr float kGravity = 9.81f;
const engine::Vector3 kCuttingArea{-21.2f, 0.0f, -8.5f};
// The gift camera at the end of its move to the cutting table.
const engine::Vector3 kCuttingCameraPosition{-21.2f, 5.65f, -16.0f};
// The display at the end of its move out of the main camera's view.
const engine::Vector3 kDisplayAway{0.0f, -22.0f, 0.0f};

// A cut cube's flight: it jumps off the model, tumbles, falls onto the table
// and jumps again, so that its transform changes every frame.
class TumblingCube final : public engine::ComponentT<TumblingCube> {
public:
    explicit TumblingCube(int seed) : seed_(seed) {}

    void Start() override { Jump(); }
    void Update() override {
        const float dt = engine::Time::deltaTime();
        velocity_.y -= kGravity * dt;
        engine::Vector3 position = transform().position() + velocity_ * dt;
        if (position.y < kCuttingArea.y + 0.12f) {
            position = home_;
            Jump();
        }
        transform().SetPosition(position);
        transform().Rotate(spin_ * dt);
    }

private:
    void Jump() {
        if (home_ == engine::Vector3{}) home_ = transform().position();
        ++seed_;
        const auto wave = [this](float scale) { return std::sin(static_cast<float>(seed_) * scale); };
        velocity_ = {wave(1.7f) * 1.5f, 3.0f + wave(2.3f), wave(3.1f) * 1.5f};
        spin_ = {wave(0.7f) * 360.0f, wave(1.1f) * 360.0f, wave(1.9f) * 360.0f};
    }

    int seed_;
    engine::Vector3 home_;
    engine::Vector3 velocity_;
    engine::Vector3 spin_;
};

// The shipped voxel layout built in the cutting area, each cube with the mesh
// resource its layout entry names and the first model's material.
void BuildModel(engine::World& world) {
    const auto layout = engine::Resources::Load<engine::Json>("Configs/SpliteModelPositionJson/Splite_0");
    const auto material =
        engine::Resources::Load<engine::Material>("Prefabs/SpliteController/SpliteModelMaterials/Materials/Splite_0");
    if (!layout || !layout->contains("data")) return;
    engine::GameObject& model = world.CreateGameObject("SpliteObject");
    model.transform().SetPosition(kCuttingArea);
    const auto vector = [](const engine::Json& v) {
        return engine::Vector3{v.value("x", 0.0f), v.value("y", 0.0f), v.value("z", 0.0f)};
    };
    int index = 0;
    for (const engine::Json& row : (*layout)["data"]) {
        const int meshID = row.value("meshID", 0);
        engine::GameObject& cube = world.CreateGameObject("cube", &model.transform());
        cube.SetLayer(kModelLayer);
        cube.transform().SetLocalPosition(vector(row["brickPos"]));
        cube.transform().SetLocalEulerAngles(vector(row["brickQua"]));
        cube.transform().SetLocalScale(vector(row["brickScale"]));
        cube.AddComponent<engine::MeshRenderer>(
            engine::Resources::Load<engine::Mesh>("Prefabs/SpliteController/SpliteModelMesh/Splite_0/mesh" +
                                                  std::to_string(meshID)),
            material);
        // The last cubes of the layout are the top layers, the ones cut first.
        if (index++ >= 497 - kFallingCubes) cube.AddComponent<TumblingCube>(index);
    }
}

double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

void BM_CuttingViewWith330FallingCubes(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);  // the game's own components are not registered here
    engine::Time::Reset();
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    engine::World world;
    if (!engine::SceneManager::LoadScene("Main")) {
        state.SkipWithError("the main scene cannot be loaded");
        return;
    }
    world.RunFrame();  // the scene switches in
    // Where the camera move leaves them: the gift camera over the cutting table, the display slid away below.
    if (engine::GameObject* camera = world.Find("giftCamera")) camera->transform().SetPosition(kCuttingCameraPosition);
    if (engine::GameObject* display = world.Find("ShowToEarnMoney"))
        display->transform().SetLocalPosition(kDisplayAway);
    BuildModel(world);
    if (const auto canvas = engine::Resources::Load<engine::Template>("Prefabs/UI/Common/UI_Canvas")) {
        engine::GameObject& ui = canvas->Instantiate(world);
        if (const auto panel = engine::Resources::Load<engine::Template>("Prefabs/UI/UICuttingPanel")) {
            engine::Transform* parent = ui.transform().Find("UI");
            panel->Instantiate(world, parent != nullptr ? parent : &ui.transform());
        }
    }

    engine::Application application(world);
    if (!application.hasWindow()) {
        state.SkipWithError(("no window: " + application.windowError()).c_str());
        return;
    }
    for (int i = 0; i < 30; ++i) application.Step();  // shaders built, textures uploaded, texts drawn

    using Clock = std::chrono::steady_clock;
    std::vector<double> frames;
    double processCpuMilliseconds = 0.0;
    for (auto _ : state) {
        frames.clear();
        const std::clock_t cpuStart = std::clock();
        for (int i = 0; i < kMeasuredFrames; ++i) {
            const auto start = Clock::now();
            application.Step();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        processCpuMilliseconds = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    }
    const engine::RenderStats& stats = application.renderer().stats();
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["slowest1pct_ms"] = Percentile(frames, 0.99);
    // All threads, the software renderer's included: what a frame costs on a busy machine.
    state.counters["cpu_ms_per_frame"] = processCpuMilliseconds / kMeasuredFrames;
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshRenderers"] = stats.meshRenderers;
    state.counters["instancedBatches"] = stats.instancedBatches;
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["uiQuads"] = stats.uiCommands;
}
BENCHMARK(BM_CuttingViewWith330FallingCubes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
