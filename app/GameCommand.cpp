#include "app/GameCommand.h"

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <thread>

#include "app/GameStartup.h"
#include "app/SummaryCommand.h"
#include "bots/RoadDemo.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/QuitSignals.h"
#include "engine/SceneManager.h"
#include "engine/Screenshot.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "game/GameController.h"

namespace {

constexpr int kLoadingSceneBuildIndex = 0;
// The display's pace until the game controller sets the game's own.
constexpr int kDisplayFrameRate = 60;

// An X or Wayland display to open the window on. Without one the game runs
// headless: a window made some other way (an off-screen video driver) could
// never be closed by the player.
bool HasDisplay() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// Headless frames follow each other at once, but the main scene is read in the
// background in real time: at that speed the loading screen would climb only
// once the read is done, after hundreds of frames or thousands. Its frames keep
// the display's pace instead, so a headless start-up takes the frames it takes
// in the window; from the main scene on the frames run as fast as they can.
int RunHeadless(engine::Application& application, int frames) {
    using Clock = std::chrono::steady_clock;
    const auto framePace =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kDisplayFrameRate));
    int ran = 0;
    while (ran < frames && !application.world().quitRequested()) {
        const Clock::time_point start = Clock::now();
        application.Step();
        ++ran;
        if (engine::SceneManager::GetActiveScene().buildIndex == kLoadingSceneBuildIndex) {
            std::this_thread::sleep_until(start + framePace);
        }
    }
    return ran;
}

// The demo acts before every frame and closes the game once its gifts are placed
// (or it gave up), which saves as quitting does.
void AttachDemo(engine::World& world, RoadDemo& demo) {
    world.AddFrameHook(engine::FramePhase::BeginFrame, [&demo, quitQueued = false]() mutable {
        demo.Step();
        if (demo.finished() && !quitQueued) {
            engine::InputInjector::ApplicationQuit();
            quitQueued = true;
        }
    });
}

// The frames the game ran; -1 when the screenshot could not be taken.
int Play(engine::World& world, const AppOptions& options, std::ostream& err) {
    engine::WindowSettings settings;
    settings.headless = options.headless;
    settings.attachInput = false;  // attached with the event system, once for the world
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    if (options.screenshot) {
        const int frames = options.frames.value_or(GameCommand::kScreenshotFrames);
        return engine::RunScreenshot(world, *options.screenshot, frames, settings, err) == 0 ? frames : -1;
    }
    settings.headless = settings.headless || !HasDisplay();
    engine::Application application(world, settings);
    if (application.hasWindow()) return application.Run(options.frames.value_or(-1));
    const int untilTheDemoEnds = std::numeric_limits<int>::max();
    return RunHeadless(application,
                       options.frames.value_or(options.demo ? untilTheDemoEnds : GameCommand::kHeadlessFrames));
}

// One line per placed gift; a demo that gave up, or was stopped before its last
// gift landed, fails.
int ReportDemo(const RoadDemo& demo, std::ostream& out, std::ostream& err) {
    for (const RoadDemo::GiftReport& report : demo.reports()) out << RoadDemo::Line(report) << "\n";
    out.flush();
    if (demo.failure()) {
        err << "giftcarver: demo: " << *demo.failure() << "\n";
        return 1;
    }
    if (!demo.finished()) {
        err << "giftcarver: demo: stopped after " << demo.reports().size() << " gift(s)\n";
        return 1;
    }
    return 0;
}

// The save the game made as it quit was refused (a full disk, a read-only
// folder): the run has failed even though the game itself went well.
bool ProgressWasLost(std::ostream& err) {
    const GameController* controller = GameController::_instance;
    if (controller == nullptr || !controller->lastSaveFailed()) return false;
    err << "giftcarver: the progress could not be saved; the previous save was kept\n";
    return true;
}

}  // namespace

int GameCommand::Run(const AppOptions& options, std::ostream& out, std::ostream& err) {
    engine::QuitSignals::Install();  // before the saves are opened: from then on a hang-up saves
    GameStartup startup(options);    // its saves outlive the world
    std::string error;
    if (!startup.Run(error)) {
        err << "giftcarver: " << error << "\n";
        return 1;
    }
    GameStartup::RegisterComponents();

    engine::Time::SetTargetFrameRate(kDisplayFrameRate);
    engine::World world;
    engine::Input::Attach(world);
    engine::ui::EventSystem::Attach(world);
    if (!engine::SceneManager::LoadScene(kLoadingSceneBuildIndex)) {
        err << "giftcarver: the loading scene cannot be loaded from " << startup.Content().string() << "/Scenes\n";
        return 1;
    }
    std::unique_ptr<RoadDemo> demo;
    if (options.demo) {
        demo = std::make_unique<RoadDemo>(options.gifts.value_or(1));
        AttachDemo(world, *demo);
    }
    const int frames = Play(world, options, err);
    if (frames < 0) return 1;
    // A run that ends without the window being closed still saves as quitting does.
    if (!world.quitRequested()) world.SendApplicationQuit();
    const bool progressLost = ProgressWasLost(err);
    // A picture of the demo is taken wherever the demo has got to.
    if (demo && !options.screenshot) return ReportDemo(*demo, out, err) != 0 || progressLost ? 1 : 0;
    if (demo) {
        for (const RoadDemo::GiftReport& report : demo->reports()) out << RoadDemo::Line(report) << "\n";
    }
    out << SummaryCommand::Line(frames) << std::endl;  // before any exit-time report of the libraries
    return progressLost ? 1 : 0;
}
