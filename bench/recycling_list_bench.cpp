// The recycling list's work per frame while a list of 1,000 items scrolls at a fast
// flick's pace (about 60 canvas units a frame, both ways): moving cells from one end to
// the other and filling them with their new items. The cells are the gift album's shape
// (170 long, 16 apart, a view 1240 long with a 170 margin). "worst_cpu_ms" is the slowest
// frame in this thread's processor time (a shared machine's preemptions left out), "worst_ms"
// the slowest on the wall clock, "p999_ms" the wall-clock time 999 frames in 1,000 stay under.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseCell.h"
#include "framework/ui/BaseController.h"
#include "framework/ui/ScrollRect.h"

namespace {

double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

using Zentrik::UIBase::BaseCell;
using Zentrik::UIBase::BaseController;
using Zentrik::UIBase::ScrollRect;

class LabelCell final : public engine::ComponentT<LabelCell, BaseCell<std::string>> {
public:
    void UpdateContent(const std::string& item) override { shown = item; }
    std::string shown;
};

class LabelList final : public engine::ComponentT<LabelList, BaseController<std::string>> {};

void BM_ScrollThousandItems(benchmark::State& state) {
    engine::World world;
    engine::GameObject& view = world.CreateGameObject("List");
    view.AddComponent<engine::ui::RectTransform>().SetSizeDelta({860, 1240});
    world.CreateGameObject("Content", &view.transform()).AddComponent<engine::ui::RectTransform>();
    engine::GameObject& cell = world.CreateGameObject("Cell", &view.transform());
    cell.SetActive(false);
    cell.AddComponent<engine::ui::RectTransform>().SetSizeDelta({0, 170});
    cell.AddComponent<LabelCell>();
    auto& scroll = view.AddComponent<ScrollRect>();
    auto& list = view.AddComponent<LabelList>();
    list.cellObject = cell.Weak();
    list.defaultCellSize = 170;
    list.spacing = 16;
    list.activePadding = 170;
    std::vector<std::string> items;
    for (int i = 0; i < 1000; ++i) items.push_back("gift " + std::to_string(i));
    list.SetCellData(items);

    float step = 60.0f;
    double worstCpu = 0.0;
    std::vector<double> wall;
    wall.reserve(1 << 20);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        scroll.ScrollBy({0, step});
        worstCpu = std::max(worstCpu, ThreadCpuMilliseconds() - cpuStart);
        if (wall.size() < wall.capacity()) {
            wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        const float at = scroll.normalizedPosition().y;
        if (at <= 0.0f || at >= 1.0f) step = -step;  // back the other way at either end
    }
    state.counters["cells"] = static_cast<double>(list.CurrentCells().size());
    std::sort(wall.begin(), wall.end());
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["worst_ms"] = wall.empty() ? 0.0 : wall.back();
    state.counters["p999_ms"] = wall.empty() ? 0.0 : wall[wall.size() * 999 / 1000];
}
BENCHMARK(BM_ScrollThousandItems);

}  // namespace
