/*
 * Checks what the UI hands to the renderer: how a canvas scales to the screen, in which order
 * graphics draw, and which rectangle, texture part, shader, hole and clip a draw command carries.
 * Tests place images on a canvas scene built afresh for each test, then CollectUi turns the
 * hierarchy into a UiDrawList whose commands are compared with the expected ones. At scale 1 on a
 * 1080 x 1920 screen, position {0, 0} lands at pixel (540, 960), and a larger y in canvas units
 * gives a larger screen y.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Material.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "support/UiScene.h"

namespace engine::ui {
namespace {

class CanvasTest : public ::testing::Test {
protected:
    // A coloured image whose red channel names it in the draw list.
    Image& Swatch(float id, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform& box = scene_.Box("swatch", position, size, parent);
        Image& image = box.gameObject().AddComponent<Image>();
        image.SetColor(Color(id, 0, 0, 1));
        return image;
    }

    // Collects the root canvases into one list in the order ActiveRootCanvases returns them, then
    // keeps just the red channels. The ids can be compared exactly because they come back as the
    // same floats.
    std::vector<float> DrawOrder() {
        UiDrawList list;
        std::vector<Canvas*> canvases;
        Canvas::ActiveRootCanvases(scene_.world, canvases);
        for (Canvas* canvas : canvases) canvas->CollectUi(list);
        std::vector<float> ids;
        for (const UiDrawCommand& command : list.commands) ids.push_back(command.color.r);
        return ids;
    }

    testsupport::UiScene scene_;
};

struct ScalerCase {
    CanvasScaler::ScaleMode mode;
    float match;
    Vector2 screen;
    // Expected screen pixels per canvas unit.
    float factor;
};

TEST_F(CanvasTest, TheScalerFitsTheReferenceResolutionToTheScreen) {
    using Mode = CanvasScaler::ScaleMode;
    // The reference is 1080 x 1920. Match 0 follows the width, so 540 / 1080 gives 0.5 and a
    // taller screen changes nothing; match 1 follows the height, 2340 / 1920 = 1.21875. At 0.5 the
    // ratios 2 and 1 combine to sqrt(2), not to their average of 1.5. ConstantPixelSize ignores
    // the screen and returns the constant set below.
    const ScalerCase cases[] = {
        {Mode::ScaleWithScreenSize, 0.0f, {1080, 1920}, 1.0f},
        {Mode::ScaleWithScreenSize, 0.0f, {540, 960}, 0.5f},
        {Mode::ScaleWithScreenSize, 0.0f, {1080, 2340}, 1.0f},
        {Mode::ScaleWithScreenSize, 1.0f, {1080, 2340}, 1.21875f},
        {Mode::ScaleWithScreenSize, 0.5f, {2160, 1920}, 1.41421f},
        {Mode::ConstantPixelSize, 0.0f, {540, 960}, 2.0f},
    };
    CanvasScaler& scaler = *scene_.canvas->GetComponent<CanvasScaler>();
    scaler.SetConstantScaleFactor(2.0f);
    for (const ScalerCase& c : cases) {
        scaler.SetUiScaleMode(c.mode);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.screen.x << " x " << c.screen.y;
    }
    // The canvas's own rectangle is the screen in canvas units.
    scaler.SetUiScaleMode(Mode::ScaleWithScreenSize);
    scaler.SetMatchWidthOrHeight(1.0f);
    Screen::SetSize(1080, 2340);
    // 2340 pixels become 1920 units and 1080 pixels about 886; screenRect then multiplies by the
    // factor and gives the pixels back.
    EXPECT_NEAR(scene_.canvas->rectTransform().size().y, 1920.0f, 0.01f);
    EXPECT_NEAR(scene_.canvas->rectTransform().size().x, 1080.0f / 1.21875f, 0.01f);
    const Rect screen = scene_.canvas->rectTransform().screenRect();
    EXPECT_NEAR(screen.width, 1080.0f, 0.01f);
    EXPECT_NEAR(screen.height, 2340.0f, 0.01f);
}

TEST_F(CanvasTest, GraphicsDrawInHierarchyOrder) {
    Image& first = Swatch(0.1f, {0, 0}, {100, 100});
    // A child draws after its parent but before the parent's next sibling, and it moves along when
    // the parent is reordered.
    Swatch(0.11f, {0, 0}, {50, 50}, &first.transform());
    Image& second = Swatch(0.2f, {0, 0}, {100, 100});
    Image& third = Swatch(0.3f, {0, 0}, {100, 100});
    EXPECT_EQ(DrawOrder(), (std::vector<float>{0.1f, 0.11f, 0.2f, 0.3f}));

    first.transform().SetAsLastSibling();  // a panel brought to the front
    EXPECT_EQ(DrawOrder(), (std::vector<float>{0.2f, 0.3f, 0.1f, 0.11f}));

    // Deactivating the object and disabling just the component both take an image out of the list.
    second.gameObject().SetActive(false);
    third.SetEnabled(false);
    EXPECT_EQ(DrawOrder(), (std::vector<float>{0.1f, 0.11f}));
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrder) {
    Canvas& front = scene_.NewCanvas("front", 5);
    Canvas& back = scene_.NewCanvas("back", -1);
    Swatch(0.5f, {0, 0}, {10, 10}, &front.transform());
    Swatch(0.1f, {0, 0}, {10, 10}, &back.transform());
    // With no parent given, this one goes on the scene's own canvas, whose sorting order lies
    // between -1 and 5. Creation order differs from the expected order, so it cannot be what
    // decides.
    Swatch(0.3f, {0, 0}, {10, 10});
    EXPECT_EQ(DrawOrder(), (std::vector<float>{0.1f, 0.3f, 0.5f}));
}

TEST_F(CanvasTest, ImagesDrawTheirRectangleSpriteAndMaterial) {
    auto sprite = std::make_shared<const engine::Image>(64, 32, Color::white());
    Image& icon = Swatch(1.0f, {0, 0}, {200, 100});
    icon.SetSprite(sprite);
    icon.SetSpriteRect(Rect{16, 8, 32, 16});
    Image& bar = Swatch(0.9f, {0, -300}, {400, 40});
    bar.SetType(Image::Type::Filled);
    bar.SetFillAmount(0.25f);
    auto grey = std::make_shared<Material>("Sprites/ImageGrey");
    icon.SetMaterial(grey);
    bar.SetMaterial(grey);
    bar.SetMaterial(nullptr);  // back to the normal look; the other image stays grey

    UiDrawList list;
    scene_.canvas->CollectUi(list);
    ASSERT_EQ(list.commands.size(), 2u);
    const UiDrawCommand& iconQuad = list.commands[0];
    EXPECT_EQ(iconQuad.screenRect, (Rect{440, 910, 200, 100}));
    EXPECT_EQ(iconQuad.image, sprite);
    // The sprite rectangle divided by the 64 x 32 texture: 16 / 64, 8 / 32, 32 / 64 and 16 / 32.
    EXPECT_EQ(iconQuad.uv, (Rect{0.25f, 0.25f, 0.5f, 0.5f}));
    EXPECT_EQ(iconQuad.shaderName, "Sprites/ImageGrey");
    const UiDrawCommand& barQuad = list.commands[1];
    // The full bar would start at 540 - 200 = 340 and be 400 wide. A fill of 0.25 keeps the left
    // 100 pixels and cuts the uv width alike, so a texture would be cropped, not squeezed.
    EXPECT_EQ(barQuad.screenRect, (Rect{340, 640, 100, 40}));
    EXPECT_EQ(barQuad.uv.width, 0.25f);
    EXPECT_EQ(barQuad.image, nullptr);
    EXPECT_EQ(barQuad.shaderName, "UI/Default");
}

TEST_F(CanvasTest, AHoleMaterialCutsItsHoleInScreenPixels) {
    Image& overlay = Swatch(0.5f, {0, 0}, {1080, 1920});
    auto hole = std::make_shared<Material>("UI/GuideHole");
    hole->SetVector(Graphic::kHoleCenterProperty, {100, -50, 0, 0});  // canvas units from the canvas's centre
    hole->SetFloat(Graphic::kHoleRadiusProperty, 40);
    overlay.SetMaterial(hole);
    Swatch(0.25f, {0, 0}, {10, 10});  // no hole

    UiDrawList list;
    scene_.canvas->CollectUi(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].shaderName, "UI/GuideHole");
    // 540 + 100 and 960 - 50; the radius stays 40 because the scale is 1.
    EXPECT_EQ(list.commands[0].holeCenter, (Vector2{640, 910}));
    EXPECT_EQ(list.commands[0].holeRadius, 40.0f);
    EXPECT_EQ(list.commands[1].holeRadius, 0.0f);
}

TEST_F(CanvasTest, AMaskClipsWhatItsChildrenDraw) {
    RectTransform& viewport = scene_.Box("viewport", {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    Swatch(0.4f, {150, 0}, {200, 50}, &viewport.transform());  // half outside
    Swatch(0.5f, {500, 0}, {50, 50}, &viewport.transform());   // wholly outside: the renderer clips it away
    UiDrawList list;
    scene_.canvas->CollectUi(list);
    ASSERT_EQ(list.commands.size(), 2u);
    // The viewport's own rectangle, 540 - 100 and 960 - 100. Collecting drops neither child; each
    // command just carries the clip.
    EXPECT_EQ(list.commands[0].clip, (Rect{440, 860, 200, 200}));
    EXPECT_EQ(list.commands[1].clip, (Rect{440, 860, 200, 200}));
}

}  // namespace
}  // namespace engine::ui
