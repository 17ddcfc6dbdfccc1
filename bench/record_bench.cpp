// Recording a play: the allocations it adds per frame and the size of a ten-minute recording
// with the pointer busy in every frame (a player dragging the knife without a pause).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "app/PlayRecorder.h"
#include "engine/Input.h"
#include "engine/World.h"

namespace {

std::atomic<long long> allocations{0};

constexpr int kTenMinutes = 60 * 60 * 10;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// Ten minutes of frames with a pointer move in each and a press or a release every second.
long long AllocationsOfTenMinutes(PlayRecorder* recorder) {
    engine::Input::Reset();
    engine::World world;
    engine::Input::Attach(world);
    if (recorder != nullptr) recorder->Attach(world);
    const long long before = allocations.load();
    for (int frame = 0; frame < kTenMinutes; ++frame) {
        engine::Input::Enqueue(
            engine::InputEvent::PointerMove({1000.0f + 0.3711f * (frame % 200), 1900.0f - 0.7193f * (frame % 1000)}));
        if (frame % 60 == 0) {
            engine::Input::Enqueue(frame % 120 == 0 ? engine::InputEvent::PointerDown()
                                                    : engine::InputEvent::PointerUp());
        }
        world.RunFrame(kFrameSeconds);
    }
    const long long made = allocations.load() - before;
    engine::Input::ObserveAppliedEvents(nullptr, nullptr);
    engine::Input::Reset();
    return made;
}

void BM_RecordTenMinutes(benchmark::State& state) {
    for (auto _ : state) {
        const long long plain = AllocationsOfTenMinutes(nullptr);
        PlayRecorder recorder(GIFTCARVER_CONTENT_DIR, 1);
        const long long recorded = AllocationsOfTenMinutes(&recorder);
        const std::string text = recorder.Finish(kTenMinutes).ToText();
        state.counters["allocations_added_per_frame"] =
            static_cast<double>(recorded - plain) / static_cast<double>(kTenMinutes);
        state.counters["file_bytes"] = static_cast<double>(text.size());
        state.counters["events"] = static_cast<double>(recorder.recording().events.size());
    }
}
BENCHMARK(BM_RecordTenMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
