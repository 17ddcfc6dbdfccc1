// Cost of the logic scheduler's per-frame pass and of keyed scheduling as the list grows.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "framework/services/LogicScheduler.h"

namespace {

// Counts heap allocations so that a pass can show it makes none of its own.
std::atomic<std::int64_t> gAllocations{0};

}  // namespace

// The replacement pair is malloc/free underneath; GCC does not see through that once inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

using Zentrik::ILogicFrameSource;
using Zentrik::LogicScheduler;

class Frames : public ILogicFrameSource {
public:
    [[nodiscard]] std::int32_t LogicLoopIndex() const override { return index; }
    std::int32_t index = 0;
};

constexpr int kDuePerPass = 100;
// One frame: work scheduled with it is due in the next pass.
constexpr float kNextFrame = 0.01f;
// Far enough that no run of the benchmark reaches it.
constexpr float kFarAway = 1.0e7f;

// What the callbacks reach through one pointer, so that they fit a std::function without
// allocating, as the game's small loop callbacks do.
struct Bench {
    Frames frames;
    LogicScheduler scheduler{&frames};
    std::vector<std::string> keys;
    std::int64_t runs = 0;
};

void AddIdleEntries(Bench& bench, int count) {
    for (int i = 0; i < count; ++i) {
        const std::string key = i % 2 == 0 ? "Idle" + std::to_string(i) : "";
        bench.scheduler.Schedule([b = &bench] { ++b->runs; }, kFarAway, key);
    }
}

void AddDueLoops(Bench& bench) {
    for (int i = 0; i < kDuePerPass; ++i) bench.keys.push_back("Loop" + std::to_string(i));
    for (std::size_t i = 0; i < bench.keys.size(); ++i) {
        struct Loop {
            Bench* bench;
            std::size_t index;
            void operator()() const {
                ++bench->runs;
                bench->scheduler.Schedule(*this, kNextFrame, bench->keys[index]);
            }
        };
        bench.scheduler.Schedule(Loop{&bench, i}, 0.0f, bench.keys[i]);
    }
}

void AddDueOneShots(Bench& bench) {
    struct OneShot {
        Bench* bench;
        void operator()() const {
            ++bench->runs;
            bench->scheduler.Schedule(*this, kNextFrame);
        }
    };
    for (int i = 0; i < kDuePerPass; ++i) bench.scheduler.Schedule(OneShot{&bench}, 0.0f);
}

void RunPasses(benchmark::State& state, Bench& bench, std::int64_t expectedRunsPerPass) {
    bench.scheduler.OnLoginLoop();  // warms the node pool up
    ++bench.frames.index;
    const std::int64_t allocationsBefore = gAllocations.load();
    const std::int64_t runsBefore = bench.runs;
    for (auto _ : state) {
        bench.scheduler.OnLoginLoop();
        ++bench.frames.index;
    }
    const auto passes = static_cast<double>(state.iterations());
    state.counters["allocs/pass"] = static_cast<double>(gAllocations.load() - allocationsBefore) / passes;
    state.counters["runs/pass"] = static_cast<double>(bench.runs - runsBefore) / passes;
    if (bench.runs - runsBefore != expectedRunsPerPass * state.iterations()) state.SkipWithError("unexpected runs");
    state.SetComplexityN(state.range(0));
}

// N pending entries, 100 of them keyed loops that reschedule themselves for the next frame.
void BM_PassWithHundredKeyedLoopsDue(benchmark::State& state) {
    Bench bench;
    AddIdleEntries(bench, static_cast<int>(state.range(0)) - kDuePerPass);
    AddDueLoops(bench);
    RunPasses(state, bench, kDuePerPass);
}
BENCHMARK(BM_PassWithHundredKeyedLoopsDue)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::oN);

// N pending entries, 100 unnamed one-shots due, each leaving a new one-shot for the next frame.
void BM_PassWithHundredOneShotsDue(benchmark::State& state) {
    Bench bench;
    AddIdleEntries(bench, static_cast<int>(state.range(0)) - kDuePerPass);
    AddDueOneShots(bench);
    RunPasses(state, bench, kDuePerPass);
}
BENCHMARK(BM_PassWithHundredOneShotsDue)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::oN);

void BM_PassWithNothingDue(benchmark::State& state) {
    Bench bench;
    AddIdleEntries(bench, static_cast<int>(state.range(0)));
    RunPasses(state, bench, 0);
}
BENCHMARK(BM_PassWithNothingDue)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::oN);

// Rescheduling one key, and cancelling and scheduling another, among N pending keyed entries.
void BM_KeyedRescheduleAndCancel(benchmark::State& state) {
    Bench bench;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) bench.keys.push_back("Key" + std::to_string(i));
    for (const std::string& key : bench.keys) bench.scheduler.Schedule([b = &bench] { ++b->runs; }, kFarAway, key);
    const LogicScheduler::Callback callback = [b = &bench] { ++b->runs; };
    std::size_t next = 0;
    for (auto _ : state) {
        const std::string& moved = bench.keys[next];
        const std::string& cancelled = bench.keys[(next + bench.keys.size() / 2) % bench.keys.size()];
        bench.scheduler.Schedule(callback, kFarAway, moved);
        bench.scheduler.UnSchedule(cancelled);
        bench.scheduler.Schedule(callback, kFarAway, cancelled);
        next = (next + 1) % bench.keys.size();
    }
    state.SetComplexityN(count);
    benchmark::DoNotOptimize(bench.runs);
}
BENCHMARK(BM_KeyedRescheduleAndCancel)->Arg(1'000)->Arg(10'000)->Arg(100'000)->Complexity(benchmark::o1);

}  // namespace
