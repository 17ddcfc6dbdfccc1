// A whole cutting game of the shipped model, headless, played through the
// pointer by the CuttingBot from the cut button to the hand-over of the gift:
// every frame's logic and physics (World::RunFrame without a window). Reported:
// the median and the slowest 1% of those frames, the frames played, and the cube
// objects that came into being after loading (the pool must serve them all).
// Each frame is timed twice: by the wall clock, and by the CPU time of the
// thread (cpu_*), which leaves out the time the machine gave to other work; on
// a busy shared machine the wall clock's slowest frames are mostly that.
//
// Beside every frame a reference runs: the same fixed work each time (sorting
// a shuffled list of numbers, about as long as a median frame), timed by the
// thread's CPU clock like the frames. Its median and p99 (ref_*) say how fast
// the machine was during the run: compare runs by the frames' figures over
// the reference's, which hold on a noisy machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <ctime>
#include <random>
#include <vector>

#include "app/GameStartup.h"
#include "bots/CuttingBot.h"
#include "engine/GameObject.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/Cube.h"
#include "game/SpliteGameController.h"
#include "game/knife.h"
#include "panels/UIMain.h"
#include "support/CuttingStage.h"

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}

// The reference's work, the same every frame.
class ReferenceWork {
public:
    ReferenceWork() : shuffled_(kNumbers) {
        std::mt19937 random(2026);
        std::uniform_real_distribution<float> number(0.0f, 1.0f);
        for (float& value : shuffled_) value = number(random);
    }
    // Its CPU time in milliseconds.
    double Run() {
        const double start = ThreadCpuMs();
        sorting_ = shuffled_;
        std::sort(sorting_.begin(), sorting_.end());
        benchmark::DoNotOptimize(sorting_.data());
        return ThreadCpuMs() - start;
    }

private:
    static constexpr std::size_t kNumbers = 8000;
    std::vector<float> shuffled_;
    std::vector<float> sorting_;
};

// What the loading scene fills the pool with.
constexpr int kLoadingCubes = 1350;
constexpr int kMostFrames = 60 * 120;

std::size_t CubesBelow(const engine::Transform& node) {
    std::size_t cubes = node.gameObject().GetComponent<Cube>() != nullptr ? 1 : 0;
    for (const engine::Transform* child : node.children()) cubes += CubesBelow(*child);
    return cubes;
}

std::size_t CubesIn(const engine::World& world) {
    std::size_t cubes = 0;
    for (const engine::GameObject* root : world.RootObjects()) cubes += CubesBelow(root->transform());
    return cubes;
}

double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

void BM_WholeCuttingGameByTheBot(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    std::vector<double> frameMs;
    std::vector<double> frameCpuMs;
    std::vector<double> referenceMs;
    ReferenceWork reference;
    double cubesCreated = 0.0;
    double framesPlayed = 0.0;
    double cubesCut = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        testsupport::CuttingStage::Options options;
        options.registerComponents = &GameStartup::RegisterComponents;
        options.pooledCubes = kLoadingCubes;
        testsupport::CuttingStage stage(options);
        const std::size_t cubesAfterLoading = CubesIn(stage.world);
        state.ResumeTiming();

        auto timedFrame = [&] {
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMs();
            stage.world.RunFrame();
            frameCpuMs.push_back(ThreadCpuMs() - cpuStart);
            frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            referenceMs.push_back(reference.Run());
        };
        // The cut button's press animation, the camera move and the model's build count as well.
        const UIMain* hud = dynamic_cast<UIMain*>(stage.controller().MainHud());
        const engine::ui::Button* cutButton = hud != nullptr ? hud->cutting.get() : nullptr;
        if (cutButton == nullptr) {
            state.SkipWithError("the main HUD has no cut button");
            return;
        }
        const engine::Rect area = cutButton->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        SpliteGameController& game = stage.cutting();
        int frames = 0;
        while (!game.GameStarting && frames++ < kMostFrames) timedFrame();
        CuttingBot bot;
        while (!bot.finished() && frames++ < kMostFrames) {
            bot.Step();
            timedFrame();
        }
        // The finishing second and the reveal, up to the hand-over.
        while ((game._knife->gameObject().activeSelf() || game.GameStarting) && frames++ < kMostFrames) timedFrame();
        if (bot.failure() || frames >= kMostFrames) {
            state.SkipWithError("the bot did not finish the cutting game");
            return;
        }

        state.PauseTiming();
        cubesCreated = static_cast<double>(CubesIn(stage.world)) - static_cast<double>(cubesAfterLoading);
        framesPlayed = frames;
        cubesCut = bot.cubesCut();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Percentile(frameMs, 0.5);
    state.counters["p99_ms"] = Percentile(frameMs, 0.99);
    state.counters["max_ms"] = Percentile(frameMs, 1.0);
    state.counters["cpu_median_ms"] = Percentile(frameCpuMs, 0.5);
    state.counters["cpu_p99_ms"] = Percentile(frameCpuMs, 0.99);
    state.counters["ref_median_ms"] = Percentile(referenceMs, 0.5);
    state.counters["ref_p99_ms"] = Percentile(referenceMs, 0.99);
    state.counters["frames"] = framesPlayed;
    state.counters["cubes_cut"] = cubesCut;
    state.counters["cubes_created_after_loading"] = cubesCreated;
}
BENCHMARK(BM_WholeCuttingGameByTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
