// The economy simulator over the shipped tables: 4 hours of play, 10 runs (the designer's default).
#include <benchmark/benchmark.h>

#include "bots/EconomySimulator.h"
#include "data/EconomySettings.h"
#include "data/GameDataUtils.h"
#include "engine/Resources.h"

namespace {

constexpr int kFourHours = 4 * 3600;
constexpr int kRuns = 10;
constexpr int kSampleSeconds = 10;

EconomySettings ShippedTables() {
    // The player state is static and outlives a benchmark, so it is reset before loading. The root
    // has to be set before LoadTables, which reads from it.
    GameDataUtils::ResetToFirstUse();
    engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
    EconomySimulator::LoadTables();
    return EconomySettings::FromConfig().value_or(EconomySettings{});
}

void BM_SimulateFourHoursTenRuns(benchmark::State& state) {
    const EconomySimulator simulator(ShippedTables(), EconomySimulator::Player{});
    for (auto _ : state) {
        // The seed is the same in each iteration, so the same ten games (seeds 20261223 to
        // 20261232) are timed again and again.
        auto runs = simulator.PlayRuns(20261223, kRuns, kFourHours, kSampleSeconds);
        benchmark::DoNotOptimize(runs);
    }
    GameDataUtils::ResetToFirstUse();
}
BENCHMARK(BM_SimulateFourHoursTenRuns)->Unit(benchmark::kMillisecond);

}  // namespace
