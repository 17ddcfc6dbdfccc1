// A real window drawing lit cubes under a canvas with an image, a Chinese text
// with a colour tag and a slider; the saved PNG is checked pixel by pixel.
#include <gtest/gtest.h>

#include <filesystem>

#include "RenderWindowFixture.h"
#include "engine/Light.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TempFolder.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// The colours lie far apart, so a sampled pixel can match only the element it belongs to, even
// with some tolerance.
const Color kBackground{0.05f, 0.08f, 0.20f};
const Color kBadge{0.10f, 0.80f, 0.30f};
// Must equal the tag in the text below: FF is 255/255 = 1.0, CC is 204/255 = 0.8 and 00 is 0.
const Color kTagged{1.0f, 0.8f, 0.0f};  // #FFCC00
const Color kSliderBack{0.35f, 0.35f, 0.35f};
const Color kSliderFill{0.20f, 0.45f, 1.0f};

class CanvasScreenshotTest : public rendertest::RenderWindowTest {
protected:
    // Returns the rectangle so that the caller can add an image or text to the same object. The
    // size delta is the real size only while the anchors coincide; with stretched anchors it is
    // added to the parent's extent.
    engine::ui::RectTransform& Box(const std::string& name, engine::Transform& parent, Vector2 position, Vector2 size) {
        engine::GameObject& object = world().CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    // Each cube gets a material of its own, so setting one cube's colour leaves the others alone.
    engine::GameObject& AddCube(Vector3 position, Color color) {
        engine::GameObject& cube = world().CreateGameObject("cube");
        cube.transform().SetPosition(position);
        auto& renderer = cube.AddComponent<engine::MeshRenderer>();
        renderer.SetMesh(engine::Mesh::Cube());
        auto material = std::make_shared<engine::Material>("Standard");
        material->SetColor(color);
        renderer.SetSharedMaterial(material);
        return cube;
    }
};

TEST_F(CanvasScreenshotTest, CubesImageTaggedChineseTextAndSliderAreDrawnWhereTheyStand) {
    // Pitched 10 degrees down from height 1.5, the view reaches the cubes' plane, 6 units ahead,
    // at about 1.5 - 6 * 0.176 = 0.44. That is close to the cube centre at 0.5, which keeps it
    // near the middle of the picture.
    engine::Camera& camera = AddCamera({0, 1.5f, -6}, {10, 0, 0}, kBackground);
    camera.gameObject().SetTag("MainCamera");
    engine::GameObject& light = world().CreateGameObject("light");
    light.transform().SetEulerAngles({50, -30, 0});
    light.AddComponent<engine::Light>();
    engine::GameObject& cube = AddCube({0, 0.5f, 0}, {0.9f, 0.1f, 0.1f});
    AddCube({1.5f, 0.5f, 0}, {0.9f, 0.1f, 0.1f});

    engine::GameObject& canvasObject = world().CreateGameObject("Canvas");
    canvasObject.AddComponent<engine::ui::RectTransform>();
    canvasObject.AddComponent<engine::ui::CanvasScaler>();
    canvasObject.AddComponent<engine::ui::Canvas>();
    engine::Transform& canvas = canvasObject.transform();

    auto& badgeRect = Box("badge", canvas, {-300, 700}, {240, 120});
    badgeRect.gameObject().AddComponent<engine::ui::Image>().SetColor(kBadge);

    auto& textRect = Box("money", canvas, {0, 450}, {900, 160});
    auto& text = textRect.gameObject().AddComponent<engine::ui::Text>();
    text.SetText("礼品价值：<color=#FFCC00>12.34K</color>/秒");
    text.SetFontSize(90);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);
    text.SetColor(Color::white());

    auto& sliderRect = Box("Slider", canvas, {0, -700}, {800, 60});
    sliderRect.gameObject().AddComponent<engine::ui::Image>().SetColor(kSliderBack);
    // Anchors from 0 to 1 with a zero size delta make the fill as large as the slider. The slider
    // then narrows it to its value: at 0.5, 400 of the 800 units.
    auto& fillRect = Box("Fill", sliderRect.transform(), {0, 0}, {0, 0});
    fillRect.SetAnchorMin({0, 0});
    fillRect.SetAnchorMax({1, 1});
    fillRect.gameObject().AddComponent<engine::ui::Image>().SetColor(kSliderFill);
    auto& slider = sliderRect.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fillRect);
    slider.SetValue(0.5f);

    // The first picture is dropped; the one checked is drawn after the new scene has been through
    // a whole frame.
    Frame();
    const engine::Image picture = Frame();
    testsupport::TempFolder folder;
    const auto png = folder.Path() / "canvas.png";
    // The checks read the file back rather than the picture in memory, so saving and loading are
    // tested too. The folder has to outlive the load.
    ASSERT_TRUE(picture.SavePng(png));
    const auto saved = engine::Image::Load(png);
    ASSERT_TRUE(saved.has_value());
    ASSERT_EQ(saved->width(), 540);
    ASSERT_EQ(saved->height(), 960);

    // The lit red cube where the camera sees its centre; the background in a corner.
    const Vector3 cubeOnScreen = camera.WorldToScreenPoint(cube.transform().position());
    const Color cubePixel = rendertest::PixelAt(*saved, cubeOnScreen.x, cubeOnScreen.y);
    // Lighting changes the brightness, so no exact colour is expected. The material's red is nine
    // times its green, and asking for twice leaves room for shading while the blue background, at
    // 0.05 red, still fails.
    EXPECT_GT(cubePixel.r, 0.3f);
    EXPECT_GT(cubePixel.r, 2.0f * cubePixel.g);
    // Column 5 at half of the 960 rows lies by the left edge, clear of the cubes and widgets.
    EXPECT_TRUE(rendertest::SameColor(rendertest::PixelAt(*saved, 5, 480), kBackground));

    const engine::Rect badge = badgeRect.screenRect();
    EXPECT_TRUE(rendertest::SameColor(rendertest::PixelAt(*saved, badge.center().x, badge.center().y), kBadge));

    // Some pixels inside the text's rectangle carry the tagged colour.
    const engine::Rect textArea = textRect.screenRect();
    // White letters cannot be counted by mistake, as their blue is 1 where the tagged colour has
    // 0. The tolerance of 0.08 admits slightly blended pixels, and the threshold of 30 keeps a few
    // stray matches from passing.
    int tagged = 0;
    for (int y = static_cast<int>(textArea.y); y < static_cast<int>(textArea.y + textArea.height); ++y) {
        for (int x = static_cast<int>(textArea.x); x < static_cast<int>(textArea.x + textArea.width); ++x) {
            if (rendertest::SameColor(rendertest::PixelAt(*saved, x, y), kTagged, 0.08f)) ++tagged;
        }
    }
    EXPECT_GT(tagged, 30) << "the tagged part of the text was not drawn in its colour";

    // The fill covers the left half of the slider, the back shows on the right.
    const engine::Rect bar = sliderRect.screenRect();
    const float middle = bar.y + bar.height * 0.5f;
    // A quarter and three quarters of the width are the centres of the two halves, as far as
    // possible from the edge of the fill at 50%.
    EXPECT_TRUE(rendertest::SameColor(rendertest::PixelAt(*saved, bar.x + bar.width * 0.25f, middle), kSliderFill));
    EXPECT_TRUE(rendertest::SameColor(rendertest::PixelAt(*saved, bar.x + bar.width * 0.75f, middle), kSliderBack));
}

}  // namespace
