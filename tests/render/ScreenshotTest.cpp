/*
 * Takes a screenshot of the demo scene from end to end: builds the scene, renders it to a PNG in a
 * temporary folder, loads the file back and compares its pixels with the scene. The fixture opens
 * no window of its own and only resets the shared screen, input and render settings.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "RenderWindowFixture.h"
#include "engine/DemoScene.h"
#include "engine/MeshRenderer.h"
#include "engine/Screenshot.h"
#include "engine/Transform.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

using rendertest::PixelAt;
using rendertest::SameColor;

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!rendertest::HasDisplay()) GTEST_SKIP() << "no display (DISPLAY is not set): run under xvfb-run -a";
        Screen::Reset();
        Input::Reset();
        RenderSettings::Reset();
    }
    void TearDown() override { Input::Reset(); }
};

TEST_F(ScreenshotTest, WritesTheLitCubesOfTheDemoSceneAsAPng) {
    World world;
    DemoSceneSettings settings;
    const DemoScene scene = DemoScene::Build(world, settings);
    testsupport::TempFolder folder;
    const auto file = folder.Path() / "demo.png";
    std::ostringstream errors;

    ASSERT_EQ(RunScreenshot(world, file, 3, {}, errors), 0) << errors.str();

    const std::optional<Image> written = Image::Load(file);
    ASSERT_TRUE(written.has_value());
    ASSERT_EQ(written->width(), 540);
    ASSERT_EQ(written->height(), 960);
    // The window has closed; the camera projects for the size the picture was taken at.
    Screen::SetSize(written->width(), written->height());
    for (MeshRenderer* cube : scene.cubes) {
        const Vector3 at = scene.camera->WorldToScreenPoint(cube->transform().position());
        const Color seen = PixelAt(*written, at.x, at.y);
        // Lighting changes the exact shade, so the check is only that red clearly outweighs green
        // and blue.
        EXPECT_GT(seen.r, 0.6f) << "cube at pixel " << at.x << ", " << at.y;
        EXPECT_LT(seen.g, 0.45f);
        EXPECT_LT(seen.b, 0.45f);
    }
    // PixelAt() counts y from the bottom: 957 becomes image row 960 - 1 - 957 = 2, so both samples
    // sit two pixels in from their corner.
    EXPECT_TRUE(SameColor(PixelAt(*written, 2, 957), settings.backgroundColor)) << "top left corner";
    EXPECT_TRUE(SameColor(PixelAt(*written, 537, 957), settings.backgroundColor)) << "top right corner";
}

}  // namespace
}  // namespace engine
