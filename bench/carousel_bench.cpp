// A drag of the shelf across 40 booths, headless, over the shipped main scene:
// the finger sweeps from one end of the shelf to the other and back, and each
// iteration is one frame of the carousel's own work (PlaneMove::Update: the
// shelf following the finger and every booth's view check, switching booths on
// and off as they come and go). The frame's other work (input queue, the rest of
// the scene, physics) runs outside the timing. Goal: under 0.5 ms per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "app/GameStartup.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/GameController.h"
#include "game/PlaneManager.h"
#include "game/PlaneMove.h"
#include "support/CuttingStage.h"

namespace {

constexpr int kBooths = 40;
constexpr float kLeftX = 30.0f;
constexpr float kRightX = 1050.0f;
constexpr float kMiddleY = 960.0f;
// Pixels the finger moves per frame: a brisk swipe.
constexpr float kFingerStep = 40.0f;

void BM_CarouselDragAcrossFortyBooths(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    options.pooledCubes = 64;
    options.adjustTables = [] {
        GameDataUtils::currentBoothValue = kBooths;
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::UpgradeBtn), true);
        GameDataUtils::newPlayerGuideDic.Set(std::string(GuideStep::CuttingBtn1), true);
    };
    testsupport::CuttingStage stage(options);
    engine::GameObject* display = engine::GameObject::Find("ShowToEarnMoney");
    PlaneMove* carousel = display != nullptr ? display->GetComponent<PlaneMove>() : nullptr;
    if (carousel == nullptr) {
        state.SkipWithError("the main scene has no carousel");
        return;
    }

    PlaneManager& booths = *GameController::_instance->_planeM;
    const engine::Transform& shelf = *booths.planeMoveControlle;
    // The shelf goes towards its right end (the finger sweeps left) first, then back, and so on.
    float direction = -1.0f;
    float fingerX = kRightX;
    double shelfEndsReached = 0.0;
    auto pressAgain = [&](float x) {
        engine::InputInjector::Release();
        stage.world.RunFrame();
        carousel->Update();
        fingerX = x;
        engine::InputInjector::PressAt({fingerX, kMiddleY});
        stage.world.RunFrame();
        carousel->Update();
    };
    // The frames take the input in without the carousel; the timed call is the carousel's work of that frame.
    carousel->SetEnabled(false);
    pressAgain(fingerX);
    for (auto _ : state) {
        state.PauseTiming();
        const float shelfX = shelf.position().x;
        if ((direction < 0.0f && shelfX <= booths.planeMoveMax) ||
            (direction > 0.0f && shelfX >= PlaneManager::kShelfHighestX)) {
            direction = -direction;
            shelfEndsReached += 1.0;
        }
        fingerX += direction * kFingerStep;
        // The finger reached the screen's edge: it lifts and comes down at the other edge to go on.
        if (fingerX < kLeftX || fingerX > kRightX) pressAgain(direction < 0.0f ? kRightX : kLeftX);
        engine::InputInjector::MoveTo({fingerX, kMiddleY});
        stage.world.RunFrame();
        state.ResumeTiming();
        carousel->Update();
    }
    // Each end reached is one drag across every booth.
    state.counters["drags_across"] = shelfEndsReached;
    state.counters["booths"] = static_cast<double>(booths.firstFloor.size() + booths.secondFloor.size());
    carousel->SetEnabled(true);
    engine::InputInjector::Release();
    stage.world.RunFrame();
}

}  // namespace

BENCHMARK(BM_CarouselDragAcrossFortyBooths)->Unit(benchmark::kMicrosecond);
