/*
 * Checks how injected presses travel through the UI: which graphic is hit, which object receives
 * the events, and what the 3D game is told about the press. A test builds buttons and overlays on
 * a canvas scene, injects input, and runs world frames, since the effects are checked after the
 * event system has had frames to handle it. Clicks are collected by name in the fixture, so a test
 * can see both who was clicked and in what order. The static EventSystem queries are read between
 * frames to follow a press while it is held, dragged and released.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectMask.h"
#include "support/UiScene.h"

namespace engine::ui {
namespace {

// A guide-style filter component: presses inside the hole pass through.
class HoleFilter final : public ComponentT<HoleFilter>, public RaycastFilter {
public:
    [[nodiscard]] bool IsRaycastLocationValid(Vector2 screenPoint) const override {
        // False means the graphic is not hit at this point, so the press goes on to whatever lies
        // beneath.
        return !hole.Contains(screenPoint);
    }
    Rect hole;
};

// Records every pointer event that reaches its object.
class PointerLog final : public ComponentT<PointerLog>,
                         public PointerDownHandler,
                         public PointerUpHandler,
                         public PointerClickHandler {
public:
    void OnPointerDown(const PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(const PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(const PointerEventData&) override { events.push_back("click"); }
    std::vector<std::string> events;
};

class EventSystemTest : public ::testing::Test {
protected:
    // A button with an image, counting its clicks.
    Button& NewButton(const std::string& name, Vector2 position, Vector2 size, Transform* parent = nullptr) {
        RectTransform& box = scene_.Box(name, position, size, parent);
        box.gameObject().AddComponent<Image>();
        Button& button = box.gameObject().AddComponent<Button>();
        // The name is captured by copy because the listener outlives this call; the reference
        // would dangle.
        button.onClick().AddListener([this, name] { clicks_.push_back(name); });
        return button;
    }
    Image& Overlay(Vector2 position, Vector2 size) {
        return scene_.Box("overlay", position, size).gameObject().AddComponent<Image>();
    }
    // Runs enough frames for the press, the release and the resulting click to be handled before
    // the caller checks anything.
    void Tap(Vector2 at) {
        InputInjector::TapAt(at);
        scene_.world.RunFrames(3);
    }

    testsupport::UiScene scene_;
    std::vector<std::string> clicks_;
};

// Screen position of a box at {0, 0}: half of 1080 x 1920.
constexpr Vector2 kCentre{540, 960};

TEST_F(EventSystemTest, ATapOnAButtonReachesItsListeners) {
    Button& button = NewButton("cutting", {0, 0}, {200, 100});
    int second = 0;
    // AddListener returns an id that removes just this listener. A second removal returns false,
    // and the button's other listener keeps counting.
    const auto id = button.onClick().AddListener([&] { ++second; });
    Tap(kCentre);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"cutting"}));
    EXPECT_EQ(second, 1);

    EXPECT_TRUE(button.onClick().RemoveListener(id));
    EXPECT_FALSE(button.onClick().RemoveListener(id));
    Tap(kCentre);
    EXPECT_EQ(clicks_.size(), 2u);
    EXPECT_EQ(second, 1);

    // x is 690, while the button spans 440 to 640.
    Tap({kCentre.x + 150, kCentre.y});  // beside the button
    EXPECT_EQ(clicks_.size(), 2u);
    button.onClick().RemoveAllListeners();
    Tap(kCentre);
    EXPECT_EQ(clicks_.size(), 2u);
}

TEST_F(EventSystemTest, ADisabledButtonIgnoresTapsAndShowsItsDisabledTint) {
    Button& button = NewButton("giftValue", {0, 0}, {200, 100});
    const Graphic& image = *button.targetGraphic();
    button.SetInteractable(false);
    // The tint changes at once, before any frame has run.
    EXPECT_EQ(image.transitionTint(), button.disabledColor());
    InputInjector::PressAt(kCentre);
    scene_.world.RunFrame();
    EXPECT_TRUE(EventSystem::IsPressOverUi());  // a greyed button still keeps the press from the 3D game
    EXPECT_FALSE(button.pressed());
    InputInjector::Release();
    scene_.world.RunFrames(2);
    EXPECT_TRUE(clicks_.empty());

    button.SetInteractable(true);
    EXPECT_EQ(image.transitionTint(), button.normalColor());
    // Disabling the component is a separate switch from interactable, but it stops clicks just the
    // same.
    button.SetEnabled(false);
    Tap(kCentre);
    EXPECT_TRUE(clicks_.empty());
    button.SetEnabled(true);
    Tap(kCentre);
    EXPECT_EQ(clicks_.size(), 1u);
}

TEST_F(EventSystemTest, APressedButtonShowsItsPressedTintUntilReleased) {
    Button& button = NewButton("giftCapacity", {0, 0}, {200, 100});
    InputInjector::PressAt(kCentre);
    scene_.world.RunFrame();
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(button.targetGraphic()->transitionTint(), button.pressedColor());
    InputInjector::Release();
    // One frame after the release is enough to bring the normal tint back.
    scene_.world.RunFrame();
    EXPECT_EQ(button.targetGraphic()->transitionTint(), button.normalColor());
}

TEST_F(EventSystemTest, TheTopMostGraphicTakesThePressUnlessItsFilterLetsItThrough) {
    struct FilterCase {
        std::string name;
        // Changes the overlay before the tap; cases differ only in this step.
        std::function<void(Image& overlay)> install;
        bool reachesButton;
    };
    // Covers x 490 to 590 and y 910 to 1010, so the tap at (540, 960) falls inside it.
    const Rect hole{490, 910, 100, 100};  // around the centre
    const FilterCase cases[] = {
        {"no filter: the overlay covers the button", [](Image&) {}, false},
        {"a hook that lets the hole through",
         [hole](Image& overlay) { overlay.SetTouchFilter([hole](Vector2 p) { return !hole.Contains(p); }); }, true},
        {"a hook that keeps the press", [](Image& overlay) { overlay.SetTouchFilter([](Vector2) { return true; }); },
         false},
        {"a filter component with a hole",
         [hole](Image& overlay) { overlay.gameObject().AddComponent<HoleFilter>().hole = hole; }, true},
        {"a disabled filter component",
         [hole](Image& overlay) {
             auto& filter = overlay.gameObject().AddComponent<HoleFilter>();
             filter.hole = hole;
             // A disabled filter is not asked, so the hole no longer counts and the overlay blocks
             // again.
             filter.SetEnabled(false);
         },
         false},
        {"an overlay that is no raycast target", [](Image& overlay) { overlay.SetRaycastTarget(false); }, true},
    };
    NewButton("cutting", {0, 0}, {200, 100});
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Image& overlay = Overlay({0, 0}, {1080, 1920});  // a later sibling: drawn over the button
        PointerLog& overlayLog = overlay.gameObject().AddComponent<PointerLog>();
        c.install(overlay);
        clicks_.clear();
        Tap(kCentre);
        EXPECT_EQ(clicks_.size(), c.reachesButton ? 1u : 0u);
        // Exactly one of the two gets the press: the overlay's log stays empty just when the
        // button was clicked.
        EXPECT_EQ(overlayLog.events.empty(), c.reachesButton);
        // Overlays are not destroyed between cases, so an active one would cover the button in the
        // next case.
        overlay.gameObject().SetActive(false);
    }
}

TEST_F(EventSystemTest, IsPointerOverUiTellsThe3DGameToIgnoreThePress) {
    NewButton("cutting", {0, 0}, {200, 100});
    Overlay({0, 600}, {200, 100}).SetRaycastTarget(false);  // decoration only
    struct Probe {
        Vector2 at;
        bool overUi;
    };
    // The button, an empty corner, and the middle of the decoration at 960 + 600 = 1560, which
    // does not count because it is no raycast target.
    const Probe probes[] = {{kCentre, true}, {{100, 100}, false}, {{540, 1560}, false}};
    for (const Probe& probe : probes) {
        InputInjector::PressAt(probe.at);
        scene_.world.RunFrame();
        EXPECT_EQ(EventSystem::IsPointerOverUi(), probe.overUi) << probe.at.x << ", " << probe.at.y;
        EXPECT_EQ(EventSystem::IsPressOverUi(), probe.overUi);
        // A press that began on the UI stays on the UI while it is dragged away.
        InputInjector::MoveTo({5, 5});
        scene_.world.RunFrame();
        EXPECT_FALSE(EventSystem::IsPointerOverUi());
        EXPECT_EQ(EventSystem::IsPressOverUi(), probe.overUi);
        InputInjector::Release();
        scene_.world.RunFrames(2);
        EXPECT_FALSE(EventSystem::IsPressOverUi());
    }
}

TEST_F(EventSystemTest, EventsGoToTheHitObjectOrItsParents) {
    Button& button = NewButton("cutting", {0, 0}, {300, 150});
    RectTransform& label = scene_.Box("Text", {0, 0}, {100, 50}, &button.transform());
    // With no handlers on the label, the events climb to the nearest parent that has them.
    label.gameObject().AddComponent<Image>();  // the label catches the press; the button above it takes it
    Tap(kCentre);
    EXPECT_EQ(clicks_.size(), 1u);

    PointerLog& log = label.gameObject().AddComponent<PointerLog>();  // now the label has handlers of its own
    Tap(kCentre);
    // Still one click: once the label handles the events itself, they no longer climb to the
    // button.
    EXPECT_EQ(clicks_.size(), 1u);
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(EventSystemTest, AClickNeedsThePressAndTheReleaseOnTheSameObject) {
    NewButton("left", {-300, 0}, {200, 100});
    NewButton("right", {300, 0}, {200, 100});
    // Starts at the centre of the left button, 540 - 300, and ends at the centre of the right one,
    // 540 + 300. Neither is clicked, as each saw only half of the gesture.
    InputInjector::DragAlong({{240, 960}, {840, 960}}, 2);
    scene_.world.RunFrames(6);
    EXPECT_TRUE(clicks_.empty());
    // A full tap on the right button still works, so the drag left nothing behind that blocks it.
    Tap({840, 960});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"right"}));
}

TEST_F(EventSystemTest, HigherCanvasesTakePressesFirst) {
    Canvas& dialogs = scene_.NewCanvas("dialogs", 10);
    NewButton("on top", {0, 0}, {200, 100}, &dialogs.transform());
    // Being newer would put it in front among siblings, but the sorting order of the canvas is
    // decided first.
    NewButton("below", {0, 0}, {200, 100});  // created later, on the lower canvas
    Tap(kCentre);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"on top"}));
    // Deactivating the canvas takes its buttons out of hit testing, which uncovers the one below.
    dialogs.gameObject().SetActive(false);
    Tap(kCentre);
    EXPECT_EQ(clicks_, (std::vector<std::string>{"on top", "below"}));
}

TEST_F(EventSystemTest, PressesOutsideAMaskDoNotReachItsChildren) {
    RectTransform& viewport = scene_.Box("viewport", {0, 0}, {200, 200});
    viewport.gameObject().AddComponent<RectMask>();
    NewButton("scrolled away", {0, 300}, {200, 100}, &viewport.transform());
    // The centre of the button's own rectangle, 960 + 300, but the viewport ends at 960 + 100 =
    // 1060. A child can be hit only where the mask shows it.
    Tap({540, 1260});
    EXPECT_TRUE(clicks_.empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUi());
}

}  // namespace
}  // namespace engine::ui
