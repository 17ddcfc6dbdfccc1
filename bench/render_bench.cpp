// One drawn frame of the cutting scene's size under the window: 1,350 lit cubes
// and a HUD of 30 UI quads and 10 text-sized textured quads at 540 x 960.
// Run under a display (xvfb-run -a with Mesa's software renderer); without one
// the benchmark is skipped.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Application.h"
#include "engine/DemoScene.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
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

}  // namespace
