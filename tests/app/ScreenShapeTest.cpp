/*
 * Draws the game's main scene in windows of different shapes and finds out from the pixels what
 * covers what. CaptureWithout hides some objects for one picture, Difference turns two pictures
 * into a mask of what the hidden objects had drawn, and Count and Shared measure a mask and the
 * overlap of two. The fixture's stage keeps one world for all the shapes, and each shape opens its
 * own window on it. Because each capture also steps the game, the scene has to be at rest before
 * pictures are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameStartup.h"
#include "data/GameDataUtils.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "support/CuttingStage.h"

namespace {

// The size of the window in pixels.
struct Shape {
    int width;
    int height;
};

// A DISPLAY that is set but empty counts as no display.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display != nullptr && *display != '\0';
}

// One channel beyond the limit is enough. On a scale of 0 to 1, 0.04 is about 10 of 255 steps, so
// slight differences in shading between two frames do not count. Alpha is not compared.
bool Differs(engine::Color a, engine::Color b) {
    constexpr float kChannel = 0.04f;
    return std::abs(a.r - b.r) > kChannel || std::abs(a.g - b.g) > kChannel || std::abs(a.b - b.b) > kChannel;
}

// Pixels where two pictures of the same size differ.
std::vector<bool> Difference(const engine::Image& a, const engine::Image& b) {
    // One entry per pixel, row by row: with a width of 360, pixel (5, 2) is entry 2 * 360 + 5 =
    // 725. The other masks and KeepPicture use the same order. The second picture is read at the
    // coordinates of the first, so it must not be smaller.
    std::vector<bool> mask(static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height()), false);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            mask[static_cast<std::size_t>(y) * a.width() + x] = Differs(a.GetPixel(x, y), b.GetPixel(x, y));
        }
    }
    return mask;
}

int Count(const std::vector<bool>& mask) { return static_cast<int>(std::count(mask.begin(), mask.end(), true)); }

// Counts the pixels set in both masks. The loop runs over the first one, so both must come from
// pictures of the same size.
int Shared(const std::vector<bool>& a, const std::vector<bool>& b) {
    int shared = 0;
    for (std::size_t i = 0; i < a.size(); ++i) shared += a[i] && b[i] ? 1 : 0;
    return shared;
}

// A returning player's game, on the display: a first run's guide goes straight into a cutting game.
testsupport::CuttingStage::Options GameOptions() {
    testsupport::CuttingStage::Options options;
    options.registerComponents = &GameStartup::RegisterComponents;
    options.adjustTables = [] {
        // The steps are marked as done and the flag is cleared in GameDataUtils, which is shared
        // state and not part of the stage.
        for (const auto& step : GameDataUtils::newPlayerIndexStr) GameDataUtils::newPlayerGuideDic.Set(step, true);
        GameDataUtils::isInNewPlayerGuide = false;
    };
    return options;
}

// The main scene of a first run in a window of each shape. Drawn three times: whole,
// without the interface, and without the interface and the shelf; what the HUD draws and
// what the shelf draws are where those pictures differ, and the two may not meet.
class ScreenShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp at once, so no stage is built. The test body does not run, but
        // TearDown does, and resetting the empty pointer there does nothing.
        if (!HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run under xvfb-run -a";
        stage = std::make_unique<testsupport::CuttingStage>(GameOptions());
    }
    void TearDown() override { stage.reset(); }

    engine::GameObject* Canvas() const {
        for (const auto& object : stage->world.objects()) {
            auto* canvas = object->GetComponent<engine::ui::Canvas>();
            if (canvas != nullptr && canvas->isRootCanvas() && object->activeInHierarchy()) return object.get();
        }
        return nullptr;
    }

    engine::Image Capture(engine::Application& application) {
        std::optional<engine::Image> picture = application.StepAndCapture();
        EXPECT_TRUE(picture.has_value());
        return picture ? std::move(*picture) : engine::Image();
    }

    // Owns the world, so the object pointers a test takes from it are good until TearDown.
    std::unique_ptr<testsupport::CuttingStage> stage;
};

// Hides the objects while one picture is drawn.
engine::Image CaptureWithout(engine::Application& application, const std::vector<engine::GameObject*>& hidden) {
    // The objects are shown again after the picture whatever their state was before, so pass just
    // objects that are active. With an empty list this is a plain picture of the whole scene. Each
    // call moves the game on by one frame.
    for (engine::GameObject* object : hidden) object->SetActive(false);
    std::optional<engine::Image> picture = application.StepAndCapture();
    for (engine::GameObject* object : hidden) object->SetActive(true);
    EXPECT_TRUE(picture.has_value());
    return picture ? std::move(*picture) : engine::Image();
}

// A help for looking at failures: it does nothing unless GIFTCARVER_SHAPE_PICTURES names a folder.
// Overlapping pixels are painted magenta on a copy, and the file is named after the shape, for
// example shape_360x640.png.
void KeepPicture(const engine::Image& whole, const std::vector<bool>& overlap, const Shape& shape) {
    const char* folder = std::getenv("GIFTCARVER_SHAPE_PICTURES");
    if (folder == nullptr) return;
    engine::Image marked = whole;
    for (int y = 0; y < whole.height(); ++y) {
        for (int x = 0; x < whole.width(); ++x) {
            if (overlap[static_cast<std::size_t>(y) * whole.width() + x]) marked.SetPixel(x, y, engine::Color(1, 0, 1));
        }
    }
    marked.SavePng(std::string(folder) + "/shape_" + std::to_string(shape.width) + "x" + std::to_string(shape.height) +
                   ".png");
}

TEST_F(ScreenShapeTest, OnEveryShapeTheHudLeavesTheShelfUncoveredAndTheBarsShowTheSky) {
    // The first two shapes have the 9:16 ratio of the frame, 800 x 600 is wider and 1080 x 2340 is
    // taller, so the cases with no bars, bars at the sides and bars above and below all occur.
    constexpr Shape kShapes[] = {{360, 640}, {540, 960}, {800, 600}, {1080, 2340}};
    engine::GameObject* hudObject = engine::GameObject::Find("UIMainPanel");
    ASSERT_NE(hudObject, nullptr);
    engine::Transform* buttons = hudObject->transform().Find("Down");
    engine::Transform* top = hudObject->transform().Find("Top");
    engine::Transform* shelf = stage->world.FindByPath("ShowToEarnMoney/AllPlane");
    ASSERT_TRUE(buttons != nullptr && top != nullptr && shelf != nullptr);
    std::vector<engine::GameObject*> booths;  // the shelf's booths and tickets, without its frame
    for (engine::Transform* child : shelf->children()) {
        if (child->gameObject().name() != "shelf") booths.push_back(&child->gameObject());
    }
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);

    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(std::to_string(shape.width) + " x " + std::to_string(shape.height));
        engine::WindowSettings settings;
        settings.width = shape.width;
        settings.height = shape.height;
        settings.attachInput = false;
        // A new window for each shape on the same world; it is destroyed at the end of the pass,
        // before the next one opens.
        engine::Application application(stage->world, settings);
        ASSERT_TRUE(application.hasWindow()) << application.windowError();
        // The canvas frames the new shape, and the booths finish popping in.
        for (int frame = 0; frame < 40; ++frame) application.Step();

        engine::GameObject* const down = &buttons->gameObject();
        engine::GameObject* const up = &top->gameObject();
        const engine::Image whole = CaptureWithout(application, {});
        // The masks and the pixel positions below are worked out from the shape, so the picture
        // must really have that width.
        ASSERT_EQ(whole.width(), shape.width);
        // Each of the next pictures hides more than the one before, so two neighbours differ just
        // by the group added last. The picture without booths starts from the one without the HUD
        // again and leaves the shelf's frame standing.
        const engine::Image noButtons = CaptureWithout(application, {down});
        const engine::Image noHud = CaptureWithout(application, {down, up});
        const engine::Image noShelf = CaptureWithout(application, {down, up, &shelf->gameObject()});
        std::vector<engine::GameObject*> hudAndBooths = {down, up};
        hudAndBooths.insert(hudAndBooths.end(), booths.begin(), booths.end());
        const engine::Image noBooths = CaptureWithout(application, hudAndBooths);

        const std::vector<bool> buttonPixels = Difference(whole, noButtons);
        // Compared with the picture that already lacks the buttons, so that these pixels belong to
        // the money bar alone.
        const std::vector<bool> topPixels = Difference(noButtons, noHud);
        const std::vector<bool> shelfPixels = Difference(noHud, noShelf);
        const std::vector<bool> boothPixels = Difference(noHud, noBooths);
        const int area = shape.width * shape.height;
        // These minimums guard the overlap checks below, since an empty mask would share no pixel
        // with anything and pass. They grow with the window: 360 x 640 has 230400 pixels, so more
        // than 4608 must belong to the buttons and more than 23040 to the shelf.
        EXPECT_GT(Count(buttonPixels), area / 50) << "the buttons are drawn";
        EXPECT_GT(Count(topPixels), area / 100) << "the money bar is drawn";
        EXPECT_GT(Count(shelfPixels), area / 10) << "the shelf is in view";
        EXPECT_GT(Count(boothPixels), area / 100) << "the booths are in view";
        // The buttons may not touch any part of the shelf, its frame included, while the money bar
        // is held just against the booths and may reach over the shelf's frame.
        EXPECT_EQ(Shared(buttonPixels, shelfPixels), 0) << "button pixels over the shelf";
        EXPECT_EQ(Shared(topPixels, boothPixels), 0) << "money bar pixels over a booth";
        std::vector<bool> overlap(buttonPixels.size());
        for (std::size_t i = 0; i < overlap.size(); ++i) {
            // Marks what either of the two checks above counts, so the kept picture shows both
            // kinds of overlap.
            overlap[i] = (buttonPixels[i] && shelfPixels[i]) || (topPixels[i] && boothPixels[i]);
        }
        KeepPicture(whole, overlap, shape);

        // The frame keeps the portrait shape; anything beside it is the sky colour.
        const engine::Rect frame = engine::Screen::frame();
        // For 800 x 600 a frame of full height is 600 * 1080 / 1920 = 337.5 pixels wide, which
        // leaves bars at the sides. For 1080 x 2340 a frame of full width is 1920 high, which
        // leaves 420 rows for the bars.
        EXPECT_NEAR(frame.width / frame.height, 1080.0f / 1920.0f, 0.01f);
        // A bar narrower than one pixel has no pixel of its own to look at, so it is not checked.
        // The sample is taken at the left edge, halfway up the window.
        if (frame.x >= 1.0f) {
            EXPECT_FALSE(Differs(whole.GetPixel(0, shape.height / 2), camera->backgroundColor())) << "pillarbox";
        }
        // The same for bars above and below, sampled in the middle of row 0.
        if (frame.y >= 1.0f) {
            EXPECT_FALSE(Differs(whole.GetPixel(shape.width / 2, 0), camera->backgroundColor())) << "letterbox";
        }
    }
}

}  // namespace
