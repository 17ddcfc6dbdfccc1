/*
 * Checks which presses a full-screen guide overlay keeps and which it lets through to the target
 * beneath. The same test runs for both filter types, and a raycast at a screen point tells whether
 * the overlay is hit. A further test covers the round hole of CircleGuidanceController, set from a
 * widget or from a circle on the screen.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/Material.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "panels/CircleGuidanceController.h"
#include "panels/GuidanceEventPenetrate.h"
#include "support/UiScene.h"

namespace {

// A button under a full-screen guide overlay carrying the filter `Filter`.
template <typename Filter>
struct OverlayOverButton {
    // Members are initialised in this order, and each depends on those above it: the boxes need
    // the scene, and the filter needs both boxes.
    testsupport::UiScene scene;
    engine::ui::RectTransform& button = scene.Box("button", {200, -300}, {300, 200});
    engine::ui::RectTransform& overlay = scene.Box("overlay", {0, 0}, {4000, 4000});
    Filter& filter = AddOverlayImageAndFilter();

    Filter& AddOverlayImageAndFilter() {
        button.gameObject().AddComponent<engine::ui::Image>();
        auto& dimming = overlay.gameObject().AddComponent<engine::ui::Image>();
        dimming.SetMaterial(std::make_shared<engine::Material>("UI/GuideHole"));
        return overlay.gameObject().AddComponent<Filter>();
    }
    // False means that something else, or nothing at all, was hit; it does not prove that the
    // button took the press.
    [[nodiscard]] bool OverlayTakes(engine::Vector2 point) const {
        const engine::ui::Graphic* hit = engine::ui::EventSystem::Raycast(scene.world, point);
        return hit != nullptr && &hit->gameObject() == &overlay.gameObject();
    }
    [[nodiscard]] engine::Vector2 ButtonCentre() const {
        const engine::Rect area = button.screenRect();
        return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
    }
};

template <typename Filter>
class GuideTouchFilterTest : public ::testing::Test {};
using Filters = ::testing::Types<GuidanceEventPenetrate, CircleGuidanceController>;
TYPED_TEST_SUITE(GuideTouchFilterTest, Filters);

TYPED_TEST(GuideTouchFilterTest, PressesOnTheTargetPassThroughAndAllOthersStopOnTheOverlay) {
    OverlayOverButton<TypeParam> stage;
    const engine::Vector2 onButton = stage.ButtonCentre();
    // The button is 300 wide, so its edge lies 150 from the centre: this point is 100 outside it,
    // and the 151 used below is 1 outside.
    const engine::Vector2 beside{onButton.x - 250.0f, onButton.y};
    EXPECT_TRUE(stage.OverlayTakes(onButton)) << "without a target the overlay takes every press";

    stage.filter.SetTargetImage(&stage.button);
    EXPECT_FALSE(stage.OverlayTakes(onButton)) << "the press goes to the target";
    EXPECT_TRUE(stage.OverlayTakes(beside));
    EXPECT_TRUE(stage.OverlayTakes({onButton.x + 151.0f, onButton.y})) << "just outside the target's rectangle";
}

TEST(CircleGuidanceControllerTest, TheHoleIsTheTargetsMiddleAndHalfItsDiagonalInCanvasUnits) {
    OverlayOverButton<CircleGuidanceController> stage;
    // The diagonal is the square root of 300² + 200², about 360.56, and half of it is 180.28.
    stage.filter.InitTargetSize(stage.button);
    EXPECT_NEAR(stage.filter.holeCenter().x, 200.0f, 0.01f);
    EXPECT_NEAR(stage.filter.holeCenter().y, -300.0f, 0.01f);
    EXPECT_NEAR(stage.filter.holeRadius(), 180.28f, 0.01f) << "half of the 300 x 200 diagonal";

    // A target in the scene: a circle of the screen, whose inside lets presses through.
    stage.filter.InitTargetCircle({100, 100}, 40);
    // This point is about 22.4 from the centre (100, 100), inside the radius of 40; the next one
    // is 50 away.
    EXPECT_FALSE(stage.OverlayTakes({120, 110}));
    EXPECT_TRUE(stage.OverlayTakes({150, 100}));
    EXPECT_TRUE(stage.OverlayTakes(stage.ButtonCentre())) << "the earlier target no longer lets presses through";
}

}  // namespace
