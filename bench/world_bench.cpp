// The frame loop's own cost: 2,000 objects with one updating component each.
#include <benchmark/benchmark.h>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace {

// The update is a single addition, so the time measured is nearly all the loop's.
struct Spinner final : engine::ComponentT<Spinner> {
    float angle = 0.0f;
    void Update() override { angle += 1.0f; }
};

void BM_FrameOfUpdatingObjects(benchmark::State& state) {
    engine::World world;
    engine::World::Use(&world);
    for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("spinner").AddComponent<Spinner>();
    // One frame runs untimed, so that work done only in the objects' first frame stays out of the
    // result.
    world.RunFrame();
    for (auto _ : state) world.RunFrame();
    // The world is a local, so the global pointer to it is cleared before it is destroyed.
    engine::World::Use(nullptr);
}
BENCHMARK(BM_FrameOfUpdatingObjects)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_CreateObjectsWithAComponent(benchmark::State& state) {
    for (auto _ : state) {
        // The world is built and destroyed inside the timed loop, so its teardown counts too.
        engine::World world;
        for (int i = 0; i < state.range(0); ++i) world.CreateGameObject("cube").AddComponent<Spinner>();
        benchmark::DoNotOptimize(world.objects().size());
    }
}
BENCHMARK(BM_CreateObjectsWithAComponent)->Arg(1350)->Unit(benchmark::kMillisecond);

}  // namespace
