#include "app/web/WebGame.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <utility>

#include "app/GameStartup.h"
#include "app/SummaryCommand.h"
#include "bots/RoadDemo.h"
#include "data/GameDataUtils.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/PersistentFolder.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/WebPage.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"

namespace {

constexpr int kLoadingSceneBuildIndex = 0;
// The display's pace until the game controller sets the game's own.
constexpr int kDisplayFrameRate = 60;

}  // namespace

// LATER(web-network): the page makes no network requests: the SDK's HTTPS exchanges (the
// remote ad-control flag, the network time) get the client that fails at once where there is no
// libcurl (engine/net/unavailable); in the page they would go through the browser's fetch.
WebGame::WebGame(AppOptions options) : options_(std::move(options)) {
    if (options_.dataDir) engine::PersistentFolder::Mount(options_.dataDir->string());
}

WebGame::~WebGame() = default;

void WebGame::Frame() {
    switch (stage_) {
        case Stage::WaitingForSaves: {
            if (!engine::PersistentFolder::Ready()) return;
            std::string error;
            if (!Start(error)) {
                Fail(error);
                return;
            }
            stage_ = Stage::Playing;
            engine::WebPage::ShowStarted();
            return;
        }
        case Stage::Playing:
            application_->Step();
            ++frames_;
            CountFrameTime();
            ReportDemoOnce();
            return;
        case Stage::Failed:
            return;
    }
}

bool WebGame::Start(std::string& error) {
    startup_ = std::make_unique<GameStartup>(options_);
    if (!startup_->Run(error)) return false;
    GameStartup::RegisterComponents();

    engine::Time::SetTargetFrameRate(kDisplayFrameRate);
    world_ = std::make_unique<engine::World>();
    engine::Input::Attach(*world_);
    engine::ui::EventSystem::Attach(*world_);
    if (!engine::SceneManager::LoadScene(kLoadingSceneBuildIndex)) {
        error = "the loading scene cannot be loaded from " + startup_->Content().string() + "/Scenes";
        return false;
    }
    if (options_.demo) {
        demo_ = std::make_unique<RoadDemo>(options_.gifts.value_or(1));
        world_->AddFrameHook(engine::FramePhase::BeginFrame, [demo = demo_.get()] { demo->Step(); });
    }
    TimeTheLogic();  // before the application: its drawing hook comes after these
    engine::WindowSettings settings;
    settings.attachInput = false;  // attached with the event system, once for the world
    application_ = std::make_unique<engine::Application>(*world_, settings);
    if (!application_->hasWindow()) {
        error = "the game cannot draw in this browser (" + application_->windowError() + ")";
        return false;
    }
    return true;
}

void WebGame::Fail(const std::string& error) {
    stage_ = Stage::Failed;
    failure_ = error;
    engine::WebPage::ShowError(error);
}

// The demo's lines go to the console, and the game saves as a player's
// pause would: the page has no quit, and a reload must find the gifts.
void WebGame::ReportDemoOnce() {
    if (!demo_ || demoReported_ || !demo_->finished()) return;
    demoReported_ = true;
    for (const RoadDemo::GiftReport& report : demo_->reports()) std::cout << RoadDemo::Line(report) << std::endl;
    if (demo_->failure()) std::cerr << "giftcarver: demo: " << *demo_->failure() << std::endl;
    engine::InputInjector::ApplicationPause(true);
    engine::InputInjector::ApplicationPause(false);
    std::cout << "demo done" << std::endl;
}

void WebGame::TimeTheLogic() {
    world_->AddFrameHook(engine::FramePhase::BeginFrame, [this] { logicStart_ = std::chrono::steady_clock::now(); });
    world_->AddFrameHook(engine::FramePhase::Render, [this] {
        lastLogicSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - logicStart_).count();
    });
}

void WebGame::CountFrameTime() {
    if (engine::SceneManager::GetActiveScene().buildIndex == kLoadingSceneBuildIndex) return;
    const double seconds = application_->lastFrameWorkSeconds();
    ++mainSceneFrames_;
    mainSceneSeconds_ += seconds;
    worstFrameSeconds_ = std::max(worstFrameSeconds_, seconds);
    logicSeconds_.push_back(lastLogicSeconds_);
}

std::string WebGame::Summary() const {
    if (stage_ == Stage::Failed) return "failed: " + failure_;
    if (stage_ != Stage::Playing) return "starting";
    return SummaryCommand::Line(frames_) + ", gifts on booths " +
           std::to_string(GameDataUtils::planeAndAwardDic.Count());
}

std::string WebGame::FrameTimes() const {
    std::vector<double> logic = logicSeconds_;
    std::sort(logic.begin(), logic.end());
    const auto share = [&logic](double part) {
        return logic.empty() ? 0.0 : logic[static_cast<std::size_t>(part * static_cast<double>(logic.size() - 1))];
    };
    const double mean = mainSceneFrames_ > 0 ? mainSceneSeconds_ / mainSceneFrames_ : 0.0;
    char text[160];
    std::snprintf(text, sizeof text,
                  "frames %d, mean %.2f ms, worst %.2f ms; logic median %.2f ms, p99 %.2f ms, worst %.2f ms",
                  mainSceneFrames_, mean * 1000.0, worstFrameSeconds_ * 1000.0, share(0.5) * 1000.0,
                  share(0.99) * 1000.0, share(1.0) * 1000.0);
    return text;
}
