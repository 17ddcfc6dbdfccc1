// The frames of a headless game while the ad-control server and the network-time
// server hang: a loopback HTTPS server accepts, finishes TLS, reads the request
// and never answers. The remote-control timer asks at about 2 s, 7 s and 12 s
// after start (each exchange gives up after its 1,000 ms), the network time is
// asked once in the main scene; no frame may wait for any of it.
//
// The reported time is the slowest frame of the run (loading and main scene,
// about 14 s at 60 frames a second); the counters give the mean frame, the
// slowest frame of the main scene, the frames run, the requests the server
// received and how long the network-time exchange took on its worker.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "data/GameDataUtils.h"
#include "engine/AudioClip.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "engine/testing/TestCertificates.h"
#include "engine/ui/EventSystem.h"
#include "framework/services/WebRequestMonitor.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "panels/PanelRegistration.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::testing::LoopbackHttpsServer;
using Zentrik::SDKManager::SDKSupervisorDemo;

constexpr auto kFramePace = std::chrono::microseconds(16667);
constexpr auto kRunLength = std::chrono::seconds(14);
constexpr const char* kSerial = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";

double Milliseconds(Clock::duration duration) { return std::chrono::duration<double, std::milli>(duration).count(); }

// The shipped content with the remote-control table pointing at `server`.
std::filesystem::path ContentAskingAt(const std::filesystem::path& folder, const LoopbackHttpsServer& server) {
    const std::filesystem::path content = folder / "content";
    std::filesystem::create_directories(folder);
    std::filesystem::copy(GIFTCARVER_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    std::ofstream(content / "Configs/RemoteControl.json")
        << R"({"adControlAddress": ")" << server.Url("/ctrlInterface")
        << R"(", "signingKey": "0123456789abcdef0123456789abcdef", "pinnedSerial": ")" << kSerial
        << R"(", "networkTimeAddress": ")" << server.Url("/") << R"("})";
    return content;
}

void BM_SlowestFrameAgainstAHungServer_Headless(benchmark::State& state) {
    static const bool registered = [] {
        RegisterAllComponents();
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        return true;
    }();
    (void)registered;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("giftcarver-remote-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    engine::testing::TestCertificateAuthority authority;
    authority.WriteCertificate(folder / "ca.pem");
    ::setenv("SSL_CERT_FILE", (folder / "ca.pem").c_str(), 1);
    engine::testing::CertificateSpec spec;
    spec.serialHex = kSerial;
    LoopbackHttpsServer server(authority.Issue(spec), nullptr, LoopbackHttpsServer::Behaviour::HangAfterHandshake);

    double slowest = 0.0;
    double slowestMain = 0.0;  // the main scene's frames: the loading frames do their own work
    double total = 0.0;
    int frames = 0;
    double slowestExchange = 0.0;
    for (auto _ : state) {
        engine::Resources::SetRoot(ContentAskingAt(folder / std::to_string(frames), server));
        auto store = engine::PreferenceStore::Open(engine::PreferenceFileIn(folder / "saves"));
        engine::PlayerPrefs::Use(store.get());
        {
            auto world = std::make_unique<engine::World>();
            engine::Input::Attach(*world);
            engine::ui::EventSystem::Attach(*world);
            if (!engine::SceneManager::LoadScene(0)) {
                state.SkipWithError("the loading scene did not load");
                return;
            }
            const auto start = Clock::now();
            bool timeAsked = false;
            Clock::time_point timeAskedAt{};
            while (Clock::now() - start < kRunLength) {
                const auto frameStart = Clock::now();
                world->RunFrame();
                const double took = Milliseconds(Clock::now() - frameStart);
                slowest = std::max(slowest, took);
                if (engine::SceneManager::GetActiveScene().name == "Main") slowestMain = std::max(slowestMain, took);
                total += took;
                ++frames;
                GameController* controller = GameController::_instance;
                if (!timeAsked && controller != nullptr && controller->_webRequestMonitor != nullptr) {
                    controller->_webRequestMonitor->reachability = [] { return true; };
                    controller->_webRequestMonitor->GetGMTUniversalTime(
                        nullptr, [](std::string) {},
                        [&] { slowestExchange = std::max(slowestExchange, Milliseconds(Clock::now() - timeAskedAt)); });
                    timeAsked = true;
                    timeAskedAt = Clock::now();
                }
                std::this_thread::sleep_until(frameStart + kFramePace);
            }
            world.reset();
        }
        engine::PlayerPrefs::Use(nullptr);
        SDKSupervisorDemo::ResetClassState();
        GameDataUtils::ResetToFirstUse();
        Config::Reset();
        engine::Input::Reset();
        engine::ui::EventSystem::Reset();
        engine::Screen::Reset();
        engine::Time::Reset();
        state.SetIterationTime(slowest / 1000.0);
    }
    state.counters["slowest_main_scene_frame_ms"] = slowestMain;
    state.counters["mean_frame_ms"] = frames > 0 ? total / frames : 0.0;
    state.counters["frames"] = frames;
    state.counters["requests_received"] = static_cast<double>(server.Requests().size());
    state.counters["time_exchange_ms"] = slowestExchange;
    ::unsetenv("SSL_CERT_FILE");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_SlowestFrameAgainstAHungServer_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
