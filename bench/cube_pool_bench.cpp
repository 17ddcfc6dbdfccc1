// The loading screen's heavy frames: filling the cube pool with the shipped
// cube template, and loading the shipped layout, its meshes and a material.
// Each loading percent is one frame, so each of these must fit in 16.7 ms.
// The reported time of a frame benchmark is its heaviest frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "data/DBManager.h"
#include "data/GameDataUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "game/Config.h"
#include "game/Cube.h"
#include "game/CubePool.h"

namespace {

using Clock = std::chrono::steady_clock;

// The cube batches of each loading frame, in order.
const std::vector<std::vector<int>> kLoadingSequence = {{200}, {150, 200}, {100}, {200}, {200}, {100}, {200}};
// 1,350 cubes, 200 a frame.
const std::vector<std::vector<int>> kEvenBatches = {{200}, {200}, {200}, {200}, {200}, {200}, {150}};
// The loading screen shows about ten percent between two cube batches.
constexpr int kFramesBetweenBatches = 10;

void UseShippedContent() {
    static const bool ready = [] {
        auto& registry = engine::ComponentRegistry::Instance();
        if (registry.Find("MeshRenderer") == nullptr) registry.Register<engine::MeshRenderer>("MeshRenderer");
        Cube::RegisterComponent(registry);
        CubePool::RegisterComponent(registry);
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)ready;
}

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

void FillPool(benchmark::State& state, const std::vector<std::vector<int>>& frames) {
    UseShippedContent();
    const auto cubeTemplate = engine::Resources::Load<engine::Template>("Prefabs/SpliteController/Cube");
    if (!cubeTemplate) {
        state.SkipWithError("the cube template is missing");
        return;
    }
    double heaviestSeen = 0.0;
    for (auto _ : state) {
        auto world = std::make_unique<engine::World>();
        CubePool& pool = world->CreateGameObject("CubePool").AddComponent<CubePool>();
        pool.cubePre = cubeTemplate;
        double heaviest = 0.0;
        for (const auto& batches : frames) {
            const auto start = Clock::now();
            for (const int batch : batches) pool.CreateCube(batch);
            world->RunFrame();
            heaviest = std::max(heaviest, Seconds(Clock::now() - start));
            world->RunFrames(kFramesBetweenBatches);
        }
        benchmark::DoNotOptimize(pool.pooledCount());
        state.SetIterationTime(heaviest);
        heaviestSeen = std::max(heaviestSeen, heaviest);
        world.reset();
    }
    state.counters["worst_ms"] = heaviestSeen * 1000.0;
}

void BM_CubePoolHeaviestFrame_LoadingSequence(benchmark::State& state) { FillPool(state, kLoadingSequence); }
BENCHMARK(BM_CubePoolHeaviestFrame_LoadingSequence)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CubePoolHeaviestFrame_200PerFrame(benchmark::State& state) { FillPool(state, kEvenBatches); }
BENCHMARK(BM_CubePoolHeaviestFrame_200PerFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 20 % frame's layout load and the 50 % frame's mesh load, from files not yet cached.
void BM_LoadLayoutAndMeshes(benchmark::State& state) {
    UseShippedContent();
    double meshSeconds = 0.0;
    for (auto _ : state) {
        GameDataUtils::ResetToFirstUse();
        engine::Resources::UnloadAll();
        DBManager manager;
        manager.LoadSpliteJson();
        const auto start = Clock::now();
        manager.RequestSpliteModelPositionJson();
        const auto layoutDone = Clock::now();
        manager.LoadSpliteModelMesh();
        const auto meshesDone = Clock::now();
        benchmark::DoNotOptimize(GameDataUtils::_cubeMeshDic.size());
        meshSeconds += Seconds(meshesDone - layoutDone);
        state.SetIterationTime(Seconds(meshesDone - start));
    }
    state.counters["meshes_ms"] = benchmark::Counter(meshSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_LoadLayoutAndMeshes)->UseManualTime()->Unit(benchmark::kMillisecond);

// The 80 % frame's material load, from a file not yet cached.
void BM_LoadOneMaterial(benchmark::State& state) {
    UseShippedContent();
    for (auto _ : state) {
        GameDataUtils::ResetToFirstUse();
        engine::Resources::UnloadAll();
        DBManager manager;
        manager.LoadSpliteJson();
        const auto start = Clock::now();
        manager.LoadSpliteModelMaterials();
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_LoadOneMaterial)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
