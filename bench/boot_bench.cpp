// The game's start-up as the program runs it, from the shipped content: the
// loading scene climbs its bar one percent a frame while it fills the cube pool
// and loads the layout, the meshes and the materials, then the main scene comes
// in with its HUD. Every loading frame, and the frame that lets the main scene
// in, must fit in 16.7 ms, headless and in the window; the main scene's steady
// frames headless should take under 1 ms (in the window they are measured too:
// drawing and showing included). A window frame's time is its work, without
// the wait for the target frame rate.
//
// The reported time of a start-up benchmark is its heaviest loading frame; the
// counters name its percentage and give the first frame, the scene switch and
// the mean frame, and the heaviest frames are printed with their frame number
// and percentage (worst of the iterations). The window benchmarks need a
// display (run under xvfb-run -a).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "data/GameDataUtils.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioManager.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/LoadingScene.h"
#include "panels/PanelRegistration.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Clock = std::chrono::steady_clock;
using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr int kMostLoadingFrames = 1000;
// The frames after the switch in which the main scene's pictures, meshes and texts are made.
constexpr int kFramesAfterSwitch = 30;
constexpr int kSettlingFrames = 600;
// The loading frames keep the display's pace, as the program's do: the main
// scene is read in the background in real time.
constexpr auto kFramePace = std::chrono::microseconds(16667);
// The percentages with work bound to them.
constexpr int kWorkPercentages[] = {20, 40, 50, 60, 70, 80, 90};

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The components the shipped scenes name, as the program registers them.
void RegisterComponentsOnce() {
    static const bool registered = [] {
        RegisterAllComponents();
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        return true;
    }();
    (void)registered;
}

// A first run of the game: fresh saves, cold caches, the loading scene loaded.
class Boot {
public:
    Boot()
        : saves_(std::filesystem::temp_directory_path() /
                 ("giftcarver-boot-bench-" + std::to_string(::getpid()) + "-" + std::to_string(++runs_))) {
        RegisterComponentsOnce();
        ResetGlobals();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);  // drops the caches: every run loads cold
        engine::AudioClip::UnloadAll();
        store_ = engine::PreferenceStore::Open(engine::PreferenceFileIn(saves_));
        engine::PlayerPrefs::Use(store_.get());
        world = std::make_unique<engine::World>();
        engine::Input::Attach(*world);
        engine::ui::EventSystem::Attach(*world);
        loaded = engine::SceneManager::LoadScene(0);
    }
    ~Boot() {
        world.reset();
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(saves_, ignored);
        ResetGlobals();
    }
    Boot(const Boot&) = delete;
    Boot& operator=(const Boot&) = delete;

    [[nodiscard]] bool InMainScene() const { return engine::SceneManager::GetActiveScene().name == "Main"; }
    // Plays the loading frames at the display's pace with `runFrame` until the main
    // scene is in; whether it came in.
    bool PlayLoading(const std::function<void()>& runFrame) const {
        for (int frame = 0; frame < kMostLoadingFrames && !InMainScene(); ++frame) {
            const auto start = Clock::now();
            runFrame();
            std::this_thread::sleep_until(start + kFramePace);
        }
        return InMainScene();
    }
    [[nodiscard]] int Shown() const {
        const engine::GameObject* canvas = world->Find("LoadingCanvas");
        const LoadingScene* loading = canvas != nullptr ? canvas->GetComponent<LoadingScene>() : nullptr;
        return loading != nullptr ? loading->shownPercentage() : -1;
    }

    std::unique_ptr<engine::World> world;
    bool loaded = false;

private:
    static void ResetGlobals() {
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Screen::Reset();
        engine::Time::Reset();
        SDKSupervisorDemo::ResetClassState();
        GameDataUtils::ResetToFirstUse();
        Config::Reset();
    }

    static inline int runs_ = 0;
    std::filesystem::path saves_;
    std::unique_ptr<engine::PreferenceStore> store_;
};

// One loading frame as measured: the percentage it showed and how long it took.
struct LoadingFrame {
    int shown = 0;
    double milliseconds = 0.0;
};

// The per-frame readout: the heaviest loading frames of all iterations, with
// their frame number and percentage, and every frame over the display's budget.
void PrintLoadingReport(const std::string& benchmark, const std::vector<LoadingFrame>& frames) {
    constexpr double kBudgetMilliseconds = 16.7;
    constexpr std::size_t kHeaviestShown = 6;
    std::vector<std::size_t> order(frames.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&frames](std::size_t a, std::size_t b) { return frames[a].milliseconds > frames[b].milliseconds; });
    std::fprintf(stderr, "%s: %zu loading frames; heaviest (worst of the iterations):\n", benchmark.c_str(),
                 frames.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const LoadingFrame& frame = frames[order[rank]];
        if (rank >= kHeaviestShown && frame.milliseconds <= kBudgetMilliseconds) break;
        std::fprintf(stderr, "  frame %3zu  shows %3d%%  %7.2f ms%s\n", order[rank] + 1, frame.shown,
                     frame.milliseconds, frame.milliseconds > kBudgetMilliseconds ? "  OVER 16.7 ms" : "");
    }
}

// One frame of the program; the milliseconds it worked (in the window: without
// the wait for the target frame rate, which the game controller sets as it wakes).
using FrameStep = std::function<double()>;

// Runs the loading frames with `step` until the main scene is in; the heaviest
// loading frame is the iteration's time. Counters: the first frame, the heaviest
// frame of each percentage with work (p20_ms ...), the mean loading frame, the
// frame that switches to the main scene and the heaviest of the frames after it
// (after_switch_ms: in the window the first pictures of the main scene are made
// there). The heaviest frames are printed to stderr.
void MeasureStartUp(benchmark::State& state, const std::string& name,
                    const std::function<void(Boot&, FrameStep&)>& open) {
    double worst = 0.0;
    int worstPercent = 0;
    double switchFrame = 0.0;
    double afterSwitch = 0.0;
    double loadingTotal = 0.0;
    int loadingFrames = 0;
    std::map<int, double> atPercent;
    std::vector<LoadingFrame> byFrame;  // the worst of the iterations, by frame number
    for (auto _ : state) {
        Boot boot;
        if (!boot.loaded) {
            state.SkipWithError("the loading scene did not load");
            return;
        }
        FrameStep step;
        open(boot, step);
        if (!step) {
            state.SkipWithError("no window can be opened (run under xvfb-run -a)");
            return;
        }
        double iterationWorst = 0.0;
        for (int frame = 0; frame < kMostLoadingFrames && !boot.InMainScene(); ++frame) {
            const auto start = Clock::now();
            const int shownBefore = boot.Shown();
            const double took = step();
            if (boot.InMainScene()) {
                switchFrame = std::max(switchFrame, took);  // the main scene's objects and HUD are made here
                break;
            }
            loadingTotal += took;
            ++loadingFrames;
            iterationWorst = std::max(iterationWorst, took);
            const int shown = boot.Shown();
            if (shown != shownBefore) atPercent[shown] = std::max(atPercent[shown], took);
            if (took >= worst) {
                worst = took;
                worstPercent = shown;
            }
            const auto index = static_cast<std::size_t>(frame);
            if (byFrame.size() <= index) byFrame.resize(index + 1);
            if (took >= byFrame[index].milliseconds) byFrame[index] = {shown, took};
            std::this_thread::sleep_until(start + kFramePace);
        }
        if (!boot.InMainScene()) {
            state.SkipWithError("the main scene never came in");
            return;
        }
        for (int frame = 0; frame < kFramesAfterSwitch; ++frame) {
            const auto start = Clock::now();
            afterSwitch = std::max(afterSwitch, step());
            std::this_thread::sleep_until(start + kFramePace);
        }
        state.SetIterationTime(iterationWorst / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_at_percent"] = worstPercent;
    state.counters["first_ms"] = byFrame.empty() ? 0.0 : byFrame.front().milliseconds;
    state.counters["mean_ms"] = loadingFrames > 0 ? loadingTotal / loadingFrames : 0.0;
    state.counters["switch_ms"] = switchFrame;
    state.counters["after_switch_ms"] = afterSwitch;
    for (const int percent : kWorkPercentages) {
        std::string name = "p";
        name += std::to_string(percent);
        name += "_ms";
        state.counters[name] = atPercent[percent];
    }
    PrintLoadingReport(name, byFrame);
}

void BM_StartUpHeaviestLoadingFrame_Headless(benchmark::State& state) {
    MeasureStartUp(state, "headless", [](Boot& boot, FrameStep& step) {
        step = [&boot] {
            const auto start = Clock::now();
            boot.world->RunFrame();
            return Milliseconds(Clock::now() - start);
        };
    });
}
BENCHMARK(BM_StartUpHeaviestLoadingFrame_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpHeaviestLoadingFrame_Window(benchmark::State& state) {
    std::unique_ptr<engine::Application> application;
    MeasureStartUp(state, "window", [&application](Boot& boot, FrameStep& step) {
        engine::WindowSettings settings;
        settings.attachInput = false;
        application.reset();  // one window at a time, as in the program
        application = std::make_unique<engine::Application>(*boot.world, settings);
        if (!application->hasWindow()) return;
        step = [&application] {
            application->Step();
            return application->lastFrameWorkSeconds() * 1000.0;
        };
    });
}
BENCHMARK(BM_StartUpHeaviestLoadingFrame_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// One frame of the main scene after start-up, the HUD ticking, nobody touching.
void BM_MainSceneSteadyFrame_Headless(benchmark::State& state) {
    Boot boot;
    boot.PlayLoading([&boot] { boot.world->RunFrame(); });
    if (!boot.InMainScene()) {
        state.SkipWithError("the main scene never came in");
        return;
    }
    boot.world->RunFrames(kSettlingFrames);
    for (auto _ : state) boot.world->RunFrame();
}
BENCHMARK(BM_MainSceneSteadyFrame_Headless)->Unit(benchmark::kMicrosecond);

// A window on `boot`'s world, its loading frames played until the main scene and
// its game controller are in; none (the benchmark skipped with the reason) otherwise.
std::unique_ptr<engine::Application> BootInWindow(Boot& boot, benchmark::State& state) {
    engine::WindowSettings settings;
    settings.attachInput = false;
    auto application = std::make_unique<engine::Application>(*boot.world, settings);
    if (!application->hasWindow()) {
        state.SkipWithError("no window can be opened (run under xvfb-run -a)");
        return nullptr;
    }
    boot.PlayLoading([&application] { application->Step(); });
    if (!boot.InMainScene() || GameController::_instance == nullptr) {
        state.SkipWithError("the main scene never came in");
        return nullptr;
    }
    return application;
}

// The same in the window: the world's frame, drawing the display and the HUD, showing it.
void BM_MainSceneSteadyFrame_Window(benchmark::State& state) {
    Boot boot;
    const std::unique_ptr<engine::Application> window = BootInWindow(boot, state);
    if (!window) return;
    engine::Application& application = *window;
    for (int frame = 0; frame < kSettlingFrames; ++frame) application.Step();
    // The work of a frame, not the game's pace: the wait for the next frame is left out.
    engine::Time::SetTargetFrameRate(0);
    for (auto _ : state) application.Step();
    const engine::RenderStats& stats = application.renderer().stats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["meshRenderers"] = stats.meshRenderers;
    state.counters["uiQuads"] = stats.uiCommands;
}
BENCHMARK(BM_MainSceneSteadyFrame_Window)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The first sound of the run, the button's as the cut button plays it, after
// start-up in the window: where the sound device opens with the first sound,
// this is when, and the sound's frame waits for it. The device opens once a
// process, so the figure means the first sound only when the benchmark runs
// alone (--benchmark_filter=FirstSound).
void BM_FirstSoundAfterStartUp_Window(benchmark::State& state) {
    Boot boot;
    const std::unique_ptr<engine::Application> window = BootInWindow(boot, state);
    if (!window) return;
    for (auto _ : state) {
        const auto start = Clock::now();
        GameController::_instance->SoundPlay("Button");
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetLabel(engine::AudioManager::Instance().driverName());
}
BENCHMARK(BM_FirstSoundAfterStartUp_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
