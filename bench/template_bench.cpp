// Copies of templates: the loading screen fills the cube pool with 1,350 cubes
// from the cube template, and that must stay well under 50 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "engine/World.h"

namespace {

using engine::Field;
using engine::Json;

constexpr int kPoolCubes = 1350;

// Stands in for the game's cube component: a handful of plain fields.
struct BenchCube final : engine::ComponentT<BenchCube> {
    int cubeID = 0;
    int levelLayer = 0;
    float forceHeight = 2.0f;
    float forceX = 0.05f;
    bool isCutted = false;
    engine::Vector3 forceVec3;
};

std::shared_ptr<const engine::Template> CubeTemplate(bool withPhysics) {
    engine::ComponentRegistry::Instance().Register<BenchCube>(
        "BenchCube", Field<BenchCube>("cubeID", &BenchCube::cubeID),
        Field<BenchCube>("levelLayer", &BenchCube::levelLayer),
        Field<BenchCube>("forceHeight", &BenchCube::forceHeight), Field<BenchCube>("forceX", &BenchCube::forceX));
    Json cube = {{"name", "Cube"}, {"layer", 10}, {"scale", {0.1, 0.1, 0.1}}};
    cube["components"] = Json::array({{{"type", "BenchCube"}, {"forceHeight", 2.2}}});
    if (withPhysics) {
        // A cube stands frozen in the model until it is cut.
        cube["components"].push_back({{"type", "Rigidbody"}, {"useGravity", false}, {"constraints", 126}});
        cube["components"].push_back({{"type", "BoxCollider"}, {"size", {1, 1, 1}}});
    }
    return engine::Template::FromJson(cube, "Prefabs/SpliteController/Cube");
}

void InstantiatePool(benchmark::State& state, bool withPhysics) {
    const auto cube = CubeTemplate(withPhysics);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>();
        engine::Transform& pool = world->CreateGameObject("CubePool").transform();
        state.ResumeTiming();
        for (int i = 0; i < kPoolCubes; ++i) benchmark::DoNotOptimize(&cube->Instantiate(*world, &pool));
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoolCubes);
}

void BM_InstantiateCubePool(benchmark::State& state) { InstantiatePool(state, false); }
BENCHMARK(BM_InstantiateCubePool)->Unit(benchmark::kMillisecond);

void BM_InstantiateCubePoolWithPhysics(benchmark::State& state) { InstantiatePool(state, true); }
BENCHMARK(BM_InstantiateCubePoolWithPhysics)->Unit(benchmark::kMillisecond);

// Building a template once from its JSON (a booth with a ticket-like subtree).
void BM_BuildTemplateFromJson(benchmark::State& state) {
    const Json booth = Json::parse(R"({"name": "MainPlane", "children": [
        {"name": "plane", "position": [0, 0.2, 0], "children": [
            {"name": "ticket", "children": [{"name": "price"}, {"name": "bg", "active": false}]}]},
        {"name": "shadow", "rotation": [90, 0, 0]}]})");
    for (auto _ : state) benchmark::DoNotOptimize(engine::Template::FromJson(booth, "Prefabs/3DGameObject/MainPlane"));
}
BENCHMARK(BM_BuildTemplateFromJson)->Unit(benchmark::kMicrosecond);

}  // namespace
