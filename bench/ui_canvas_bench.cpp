// The main HUD's UI work per frame at 540 x 960: collecting the draw list of
// about 30 images and 10 texts, the pointer pass of the event system, and the
// rasterization of a text whose value changes (the money ticking four times a second).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/TextRasterizer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;
namespace ui = engine::ui;
using ui::Button;
using ui::Canvas;
using ui::CanvasScaler;
using ui::EventSystem;
using ui::RectTransform;
using ui::Text;

// The screen size is global: the constructor sets it and the destructor resets it, so two of these
// must not be alive at once.
struct Hud {
    World world;
    Canvas* canvas = nullptr;

    Hud() {
        Screen::SetSize(540, 960);
        GameObject& root = world.CreateGameObject("UI_Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<CanvasScaler>();
        canvas = &root.AddComponent<Canvas>();
        for (int i = 0; i < 30; ++i) {
            GameObject& box = world.CreateGameObject("image", &root.transform());
            auto& rect = box.AddComponent<RectTransform>();
            rect.SetSizeDelta({200, 120});
            // Five columns 200 apart and, by integer division, six rows 150 apart. Image 7 is in
            // column 2 of row 1, at (0, -250).
            rect.SetAnchoredPosition({static_cast<float>(i % 5) * 200 - 400, static_cast<float>(i / 5) * 150 - 400});
            box.AddComponent<ui::Image>().SetColor(Color(0.2f, 0.4f, 0.8f, 1));
            if (i % 3 == 0) box.AddComponent<Button>();
            if (i < 10) {
                GameObject& label = world.CreateGameObject("Text", &box.transform());
                auto& labelRect = label.AddComponent<RectTransform>();
                // Anchors at opposite corners with a zero size delta stretch the label over its
                // image, so it needs no size of its own.
                labelRect.SetAnchorMin({0, 0});
                labelRect.SetAnchorMax({1, 1});
                labelRect.SetSizeDelta({0, 0});
                auto& text = label.AddComponent<Text>();
                // The number differs per label, 100 to 109, so no two of the ten strings are
                // equal. The color tag puts rich text into the measured work.
                text.SetText("礼品价值 <color=#FFCC00>" + std::to_string(100 + i) + "%</color>");
                text.SetFontSize(36);
                text.SetAlignment(TextAlignment::MiddleCenter);
            }
        }
    }
    ~Hud() { Screen::Reset(); }
};

void CollectHud(benchmark::State& state) {
    Hud hud;
    UiDrawList list;
    hud.canvas->CollectUi(list);  // texts rasterized once
    for (auto _ : state) {
        list.Clear();
        hud.canvas->CollectUi(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    // Read after the loop, the list holds the last collection alone, so this is the count of one
    // frame.
    state.counters["quads"] = static_cast<double>(list.commands.size());
}
BENCHMARK(CollectHud)->Unit(benchmark::kMicrosecond);

void PointerPassOverTheHud(benchmark::State& state) {
    Hud hud;
    Input::Reset();
    // The pointer rests at the middle of the 540 x 960 screen. BeginFrame has to take the queued
    // move before the loop, which times Process alone with the pointer standing still.
    Input::Enqueue(InputEvent::PointerMove({270, 480}));
    Input::BeginFrame(hud.world);
    for (auto _ : state) {
        EventSystem::Process(hud.world);
        benchmark::DoNotOptimize(EventSystem::IsPointerOverUi());
    }
    // Input and EventSystem keep static state, which would otherwise carry over into a later
    // benchmark.
    Input::Reset();
    EventSystem::Reset();
}
BENCHMARK(PointerPassOverTheHud)->Unit(benchmark::kMicrosecond);

void RasterizeAChangingMoneyText(benchmark::State& state) {
    TextStyle style;
    style.pixelSize = 24;
    int money = 1000;
    for (auto _ : state) {
        // Counting up first makes a new string each time (1001.34K, then 1002.34K), so a result
        // kept for an earlier text cannot stand in for the work.
        const engine::Image image = TextRasterizer::Shared().RenderText(std::to_string(++money) + ".34K/秒", style);
        benchmark::DoNotOptimize(image.pixels().data());
    }
}
BENCHMARK(RasterizeAChangingMoneyText)->Unit(benchmark::kMicrosecond);

}  // namespace
