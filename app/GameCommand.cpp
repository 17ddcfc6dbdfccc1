#include "app/GameCommand.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "app/GameStartup.h"
#include "app/PlayRecorder.h"
#include "app/PlayReplayer.h"
#include "app/SummaryCommand.h"
#include "bots/FirstPlayDemo.h"
#include "bots/RoadDemo.h"
#include "data/GameRandom.h"
#include "engine/Application.h"
#include "engine/FrameStats.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/QuitSignals.h"
#include "engine/ResourceLoader.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Screenshot.h"
#include "engine/TextFile.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "game/GameController.h"
#include "panels/DesktopAdOverlay.h"
#include "sdk/SDKSupervisorDemo.h"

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
int RunHeadless(engine::Application& application, int frames, engine::FrameStats* stats) {
    using Clock = std::chrono::steady_clock;
    const auto framePace =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / kDisplayFrameRate));
    Clock::time_point frameStart = Clock::now();
    return application.Run(frames, [&] {
        if (stats != nullptr) stats->Add(application.lastFrameWorkSeconds());
        if (engine::SceneManager::GetActiveScene().buildIndex == kLoadingSceneBuildIndex) {
            std::this_thread::sleep_until(frameStart + framePace);
        }
        frameStart = Clock::now();
    });
}

// The demo acts before every frame and closes the game once its gifts are placed
// (or it gave up), which saves as quitting does.
void AttachDemo(engine::World& world, Demo& demo) {
    world.AddFrameHook(engine::FramePhase::BeginFrame, [&demo, quitQueued = false]() mutable {
        demo.Step();
        if (demo.finished() && !quitQueued) {
            engine::InputInjector::ApplicationQuit();
            quitQueued = true;
        }
    });
}

// In the window: frames until it is closed or `frames` ran (none: no limit). With
// `stats`, each pass of the drawing is timed too and its means go to `passTimes`.
int RunWindow(engine::Application& application, std::optional<int> frames, engine::FrameStats* stats,
              std::string* passTimes) {
    if (stats != nullptr) application.renderer().EnablePassTiming();
    const int ran = application.Run(frames.value_or(-1), [&] {
        if (stats != nullptr) stats->Add(application.lastFrameWorkSeconds());
    });
    if (stats != nullptr && passTimes != nullptr) *passTimes = application.renderer().PassTimesLine();
    return ran;
}

// The frames the game ran; -1 when the screenshot could not be taken.
int Play(engine::World& world, const AppOptions& options, engine::FrameStats* stats, std::string* passTimes,
         std::ostream& err) {
    engine::WindowSettings settings;
    settings.headless = options.headless;
    settings.attachInput = false;  // attached with the event system, once for the world
    if (options.window) {
        settings.width = options.window->width;
        settings.height = options.window->height;
    }
    // A recorded play and its replay take 1/60 s a frame, however long a frame really took.
    settings.fixedStep = options.record || options.replay;
    if (options.replay) {
        settings.width = engine::Screen::width();
        settings.height = engine::Screen::height();
    }
    if (options.screenshot) {
        const int frames = options.frames.value_or(GameCommand::kScreenshotFrames);
        return engine::RunScreenshot(world, *options.screenshot, frames, settings, err) == 0 ? frames : -1;
    }
    settings.headless = settings.headless || !HasDisplay();
    engine::Application application(world, settings);
    if (application.hasWindow()) return RunWindow(application, options.frames, stats, passTimes);
    const int untilTheDemoEnds = std::numeric_limits<int>::max();
    return RunHeadless(application,
                       options.frames.value_or(options.demo ? untilTheDemoEnds : GameCommand::kHeadlessFrames), stats);
}

std::unique_ptr<Demo> MakeDemo(const AppOptions& options) {
    if (options.demo == "first-play") return std::make_unique<FirstPlayDemo>();
    return std::make_unique<RoadDemo>(options.gifts.value_or(1));
}

// One line per thing the demo did (a placed gift, a finished guide step); a demo
// that gave up, or was stopped before its end, fails.
int ReportDemo(const Demo& demo, std::ostream& out, std::ostream& err) {
    for (const std::string& line : demo.Lines()) out << line << "\n";
    out.flush();
    if (demo.failure()) {
        err << "giftcarver: demo: " << *demo.failure() << "\n";
        return 1;
    }
    if (!demo.finished()) {
        err << "giftcarver: demo: stopped " << demo.Progress() << "\n";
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

// A folder of its own for a replay's saves, gone with the replay: a replay never touches the player's progress.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "giftcarver-replay-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::optional<PlayRecording> ReadRecording(const std::filesystem::path& file, std::ostream& err) {
    const engine::TextFile text = engine::TextFile::Read(file);
    if (!text.ok()) {
        err << "giftcarver: cannot read the replay \"" << file.string() << "\": the file " << text.problem() << "\n";
        return std::nullopt;
    }
    std::string problem;
    auto recording = PlayRecording::FromText(text.text(), problem);
    if (!recording) err << "giftcarver: \"" << file.string() << "\" cannot be replayed: " << problem << "\n";
    return recording;
}

// The content a replay plays must be the content it was recorded with, or it plays another game.
bool SameContent(const PlayRecording& recording, const std::filesystem::path& content, std::ostream& err) {
    const std::string version = PlayRecording::ContentVersion(content);
    if (version == recording.contentVersion) return true;
    err << "giftcarver: the replay was recorded with other content (version " << recording.contentVersion
        << "; this game's content is version " << version << "); it cannot be played back\n";
    return false;
}

}  // namespace

int GameCommand::Run(const AppOptions& requested, std::ostream& out, std::ostream& err) {
    engine::QuitSignals::Install();  // before the saves are opened: from then on a hang-up saves
    AppOptions options = requested;
    std::optional<PlayRecording> recording;
    std::optional<ScratchFolder> scratch;
    if (options.replay) {
        recording = ReadRecording(*options.replay, err);
        if (!recording) return 1;
        if (scratch.emplace(); scratch->path().empty()) {
            err << "giftcarver: no scratch folder for the replay's saves could be made\n";
            return 1;
        }
        options.dataDir = scratch->path();
        options.frames = recording->frames;
    }
    GameStartup startup(options);  // its saves outlive the world
    std::string error;
    if (!startup.Run(error)) {
        err << "giftcarver: " << error << "\n";
        return 1;
    }
    std::unique_ptr<PlayReplayer> replayer;
    std::unique_ptr<PlayRecorder> recorder;
    if (recording) {
        if (!SameContent(*recording, startup.Content(), err)) return 1;
        replayer = std::make_unique<PlayReplayer>(*recording);
        if (!replayer->WriteStartingSave()) {
            err << "giftcarver: the replay's starting save could not be written\n";
            return 1;
        }
        GameRandom::Seed(recording->seed);
    } else {
        GameRandom::Seed(options.seed.value_or(GameRandom::SystemSeed()));
        if (options.record) recorder = std::make_unique<PlayRecorder>(startup.Content(), GameRandom::seed());
    }
    // Background loads finish in the same frames on every run of a recorded play.
    engine::ResourceLoader::SetLockstep(options.record || options.replay);
    GameStartup::RegisterComponents();
    // The designers' money key; a phone has no keyboard, so players never meet it.
    GameController::SetDeveloperKeysEnabled(options.devKeys);

    engine::Time::SetTargetFrameRate(kDisplayFrameRate);
    engine::World world;
    // The supervisor of the loading scene takes the desktop SDK as its SDK object; the SDK
    // forgets it again before the world (which its overlay draws in) is gone.
    using Zentrik::SDKManager::SDKSupervisorDemo;
    auto overlay = std::make_unique<DesktopAdOverlay>(world);
    overlay->Prepare();
    startup.Sdk()->UseOverlay(std::move(overlay));
    SDKSupervisorDemo::sdkLogic = startup.Sdk();
    struct ForgetSdk {
        ~ForgetSdk() { SDKSupervisorDemo::ResetClassState(); }
    } forgetSdk;
    engine::Input::Attach(world);
    engine::ui::EventSystem::Attach(world);
    if (replayer) replayer->Attach(world);
    if (recorder) recorder->Attach(world);
    if (!engine::SceneManager::LoadScene(kLoadingSceneBuildIndex)) {
        err << "giftcarver: the loading scene cannot be loaded from " << startup.Content().string() << "/Scenes\n";
        return 1;
    }
    std::unique_ptr<Demo> demo;
    if (options.demo) {
        demo = MakeDemo(options);
        AttachDemo(world, *demo);
    }
    engine::FrameStats stats;
    std::string passTimes;  // in the window only
    int frames = Play(world, options, options.frameStats ? &stats : nullptr, &passTimes, err);
    const auto printStats = [&] {
        if (!options.frameStats) return;
        out << stats.Line() << "\n";
        if (!passTimes.empty()) out << passTimes << "\n";
        out.flush();
    };
    if (frames < 0) return 1;
    // A run that ends without the window being closed still saves as quitting does.
    if (!world.quitRequested()) world.SendApplicationQuit();
    const bool progressLost = ProgressWasLost(err);
    bool recorded = true;
    if (recorder) {
        // The recording and its summary count the frames the world ran, as its replay runs them.
        frames = recorder->framesRun();
        recorded = recorder->Write(*options.record, frames);
        if (!recorded) err << "giftcarver: the play could not be written to \"" << options.record->string() << "\"\n";
    }
    // A picture of the demo is taken wherever the demo has got to; a recorded demo ends with the summary too.
    if (demo && !options.screenshot && !recorder) {
        const bool demoFailed = ReportDemo(*demo, out, err) != 0;
        printStats();
        return demoFailed || progressLost ? 1 : 0;
    }
    int status = progressLost || !recorded ? 1 : 0;
    if (demo && !options.screenshot) {
        status = ReportDemo(*demo, out, err) != 0 ? 1 : status;
    } else if (demo) {
        for (const std::string& line : demo->Lines()) out << line << "\n";
    }
    out << SummaryCommand::Line(frames) << std::endl;  // before any exit-time report of the libraries
    printStats();
    return status;
}
