/*
 * Checks how the scene camera, the drawing frame, the canvas and touch areas follow the screen
 * size. The size is set on the static Screen, and a world frame then lets the components react
 * before anything is read. The classification by DeviceUtil needs no such frame, as it is asked
 * directly. Since Screen is shared between tests, the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/DeviceUtil.h"
#include "framework/ui/SelfAdaption.h"
#include "framework/ui/UICanvasAdptiveCom.h"

namespace {

using Zentrik::UIBase::DeviceUtil;
using Zentrik::UIBase::ResolutionType;
using Zentrik::UIBase::SelfAdaption;
using Zentrik::UIBase::UICanvasAdptiveCom;

// Serves both as the camera's starting size and as the expected size for screens that have none of
// their own.
constexpr float kSceneSize = 5.6f;

// A scene with an orthographic main camera and a UI canvas carrying the screen adapter.
class ScreenAdaptationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Screen::Reset();
        engine::GameObject& cameraObject = world.CreateGameObject("Main Camera");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(kSceneSize);
        // Gives the camera a colour of its own, which the frame test later expects to find around
        // the frame.
        camera->SetBackgroundColor({0.5f, 0.8f, 0.9f});
    }
    void TearDown() override { engine::Screen::Reset(); }

    engine::ui::Canvas& AddCanvas() {
        engine::GameObject& object = world.CreateGameObject("UI_Canvas");
        object.AddComponent<engine::ui::RectTransform>();
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        object.AddComponent<engine::ui::CanvasScaler>();
        object.AddComponent<UICanvasAdptiveCom>();
        // Lets the adapter start, so the tests begin with a canvas that has already taken in the
        // current screen.
        world.RunFrame();
        return canvas;
    }

    engine::World world;
    // Owned by world; set again in SetUp for each test.
    engine::Camera* camera = nullptr;
};

TEST_F(ScreenAdaptationTest, TheMainCameraTakesTheSizeOfTheKnownScreens) {
    struct Case {
        int width, height;
        float size;
    };
    // The order matters: 720 x 1280 comes right after a screen with size 6.0, so it also shows
    // that the camera goes back to the scene's own size and does not keep the last one.
    const Case cases[] = {
        {1440, 2560, 5.2f},      {1125, 2436, 6.3f},       {720, 1344, 6.0f},        {1080, 2280, 6.0f},
        {720, 1280, kSceneSize}, {1080, 1920, kSceneSize}, {1080, 2340, kSceneSize}, {800, 600, kSceneSize},
    };
    AddCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        // The camera changes during a frame, not inside SetSize, so the size is read after it.
        world.RunFrame();
        EXPECT_FLOAT_EQ(camera->orthographicSize(), c.size);
    }
}

TEST_F(ScreenAdaptationTest, OtherShapesKeepThePortraitFrameCentredAndTheCanvasInsideIt) {
    struct Case {
        int width, height;
        engine::Rect frame;
    };
    // The frame keeps the shape 9:16. At 800 x 600 the width is 600 * 9 / 16 = 337.5, here 338,
    // and (800 - 338) / 2 = 231 is left at each side. At 1080 x 2340 the height is 1080 * 16 / 9 =
    // 1920, with (2340 - 1920) / 2 = 210 above and below.
    const Case cases[] = {
        {800, 600, {231, 0, 338, 600}},      // pillarbox
        {1080, 2340, {0, 210, 1080, 1920}},  // letterbox
        {540, 960, {0, 0, 540, 960}},        // the shape itself
        {1125, 2436, {0, 0, 1125, 2436}},    // a known phone uses all of it
    };
    engine::ui::Canvas& canvas = AddCanvas();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        engine::Screen::SetSize(c.width, c.height);
        world.RunFrame();
        // Screen, camera and canvas must agree on one rectangle; if one of them differed, the
        // scene and the UI would no longer line up.
        EXPECT_EQ(engine::Screen::frame(), c.frame);
        EXPECT_EQ(camera->pixelRect(), c.frame) << "the camera draws in the frame";
        EXPECT_EQ(canvas.rectTransform().screenRect(), c.frame) << "the canvas lies on the frame";
        EXPECT_EQ(engine::Screen::frameSurround(), camera->backgroundColor());
    }
}

TEST_F(ScreenAdaptationTest, ScreenShapesAreClassifiedByRatioAndHeight) {
    struct Case {
        int width, height;
        ResolutionType type;
        bool type1136x640;
        bool type768;
    };
    // Ratio alone does not decide: 768 x 1024 and 1536 x 2048 are both 3:4, and 1080 x 1920 and
    // 720 x 1280 are both 9:16, yet the types differ within each pair.
    const Case cases[] = {
        {768, 1024, ResolutionType::Screen_Large_IphoneX, false, false},
        {1536, 2048, ResolutionType::Screen_Large_Ipad, false, true},
        {1080, 1920, ResolutionType::Screen_Large, true, false},
        {720, 1280, ResolutionType::Screen_Small, true, false},
        {1136, 640, ResolutionType::Screen_Large_IphoneX, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // No canvas and no frame are needed here, because the answers are expected to follow the
        // new size at once.
        engine::Screen::SetSize(c.width, c.height);
        EXPECT_EQ(DeviceUtil::ScreenType(), c.type);
        EXPECT_EQ(DeviceUtil::UIResolutionType1136X640(), c.type1136x640);
        EXPECT_EQ(DeviceUtil::UIResolutionType768(), c.type768);
    }
}

TEST_F(ScreenAdaptationTest, ATouchAreaTakesTheSizeOfItsRectangleAndNothingChangesWithoutACollider) {
    engine::GameObject& area = world.CreateGameObject("Area");
    area.AddComponent<engine::ui::RectTransform>().SetSizeDelta({320, 140});
    auto& collider = area.AddComponent<engine::BoxCollider>();
    // Starts far from the rectangle's size, with a depth of 0.5 that must survive: x and y are
    // taken over, z is kept.
    collider.SetSize({1, 1, 0.5f});
    area.AddComponent<SelfAdaption>();

    // The same component without a collider has nothing to resize, and must leave its own
    // rectangle as it was.
    engine::GameObject& bare = world.CreateGameObject("Bare");
    auto& rect = bare.AddComponent<engine::ui::RectTransform>();
    rect.SetSizeDelta({50, 60});
    bare.AddComponent<SelfAdaption>();
    world.RunFrame();

    EXPECT_EQ(collider.size(), engine::Vector3(320, 140, 0.5f));
    EXPECT_EQ(rect.sizeDelta(), engine::Vector2(50, 60));
}

}  // namespace
