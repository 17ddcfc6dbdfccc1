/*
 * Checks how a slider clamps its value, draws it as the width of a fill, reports changes and
 * answers the pointer. The fixture builds a track with a fill inside it, hands the fill to the
 * slider and records what the change listener hears in heard_. The tests then drive the slider
 * through its setters or through injected pointer input. They read the result back from value(),
 * from the fill's screen rectangle or from heard_. Pointer input needs some world frames to run
 * before its effect can be read.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/InputInjector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "support/UiScene.h"

namespace engine::ui {
namespace {

// A cutting-HUD style slider: a 600 x 40 track at the centre with a stretched fill.
class SliderTest : public ::testing::Test {
protected:
    void SetUp() override {
        RectTransform& track = scene_.Box("Slider", {0, 0}, {600, 40});
        track.gameObject().AddComponent<Image>();
        fill_ = &scene_.Box("Fill", {0, 0}, {0, 0}, &track.transform());
        fill_->SetAnchorMin({0, 0});
        fill_->SetAnchorMax({1, 1});
        fill_->gameObject().AddComponent<Image>();
        slider_ = &track.gameObject().AddComponent<Slider>();
        slider_->SetFillRect(fill_);
        slider_->onValueChanged().AddListener([this](float value) { heard_.push_back(value); });
    }

    // Owns the objects; fill_ and slider_ are plain pointers into it.
    testsupport::UiScene scene_;
    RectTransform* fill_ = nullptr;
    Slider* slider_ = nullptr;
    std::vector<float> heard_;
};

struct FillCase {
    float minValue, maxValue, value;
    float expectedValue;
    float fillWidth;
};

TEST_F(SliderTest, TheFillFollowsTheValue) {
    const FillCase cases[] = {
        {0, 1, 0, 0, 0},  {0, 1, 0.25f, 0.25f, 150}, {0, 1, 1, 1, 600},   {0, 1, 1.5f, 1, 600},
        {0, 1, -1, 0, 0}, {10, 20, 15, 15, 300},     {10, 10, 10, 10, 0},  // an empty range shows no fill
    };
    for (const FillCase& c : cases) {
        SCOPED_TRACE(c.value);
        // The slider is reused across cases, so the range is set first and the value last, to be
        // clamped against the final limits.
        slider_->SetMinValue(c.minValue);
        slider_->SetMaxValue(c.maxValue);
        slider_->SetValue(c.value);
        EXPECT_FLOAT_EQ(slider_->value(), c.expectedValue);
        // The width is the value's share of the range times 600: 15 in 10..20 is one half, so 300.
        const Rect fill = fill_->screenRect();
        EXPECT_NEAR(fill.width, c.fillWidth, 0.01f);
        EXPECT_NEAR(fill.x, 240, 0.01f);  // grows from the track's left end
        EXPECT_NEAR(fill.height, 40, 0.01f);
    }
}

TEST_F(SliderTest, ListenersHearChangesOnly) {
    slider_->SetValue(0.5f);
    slider_->SetValue(0.5f);
    // Moves the fill to 0.75 * 600 = 450 yet leaves no entry in heard_.
    slider_->SetValueWithoutNotify(0.75f);
    EXPECT_NEAR(fill_->screenRect().width, 450, 0.01f);
    slider_->SetWholeNumbers(true);  // 0.75 rounds to 1
    EXPECT_EQ(heard_, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderTest, AnInteractableSliderFollowsThePointer) {
    // The track spans x 240 to 840, so 390 is (390 - 240) / 600 = 0.25 and 690 is 0.75.
    InputInjector::DragAlong({{390, 960}, {690, 960}}, 1);
    scene_.world.RunFrames(4);
    EXPECT_NEAR(slider_->value(), 0.75f, 0.01f);
    ASSERT_GE(heard_.size(), 2u);
    // The first value heard belongs to the press point, before the drag reaches its end.
    EXPECT_NEAR(heard_.front(), 0.25f, 0.01f);

    slider_->SetInteractable(false);
    // On an interactable slider this x would mean (300 - 240) / 600 = 0.1.
    InputInjector::TapAt({300, 960});
    scene_.world.RunFrames(3);
    EXPECT_NEAR(slider_->value(), 0.75f, 0.01f);
}

}  // namespace
}  // namespace engine::ui
