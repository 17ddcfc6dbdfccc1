#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "../game/CuttingSceneSupport.h"
#include "data/GuideStep.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/InputInjector.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/WindowSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameController.h"
#include "panels/NewPlayerGuide.h"
#include "panels/PanelRegistration.h"
#include "panels/UIMain.h"
#include "panels/UIMainShowGift.h"
#include "support/BoothStage.h"
#include "support/GuideProgress.h"
#include "support/HudTaps.h"

namespace {

[[nodiscard]] bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// A square of the picture around a screen point (pixels, y from the bottom).
struct Square {
    float x;
    float y;
    int half;
};

// The mean brightness of the square.
[[nodiscard]] float Brightness(const engine::Image& picture, Square s) {
    float sum = 0.0f;
    int count = 0;
    const int column = static_cast<int>(s.x);
    const int row = picture.height() - 1 - static_cast<int>(s.y);
    for (int y = row - s.half; y <= row + s.half; ++y) {
        for (int x = column - s.half; x <= column + s.half; ++x) {
            if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
            const engine::Color c = picture.GetPixel(x, y);
            sum += (c.r + c.g + c.b) / 3.0f;
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : 0.0f;
}

// The pointing hand's pale skin: near white with a warm cast.
[[nodiscard]] bool Skin(engine::Color c) { return c.r > 0.93f && c.g > 0.82f && c.b > 0.68f && c.r >= c.b; }

// Pixels of a rectangle [x0, x1) x [y0, y1) of the screen (y from the bottom; the whole picture by
// default) that are skin-coloured in `after` and were something clearly else in `before`.
[[nodiscard]] int NewSkinPixels(const engine::Image& before, const engine::Image& after, float x0 = 0.0f,
                                float x1 = 1e9f, float y0 = 0.0f, float y1 = 1e9f) {
    int skin = 0;
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(after.height(), static_cast<int>(y1)); ++y) {
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(after.width(), static_cast<int>(x1)); ++x) {
            const int row = after.height() - 1 - y;
            const engine::Color was = before.GetPixel(x, row);
            const engine::Color is = after.GetPixel(x, row);
            const float change = std::abs(is.r - was.r) + std::abs(is.g - was.g) + std::abs(is.b - was.b);
            skin += Skin(is) && change > 0.3f ? 1 : 0;
        }
    }
    return skin;
}

void Keep(const engine::Image& picture, const std::string& name) {
    if (const char* keep = std::getenv("GIFTCARVER_KEEP_SCREENSHOTS")) {
        picture.SavePng(std::filesystem::path(keep) / (name + ".png"));
    }
}

// Every frame is 1/60 s of game time however long the machine took to draw it:
// the pictures before and after compare the scene at the same moments of its motion.
[[nodiscard]] engine::WindowSettings SteadyFrames() {
    engine::WindowSettings settings;
    settings.fixedStep = true;
    return settings;
}

[[nodiscard]] engine::Image Frames(engine::Application& application, int frames) {
    std::optional<engine::Image> last;
    for (int i = 0; i < frames; ++i) last = application.StepAndCapture();
    EXPECT_TRUE(last.has_value());
    return last.value_or(engine::Image(1, 1));
}

testsupport::CuttingStage::Options WithPanels(std::string_view lastFinished) {
    testsupport::CuttingStage::Options options = cuttingtest::StageOptions();
    options.registerComponents = [] { RegisterAllComponents(); };
    options.adjustTables = [lastFinished] { testsupport::FinishGuideSteps(lastFinished); };
    return options;
}

NewPlayerGuide& GuideOf(const testsupport::CuttingStage& stage) {
    return *dynamic_cast<NewPlayerGuide*>(stage.controller()._newPlayerGuide());
}

// The picture with the guide hidden, then with `step` shown on `target` again: the dimming is
// darker than the scene away from the hole, the hole shows the scene as it is, and the
// finger's skin is drawn where its tip points (right of and below the hole's centre).
void ExpectHoleAndFinger(engine::Application& application, testsupport::CuttingStage& stage, std::string_view step,
                         engine::Transform& target, engine::Vector2 holeCentre, engine::Vector2 farAway) {
    NewPlayerGuide& guide = GuideOf(stage);
    guide.gameObject().SetActive(false);
    const engine::Image before = Frames(application, 3);
    stage.controller().OpenUINewPlayerGuide(step, &target);
    ASSERT_EQ(guide.currentStep(), step);
    const engine::Image after = Frames(application, 30);
    Keep(after, "guide_" + std::string(step));

    // The hole's middle, off to the upper left where the finger never comes.
    const Square inHole{holeCentre.x - 25.0f, holeCentre.y + 25.0f, 6};
    const Square dimmed{farAway.x, farAway.y, 10};
    EXPECT_NEAR(Brightness(after, inHole), Brightness(before, inHole), 0.04f) << "the hole shows the target undimmed";
    EXPECT_LT(Brightness(after, dimmed), Brightness(before, dimmed) * 0.6f) << "the rest of the screen is dimmed";
    // The hand: from the fingertip down to the right (60 x 70 pixels there).
    const engine::Vector3 tip = guide.fingerParent->position();
    EXPECT_GT(NewSkinPixels(before, after, tip.x + 10.0f, tip.x + 70.0f, tip.y - 90.0f, tip.y - 20.0f), 600)
        << "the hand is drawn where the fingertip points";
}

engine::Vector2 CentreOf(const engine::Component& widget) {
    const engine::Rect area = widget.GetComponent<engine::ui::RectTransform>()->screenRect();
    return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

TEST(GuideWindowTest, TheUpgradeStepDimsAllButTheGiftValueButtonWhereTheFingerTaps) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
    testsupport::CuttingStage stage(WithPanels(GuideStep::OnShelvesBtn));
    testsupport::StopIncomeCredit(stage);
    engine::Application application(stage.world, SteadyFrames());
    ASSERT_TRUE(application.hasWindow()) << application.windowError();
    Frames(application, 5);
    auto& hud = *dynamic_cast<UIMain*>(stage.controller().MainHud());
    ExpectHoleAndFinger(application, stage, GuideStep::UpgradeBtn, hud.giftValue->transform(), CentreOf(*hud.giftValue),
                        CentreOf(*hud.giftCapacity));
}

// Three gifts on their booths in a window, the income credit stopped so that the money texts stand still.
struct ShelfWindow {
    testsupport::BoothStage scene{3, {{"0", 0, 100}, {"1", 1, 200}, {"2", 2, 300}}};
    std::optional<engine::Application> application;
    engine::GameObject* firstGift = nullptr;
    engine::Vector2 firstGiftOnScreen;  // where the finger of "Selling" points

    // Opens the window and shows the shelf for a few frames.
    void Open() {
        testsupport::StopIncomeCredit(scene.stage);
        application.emplace(scene.stage.world, SteadyFrames());
        ASSERT_TRUE(application->hasWindow()) << application->windowError();
        (void)Frames(*application, 5);
        firstGift = scene.GiftOn("0");
        ASSERT_NE(firstGift, nullptr);
        const engine::Vector3 onScreen = engine::Camera::main()->WorldToScreenPoint(firstGift->transform().position());
        firstGiftOnScreen = {onScreen.x, onScreen.y};
    }
    [[nodiscard]] UIMain& Hud() const { return *dynamic_cast<UIMain*>(scene.stage.controller().MainHud()); }
};

TEST(GuideWindowTest, TheSellingStepDimsAllButTheGiftOnTheFirstBooth) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
    ShelfWindow shelf;
    ASSERT_NO_FATAL_FAILURE(shelf.Open());
    ExpectHoleAndFinger(*shelf.application, shelf.scene.stage, GuideStep::Selling, shelf.firstGift->transform(),
                        shelf.firstGiftOnScreen, CentreOf(*shelf.Hud().giftCapacity));
}

TEST(GuideWindowTest, TheFirstSaleDimsTheGiftDetailButItsSellButton) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
    ShelfWindow shelf;
    ASSERT_NO_FATAL_FAILURE(shelf.Open());
    engine::InputInjector::TapAt(shelf.firstGiftOnScreen);
    (void)Frames(*shelf.application, 60);
    auto* detail = dynamic_cast<UIMainShowGift*>(shelf.scene.stage.controller().uIMainShowGift.get());
    ASSERT_NE(detail, nullptr);
    ASSERT_EQ(GuideOf(shelf.scene.stage).currentStep(), GuideStep::Selled);
    ExpectHoleAndFinger(*shelf.application, shelf.scene.stage, GuideStep::Selled, detail->putAway->transform(),
                        CentreOf(*detail->putAway), CentreOf(*detail->retain));
}

TEST(GuideWindowTest, AFreshGameShowsThe3DFingerOverTheModel) {
    if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run the window tests under xvfb-run -a";
    testsupport::CuttingStage::Options options = cuttingtest::StageOptions();
    options.registerComponents = [] { RegisterAllComponents(); };
    testsupport::CuttingStage stage(options);
    engine::Application application(stage.world, SteadyFrames());
    ASSERT_TRUE(application.hasWindow()) << application.windowError();
    NewPlayerGuide& guide = GuideOf(stage);
    ASSERT_EQ(guide.currentStep(), GuideStep::Slider1);
    const engine::Image shown = Frames(application, 40);
    Keep(shown, "guide_Slider1");
    guide.Set3DFingerActive(false);
    const engine::Image hidden = Frames(application, 1);
    EXPECT_GT(NewSkinPixels(hidden, shown), 2000) << "the 3D finger is drawn over the model";
}

}  // namespace
