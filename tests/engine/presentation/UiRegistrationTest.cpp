/*
 * Builds UI objects from JSON templates and checks that the registered component types read their
 * fields properly. The text is parsed, turned into a Template with the help of the fixture's
 * registry, and instantiated under the canvas, where layout, tap input and colours are then
 * checked. Registration has to come before loading, since the registry is what the template loader
 * is given to work with. The second test looks at the template's own root and at the log, without
 * building a copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/InputInjector.h"
#include "engine/LogCapture.h"
#include "engine/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"
#include "support/UiScene.h"

namespace engine::ui {
namespace {

// A HUD-like panel as a template file gives it.
const char* const kPanel = R"({
  "name": "UIMainPanel",
  "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
  "children": [
    {"name": "Down",
     "components": [{"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                     "sizeDelta": [1080, 300], "anchoredPosition": [0, 40]}],
     "children": [
       {"name": "cutting",
        "components": [{"type": "RectTransform", "sizeDelta": [300, 120]},
                       {"type": "Button", "targetGraphic": "Image", "disabledColor": "80808080"}],
        "children": [
          {"name": "Image",
           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          {"type": "Image", "color": "FFCC00"}]},
          {"name": "Text",
           "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          {"type": "Text", "text": "切割", "fontSize": 40, "alignment": "MiddleCenter",
                           "color": "FFFFFF", "raycastTarget": false, "bestFit": false}]}]}]},
    {"name": "Slider",
     "components": [{"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                     "sizeDelta": [600, 40], "anchoredPosition": [0, -200]},
                    {"type": "Image", "color": [0.2, 0.2, 0.2, 1], "fillAmount": 1},
                    {"type": "Slider", "fillRect": "Fill", "value": 0.5, "interactable": false}],
     "children": [
       {"name": "Fill",
        "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                       {"type": "Image", "color": "00FF00"}]}]},
    {"name": "Title",
     "components": [{"type": "RectTransform", "sizeDelta": [600, 80]},
                    {"type": "Text", "text": "祝你好运", "alignment": 7}]}
  ]
})";

class UiRegistrationTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterUiComponents(registry_); }

    // The path names the template's origin; no file is read here, as the content comes from the
    // argument.
    std::shared_ptr<const Template> Load(const char* text) {
        return Template::FromJson(Json::parse(text), "Prefabs/UI/UIMainPanel", registry_);
    }

    ComponentRegistry registry_;
    testsupport::UiScene scene_;
};

TEST_F(UiRegistrationTest, PanelsBuiltFromTemplatesLayOutAndWork) {
    const auto panel = Load(kPanel);
    ASSERT_NE(panel, nullptr);
    GameObject& copy = panel->Instantiate(scene_.world, &scene_.canvas->transform());

    // The path is relative to the copy's root, so the root's own name is not part of it.
    Transform* cutting = copy.transform().Find("Down/cutting");
    ASSERT_NE(cutting, nullptr);
    auto* button = cutting->gameObject().GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    const auto* image = cutting->Find("Image")->gameObject().GetComponent<Image>();
    EXPECT_EQ(button->targetGraphic(), image);  // the copy's own child, not the template's
    // FFCC00 gives 255, 204 and 0, and 204 / 255 is 0.8. With no alpha digits the colour is
    // opaque.
    EXPECT_EQ(image->color(), (Color{1.0f, 0.8f, 0.0f, 1.0f}));
    const auto* rect = cutting->gameObject().GetComponent<RectTransform>();
    // The bar spans x 0 to 1080 and y 40 to 340, so its centre is (540, 190). A 300 by 120
    // rectangle around it starts at 540 - 150 = 390 and 190 - 60 = 130.
    EXPECT_EQ(rect->screenRect(), (Rect{390, 130, 300, 120}));  // in the middle of the bottom bar

    const auto* label = cutting->Find("Text")->gameObject().GetComponent<Text>();
    EXPECT_EQ(label->text(), "切割");
    EXPECT_EQ(label->fontSize(), 40);
    EXPECT_EQ(label->alignment(), TextAlignment::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget());
    // This template gives the alignment as the number 7, while the button's label uses a name;
    // both forms are accepted.
    EXPECT_EQ(copy.transform().Find("Title")->gameObject().GetComponent<Text>()->alignment(),
              TextAlignment::LowerCenter);

    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    InputInjector::TapAt({540, 190});  // on the label: it is no raycast target, the image below takes it
    // The tap is injected input, so the world must run frames before the listener can hear it.
    scene_.world.RunFrames(3);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // The tint comes from the template's disabledColor, 80808080, where each hex pair is 128. It
    // lands on the target graphic and not on the button's own object.
    EXPECT_EQ(image->transitionTint(), (Color{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 128 / 255.0f}));

    const auto* slider = copy.transform().Find("Slider")->gameObject().GetComponent<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_FALSE(slider->interactable());
    const Rect fill = copy.transform().Find("Slider/Fill")->gameObject().GetComponent<RectTransform>()->screenRect();
    // The slider is 600 wide around x 540 and lies 200 below the top of a 1920 high screen, so it
    // spans x 240 to 840 and y 1700 to 1740. The value 0.5 cuts the stretched fill to 300 and
    // leaves its height alone.
    EXPECT_EQ(fill, (Rect{240, 1700, 300, 40}));
}

TEST_F(UiRegistrationTest, BadFieldValuesAreLoggedAndSkipped) {
    // Must exist before Load, because the warnings are logged while the template is being read.
    LogCapture log;
    const auto panel = Load(R"({"name": "Broken", "components": [
        {"type": "RectTransform", "sizeDelta": "wide"},
        {"type": "Text", "text": "a", "alignment": "Middle", "fontSize": 12}]})");
    // A bad field costs just that field; the template itself still loads.
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RectTransform.sizeDelta"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Text.alignment"));
    const auto* text = panel->root().GetComponent<Text>();
    // The unknown name leaves the alignment at UpperLeft, and the valid font size beside it is
    // still applied.
    EXPECT_EQ(text->alignment(), TextAlignment::UpperLeft);
    EXPECT_EQ(text->fontSize(), 12);
}

}  // namespace
}  // namespace engine::ui
