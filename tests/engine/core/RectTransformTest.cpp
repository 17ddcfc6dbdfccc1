/*
 * Checks how anchors, pivot, size delta and anchored position turn into a rectangle on screen,
 * with x growing right and y growing up from the bottom left corner. The tests build boxes through
 * the fixture's scene, change them through RectTransform or its Transform, and compare the result
 * with hand-computed pixels. The screen size is shared static state: a test that changes it
 * expects boxes built earlier to follow.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "support/UiScene.h"

namespace engine {

// Sits in engine, outside the unnamed namespace, so that argument-dependent lookup from gtest's
// message stream finds it when a failed check prints a Rect.
std::ostream& operator<<(std::ostream& out, const Rect& r) {
    return out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}

namespace ui {
namespace {

// Prints both rectangles with each failing number, since one wrong edge is hard to place without
// the other three. The checks don't stop the test, so several wrong components show up in one run.
void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual << " vs " << expected;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual << " vs " << expected;
}

void ExpectVectorNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
}

class RectTransformTest : public ::testing::Test {
protected:
    testsupport::UiScene scene_;
};

struct LayoutCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect atReference;  // 1080 x 1920
    Rect atHalfSize;   // 540 x 960: the scaler halves everything
    Rect atTallPhone;  // 1080 x 2340: matched on width, the canvas grows taller
};

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangleOnEveryScreen) {
    // Worked example, the top left corner at 1080 x 1920: the anchor (0, 1) lies at (0, 1920), the
    // position (20, -30) puts the pivot at (20, 1890), and a top left pivot with height 80 puts
    // the bottom at 1890 - 80 = 1810. With stretched anchors the size delta adds to the anchor
    // span: 1080 - 40 = 1040 wide.
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 100},
         {0, 0},
         {440, 910, 200, 100},
         {220, 455, 100, 50},
         {440, 1120, 200, 100}},
        {"top left corner",
         {0, 1},
         {0, 1},
         {0, 1},
         {300, 80},
         {20, -30},
         {20, 1810, 300, 80},
         {10, 905, 150, 40},
         {20, 2230, 300, 80}},
        {"bottom right corner",
         {1, 0},
         {1, 0},
         {1, 0},
         {100, 100},
         {-10, 10},
         {970, 10, 100, 100},
         {485, 5, 50, 50},
         {970, 10, 100, 100}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -40},
         {0, 0},
         {20, 20, 1040, 1880},
         {10, 10, 520, 940},
         {20, 20, 1040, 2300}},
        {"top bar",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 200},
         {0, -50},
         {0, 1670, 1080, 200},
         {0, 835, 540, 100},
         {0, 2090, 1080, 200}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed in each round, because the round before left the screen at 1080 x 2340.
        Screen::SetSize(1080, 1920);
        RectTransform& box = scene_.Box(c.name, {0, 0}, {0, 0});
        box.SetAnchorMin(c.anchorMin);
        box.SetAnchorMax(c.anchorMax);
        box.SetPivot(c.pivot);
        box.SetSizeDelta(c.sizeDelta);
        box.SetAnchoredPosition(c.anchoredPosition);
        ExpectRectNear(box.screenRect(), c.atReference);
        Screen::SetSize(540, 960);
        ExpectRectNear(box.screenRect(), c.atHalfSize);
        Screen::SetSize(1080, 2340);
        ExpectRectNear(box.screenRect(), c.atTallPhone);
        // Resizing moves the rectangle but must not write back into the anchored position.
        ExpectVectorNear(box.anchoredPosition(), c.anchoredPosition);
    }
}

// The panel's centre is (540 + 100, 960), so it starts at 440, 810. The stretched inner box loses
// 20 in each direction, 10 per side, and ends at (830, 1100). The corner box hangs from that point
// by its top right pivot: 830 - 50 = 780 and 1100 - 50 = 1050.
TEST_F(RectTransformTest, ChildrenLayOutInTheirParentsRectangle) {
    RectTransform& panel = scene_.Box("panel", {100, 0}, {400, 300});
    RectTransform& inner = scene_.Box("inner", {0, 0}, {-20, -20}, &panel.transform());
    inner.SetAnchorMin({0, 0});
    inner.SetAnchorMax({1, 1});
    RectTransform& corner = scene_.Box("corner", {0, 0}, {50, 50}, &inner.transform());
    corner.SetAnchorMin({1, 1});
    corner.SetAnchorMax({1, 1});
    corner.SetPivot({1, 1});

    ExpectRectNear(panel.screenRect(), {440, 810, 400, 300});
    ExpectRectNear(inner.screenRect(), {450, 820, 380, 280});
    ExpectRectNear(corner.screenRect(), {780, 1050, 50, 50});
    Screen::SetSize(540, 960);
    ExpectRectNear(corner.screenRect(), {390, 525, 25, 25});
}

TEST_F(RectTransformTest, AMovedTransformMovesTheRectangle) {
    RectTransform& bar = scene_.Box("bar", {0, -100}, {1080, 200});
    bar.SetAnchorMin({0.5f, 1});
    bar.SetAnchorMax({0.5f, 1});
    // The HUD moves its top bar down by the notch height through the Transform.
    bar.transform().SetLocalPosition(bar.transform().localPosition() - Vector3(0, 60, 0));
    // A change of the local position has to come back as a change of the anchored position: -100 -
    // 60 = -160. The centre is then at 1920 - 160 = 1760 and the bottom at 1660.
    ExpectVectorNear(bar.anchoredPosition(), {0, -160});
    ExpectRectNear(bar.screenRect(), {0, 1660, 1080, 200});
    // The anchored position then survives a new screen size.
    Screen::SetSize(1080, 2340);
    ExpectRectNear(bar.screenRect(), {0, 2080, 1080, 200});
}

// The centre (540, 960) stays put while 200 x 100 shrinks to 100 x 50, so the left edge is 540 -
// 50 = 490 and the bottom 960 - 25 = 935.
TEST_F(RectTransformTest, AScaledTransformScalesAroundThePivot) {
    RectTransform& button = scene_.Box("button", {0, 0}, {200, 100});
    button.transform().SetLocalScale({0.5f, 0.5f, 1});
    ExpectRectNear(button.screenRect(), {490, 935, 100, 50});
    const auto corners = button.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 490, 0.01f);  // bottom left
    EXPECT_NEAR(corners[1].y, 985, 0.01f);  // top left
    EXPECT_NEAR(corners[2].x, 590, 0.01f);  // top right
    EXPECT_NEAR(corners[3].y, 935, 0.01f);  // bottom right
}

// With false the child keeps (10, 20) and jumps with its parent: 840 + 10 - 25 = 825. With true it
// stays on screen, so its anchored x makes up for the 600 between the two parents: 10 - 600 =
// -590.
TEST_F(RectTransformTest, ReparentingKeepsTheAnchoredPositionOrTheScreenPlace) {
    RectTransform& left = scene_.Box("left", {-300, 0}, {400, 400});
    RectTransform& right = scene_.Box("right", {300, 0}, {400, 400});
    RectTransform& keptLocal = scene_.Box("kept local", {10, 20}, {50, 50}, &left.transform());
    RectTransform& keptWorld = scene_.Box("kept world", {10, 20}, {50, 50}, &left.transform());
    const Rect worldBefore = keptWorld.screenRect();

    keptLocal.transform().SetParent(&right.transform(), false);
    keptWorld.transform().SetParent(&right.transform(), true);

    ExpectVectorNear(keptLocal.anchoredPosition(), {10, 20});
    ExpectRectNear(keptLocal.screenRect(), {825, 955, 50, 50});
    ExpectRectNear(keptWorld.screenRect(), worldBefore);
    ExpectVectorNear(keptWorld.anchoredPosition(), {-590, 20});
}

TEST_F(RectTransformTest, ACopyUnderAnotherParentKeepsItsAnchoredPosition) {
    RectTransform& top = scene_.Box("top", {0, 0}, {1080, 200});
    top.SetAnchorMin({0.5f, 1});
    top.SetAnchorMax({0.5f, 1});
    top.SetPivot({0.5f, 1});
    RectTransform& label = scene_.Box("label", {0, -20}, {100, 40}, &top.transform());
    label.SetAnchorMin({0.5f, 1});
    label.SetAnchorMax({0.5f, 1});
    label.SetPivot({0.5f, 1});
    RectTransform& bottom = scene_.Box("bottom", {0, 0}, {1080, 300});
    bottom.SetAnchorMin({0.5f, 0});
    bottom.SetAnchorMax({0.5f, 0});
    bottom.SetPivot({0.5f, 0});

    GameObject& copy = scene_.world.Instantiate(label.gameObject(), &bottom.transform());
    const auto* copied = copy.GetComponent<RectTransform>();
    ASSERT_NE(copied, nullptr);
    ExpectVectorNear(copied->anchoredPosition(), {0, -20});
    // The copy hangs 20 below the top of its new parent, which spans 0 to 300: its top is at 280
    // and its bottom at 280 - 40 = 240.
    ExpectRectNear(copied->screenRect(), {490, 240, 100, 40});
}

TEST_F(RectTransformTest, OffsetsAndSizesWithCurrentAnchorsEditTheRectangle) {
    RectTransform& box = scene_.Box("box", {0, 0}, {0, 0});
    box.SetAnchorMin({0, 0});
    box.SetAnchorMax({1, 1});
    box.SetOffsetMin({10, 20});
    box.SetOffsetMax({-30, -40});
    // The offsets run from the anchors to the corners: the right edge is 1080 - 30 = 1050 and the
    // top 1920 - 40 = 1880, which leaves 1040 x 1860.
    ExpectRectNear(box.screenRect(), {10, 20, 1040, 1860});
    ExpectVectorNear(box.offsetMin(), {10, 20});
    ExpectVectorNear(box.offsetMax(), {-30, -40});

    box.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 500);
    EXPECT_NEAR(box.size().x, 500, 0.01f);
    EXPECT_NEAR(box.size().y, 1860, 0.01f);
}

// Local points count from the pivot, here the box's centre at (640, 1060). The box spans 540 to
// 740 and 1010 to 1110, so 535 misses on the left and 1115 above.
TEST_F(RectTransformTest, ScreenPointsConvertToLocalPointsAndHitTests) {
    RectTransform& box = scene_.Box("box", {100, 100}, {200, 100});
    ExpectVectorNear(box.ScreenPointToLocalPoint({640, 1060}), {0, 0});
    ExpectVectorNear(box.ScreenPointToLocalPoint({740, 1110}), {100, 50});
    ExpectVectorNear(box.LocalPointToScreenPoint({-100, -50}), {540, 1010});
    EXPECT_TRUE(box.ContainsScreenPoint({545, 1015}));
    EXPECT_FALSE(box.ContainsScreenPoint({535, 1015}));
    EXPECT_FALSE(box.ContainsScreenPoint({640, 1115}));
    box.transform().SetLocalScale({0, 0, 1});
    EXPECT_FALSE(box.ContainsScreenPoint({640, 1060}));  // scaled to nothing: no hit, no crash
}

}  // namespace
}  // namespace ui
}  // namespace engine
