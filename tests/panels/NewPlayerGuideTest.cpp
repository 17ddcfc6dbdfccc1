/*
 * Plays the new player guide in the shipped main scene, from the first demonstrated stroke to the
 * pointer at a full shelf. A test picks its starting point by naming the last finished step, which
 * the stage's table hook applies during set-up; the guide and the HUD are then reached through the
 * stage's controller. Presses on buttons are injected at screen positions, so they have to get
 * past the guide's dimming as a player's would. Progress lives in static tables behind
 * GameController and GameDataUtils, which is why counters are compared with a value read earlier
 * in the test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../game/CuttingSceneSupport.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "engine/Animation.h"
#include "engine/Bounds.h"
#include "engine/Camera.h"
#include "engine/InputInjector.h"
#include "engine/MeshRenderer.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "panels/CircleGuidanceController.h"
#include "panels/NewPlayerGuide.h"
#include "panels/PanelRegistration.h"
#include "panels/UIMain.h"
#include "panels/UIOutLine.h"
#include "support/BoothStage.h"
#include "support/GuideProgress.h"
#include "support/HudTaps.h"
#include "tools/FingerPathFollower.h"

namespace {

// The shipped main scene with the real panels; `lastFinished` is the last guide step the save has finished.
testsupport::CuttingStage::Options WithPanels(std::string_view lastFinished = {}) {
    testsupport::CuttingStage::Options options = cuttingtest::StageOptions();
    options.registerComponents = [] { RegisterAllComponents(); };
    if (!lastFinished.empty()) {
        // The lambda keeps a view and not a copy, so the text behind lastFinished has to live
        // until the stage has run this hook. The callers pass GuideStep constants.
        options.adjustTables = [lastFinished] { testsupport::FinishGuideSteps(lastFinished); };
    }
    return options;
}

// The result is in screen pixels, the space that Raycast and TapAt work in: an area with x 100 and
// width 40 gives 120. The widget needs a RectTransform on its own object.
engine::Vector2 CentreOf(const engine::Component& widget) {
    const engine::Rect area = widget.GetComponent<engine::ui::RectTransform>()->screenRect();
    return {area.x + area.width * 0.5f, area.y + area.height * 0.5f};
}

NewPlayerGuide& GuideOf(const testsupport::CuttingStage& stage) {
    auto* guide = dynamic_cast<NewPlayerGuide*>(stage.controller()._newPlayerGuide());
    // EXPECT and not ASSERT, because a failed ASSERT returns without a value, which a function
    // returning a reference does not allow.
    EXPECT_NE(guide, nullptr) << "the guide is created from its template on first use";
    return *guide;
}

// Needs the real panels to be registered, as the cast has to find a UIMain behind the controller's
// HUD.
UIMain& HudOf(const testsupport::CuttingStage& stage) { return *dynamic_cast<UIMain*>(stage.controller().MainHud()); }

// Whether a press at the point lands on the guide's dimming (and goes no further).
bool OverlayCatches(const testsupport::CuttingStage& stage, engine::Vector2 point) {
    // The graphic that Raycast returns decides. False covers two cases: nothing is hit at all, or
    // something other than the dimming takes the press, such as a button seen through the hole or
    // a dialog above the guide.
    const engine::ui::Graphic* hit = engine::ui::EventSystem::Raycast(stage.world, point);
    return hit != nullptr && hit->GetComponent<CircleGuidanceController>() != nullptr;
}

// Compares whole strings, so an event recorded with a suffix, such as "Guide_start:1", would not
// count as "Guide_start".
long EventCount(const testsupport::CuttingStage& stage, const std::string& event) {
    const std::vector<std::string>& events = stage.sdk->DesignEvents();
    return std::count(events.begin(), events.end(), event);
}

class NewPlayerGuideTest : public cuttingtest::CuttingScene {
protected:
    NewPlayerGuideTest() : CuttingScene(WithPanels()) {}

    [[nodiscard]] NewPlayerGuide& Guide() const { return GuideOf(stage); }
    // The leading :: is needed to reach the free function; the bare name would find this
    // one-parameter member and not compile.
    [[nodiscard]] long EventCount(const std::string& event) const { return ::EventCount(stage, event); }
};

TEST_F(NewPlayerGuideTest, AFreshGameCutsAtOnceWithThe3DFingerAndTheFirstCubeHidesIt) {
    NewPlayerGuide& guide = Guide();
    EXPECT_EQ(&Guide(), &guide) << "the guide is made once";
    EXPECT_TRUE(guide.gameObject().activeSelf());
    EXPECT_EQ(guide.currentStep(), GuideStep::Slider1);
    EXPECT_EQ(stage.controller().state, State::cutting) << "no tap needed for the first cut";
    ASSERT_NE(guide._3dFingerRenderer.get(), nullptr) << "the scene's \"finger\"";
    EXPECT_TRUE(guide._3dFingerRenderer->enabled());
    EXPECT_TRUE(guide._3DFinger->isPlaying()) << "the stroke is demonstrated";
    EXPECT_FALSE(guide.fingerAnimation->gameObject().activeSelf()) << "no 2D finger over the model";

    ASSERT_TRUE(stage.RunUntilKnifeReady());
    Touch(*Standing(CurrentLayer()).front());
    EXPECT_TRUE(GameController::GuideIsFinish(GuideStep::Slider1));
    EXPECT_EQ(EventCount("Guide_start"), 1);
    EXPECT_FALSE(guide._3dFingerRenderer->enabled()) << "the first cut cube hides the 3D finger";
    EXPECT_FALSE(guide.gameObject().activeSelf());
    // Standing is asked again because the cube touched before has been cut, so this is a second
    // cut on another cube.
    Touch(*Standing(CurrentLayer()).front());
    EXPECT_EQ(EventCount("Guide_start"), 1) << "later cuts report nothing more";
}

// The 3D finger draws the shipped stroke: frame by frame it stands on the sampled finger path, runs its
// whole length down the gift camera's screen and starts it again, and stays nearer the camera than every
// cube of the model, so that no cube cuts through the hand.
TEST_F(NewPlayerGuideTest, The3DFingerDrawsTheShippedStrokeDownTheScreenInFrontOfTheModel) {
    NewPlayerGuide& guide = Guide();
    ASSERT_NE(guide._3DFinger.get(), nullptr);
    engine::Transform& finger = guide._3DFinger->transform();
    const auto* follower = finger.gameObject().GetComponent<FingerPathFollower>();
    ASSERT_NE(follower, nullptr) << "the scene's \"finger\" follows a finger path";
    ASSERT_GT(follower->samples().size(), 10u) << "the shipped \"FingerPathJson/CutStroke/CutStroke0\"";
    std::vector<engine::Vector3> path;
    // The samples are two-dimensional. LocalPositionOf turns them into the finger's local space,
    // so they can be compared with its localPosition() directly.
    for (const engine::Vector2 sample : follower->samples()) path.push_back(follower->LocalPositionOf(sample));
    // Distance from a point to the line through the samples. For each segment, t is the point's
    // projection as a fraction of the segment, clamped so that a point beyond an end is measured
    // to that end. From (0,0,0) to (2,0,0), the point (3,0,0) gives 6 / 4 = 1.5, clamped to 1, and
    // so a distance of 1.
    const auto distanceToPath = [&path](engine::Vector3 point) {
        float nearest = std::numeric_limits<float>::infinity();
        for (std::size_t i = 1; i < path.size(); ++i) {
            const engine::Vector3 along = path[i] - path[i - 1];
            const float t =
                std::clamp(engine::Vector3::Dot(point - path[i - 1], along) / along.sqrMagnitude(), 0.0f, 1.0f);
            nearest = std::min(nearest, (point - (path[i - 1] + along * t)).magnitude());
        }
        return nearest;
    };

    stage.world.RunFrame();
    const engine::Camera& camera = *game()._3DCamera;
    const engine::Vector3 eye = camera.transform().position(), forward = camera.transform().forward();
    float nearestCube = std::numeric_limits<float>::infinity();
    for (const auto& layer : game()._bricksLists) {
        for (const Cube* cube : layer) {
            const engine::Bounds box = cube->GetComponent<engine::MeshRenderer>()->bounds();
            // How far the box reaches from its centre along the view direction. Half sizes of 1
            // and a forward of (0, 0.6, 0.8) give 1.4, so a box centred 10 in front of the eye
            // begins at depth 8.6. Taking the nearest corner and not the centre keeps the
            // comparison strict for large cubes.
            const float reach = std::abs(box.extents.x * forward.x) + std::abs(box.extents.y * forward.y) +
                                std::abs(box.extents.z * forward.z);
            nearestCube = std::min(nearestCube, engine::Vector3::Dot(box.center - eye, forward) - reach);
        }
    }
    // With no cubes the value stays infinite, and every "in front of the model" check below would
    // pass without proving anything.
    ASSERT_TRUE(std::isfinite(nearestCube)) << "the model stands";

    EXPECT_LT((finger.localPosition() - path.front()).magnitude(), 0.05f) << "the stroke begins at the path's start";
    bool reachedEnd = false, startedAgain = false;
    // Infinity lets the first frame pass, as there is no earlier height to compare it with.
    float previousScreenY = std::numeric_limits<float>::infinity();
    // Two seconds at 60 frames each, which has to cover one whole stroke and the start of the
    // next.
    for (int frame = 0; frame < 2 * 60; ++frame) {
        // The depth and screen checks below use this local position as a world position, which
        // holds only while the finger's parents add no offset, rotation or scale.
        const engine::Vector3 at = finger.localPosition();
        EXPECT_LT(distanceToPath(at), 1e-3f) << "frame " << frame;
        EXPECT_LT(engine::Vector3::Dot(at - eye, forward), nearestCube) << "in front of the model, frame " << frame;
        const float screenY = camera.WorldToScreenPoint(at).y;
        // The downward check stops once the end is reached, because starting again lifts the
        // finger back to the top. Screen y grows upward, so moving down means that y does not
        // increase. After the end, only a return to within 0.05 of the first sample is looked for.
        if (!reachedEnd) {
            EXPECT_LE(screenY, previousScreenY + 1e-3f) << "down the screen, frame " << frame;
            reachedEnd = (at - path.back()).magnitude() < 1e-3f;
        } else if ((at - path.front()).magnitude() < 0.05f) {
            startedAgain = true;
        }
        previousScreenY = screenY;
        stage.world.RunFrame();
    }
    EXPECT_TRUE(reachedEnd) << "the stroke runs the path's whole length";
    EXPECT_TRUE(startedAgain) << "and shows it again";
}

TEST_F(NewPlayerGuideTest, AnIdleKnifeShowsTheStrokeAgainUntilTheFingerIsDown) {
    NewPlayerGuide& guide = Guide();
    ASSERT_TRUE(stage.RunUntilKnifeReady());
    Touch(*Standing(CurrentLayer()).front());
    ASSERT_FALSE(guide.gameObject().activeSelf());

    // Six idle checks a second apart.
    ASSERT_TRUE(stage.RunUntil([&guide] { return guide.gameObject().activeSelf(); }, 7 * 60));
    // The wait above gives up after 7 * 60 = 420 frames, one second more than the six checks need.
    // The cut has finished Slider1, so the idle hint runs as Slider2.
    EXPECT_EQ(guide.currentStep(), GuideStep::Slider2);
    EXPECT_TRUE(guide._3dFingerRenderer->enabled());
    EXPECT_FALSE(guide.overlay->gameObject().activeSelf());

    PressOnKnife();
    EXPECT_FALSE(guide.gameObject().activeSelf()) << "a touch dismisses the hint";
    EXPECT_FALSE(guide._3dFingerRenderer->enabled());
    EXPECT_FALSE(GameController::GuideIsFinish(GuideStep::Slider2)) << "the hint is never finished";
}

TEST_F(NewPlayerGuideTest, EveryStepIsRecordedFinishedOnceAndCounted) {
    NewPlayerGuide& guide = Guide();
    // The counter is global and set-up may already have moved it, so only the difference is
    // checked.
    const int stepsBefore = GameDataUtils::newPlayerIndex;
    for (const std::string_view step : GuideStep::All) {
        SCOPED_TRACE(std::string(step));
        // Finishing a step hides the guide, so it is switched on again in each pass; otherwise the
        // hidden check would already hold from the step before.
        guide.gameObject().SetActive(true);  // as while the step shows
        EXPECT_TRUE(guide.GuideFinishCondition(step));
        EXPECT_FALSE(guide.gameObject().activeSelf()) << "finishing a step hides the guide";
        // The repeated call must also leave the counter and the events alone: the totals after the
        // loop allow one for each step, not two.
        EXPECT_FALSE(guide.GuideFinishCondition(step)) << "a finished step stays finished";
        EXPECT_TRUE(GameController::GuideIsFinish(step));
    }
    EXPECT_FALSE(guide.GuideFinishCondition("")) << "no step";
    EXPECT_EQ(GameDataUtils::newPlayerIndex, stepsBefore + static_cast<int>(GuideStep::All.size()));
    for (const char* event :
         {"Guide_start", "Guide_upload", "Guide_upgrade", "Guide_cutbutton", "Guide_sellpannel", "Guide_sellbutton"}) {
        EXPECT_EQ(EventCount(event), 1) << event;
    }
}

TEST_F(NewPlayerGuideTest, OneStepAtATimeAndAFinishedStepNeverShowsAgain) {
    GameController& controller = stage.controller();
    NewPlayerGuide& guide = Guide();
    ASSERT_EQ(guide.currentStep(), GuideStep::Slider1);
    controller.OpenUINewPlayerGuide(GuideStep::Slider2);
    EXPECT_EQ(guide.currentStep(), GuideStep::Slider1) << "a request while a step shows is dropped";

    // Finishing the step hides the guide and makes room for another request. The Slider2 request
    // dropped above was not queued, since the guide stays hidden until Slider2 is asked for again.
    ASSERT_TRUE(guide.GuideFinishCondition(GuideStep::Slider1));
    controller.OpenUINewPlayerGuide(GuideStep::Slider1);
    EXPECT_FALSE(guide.gameObject().activeSelf()) << "a finished step shows nothing";

    controller.OpenUINewPlayerGuide(GuideStep::Slider2);
    EXPECT_EQ(guide.currentStep(), GuideStep::Slider2) << "the idle hint";
    EXPECT_TRUE(guide._3dFingerRenderer->enabled());
    EXPECT_FALSE(guide.overlay->gameObject().activeSelf()) << "the hint does not dim the model";
}

TEST(NewPlayerGuideRestartTest, AfterTheUpgradeTheFingerPointsAtTheCutButtonAndOnlyItTakesPresses) {
    testsupport::CuttingStage stage(WithPanels(GuideStep::UpgradeBtn));
    stage.world.RunFrame();  // the HUD's first display asks for its step
    NewPlayerGuide& guide = GuideOf(stage);
    UIMain& hud = HudOf(stage);
    ASSERT_EQ(guide.currentStep(), GuideStep::CuttingBtn1);
    EXPECT_EQ(guide._target.get(), &hud.cutting->transform());
    EXPECT_TRUE(hud.cutting->interactable());
    ASSERT_TRUE(guide.overlay->gameObject().activeInHierarchy());

    // The hole is centred on the cut button and as wide as half its diagonal.
    const engine::Vector2 cut = CentreOf(*hud.cutting);
    EXPECT_FALSE(OverlayCatches(stage, cut)) << "the press passes through the hole";
    EXPECT_TRUE(OverlayCatches(stage, CentreOf(*hud.giftValue))) << "the other buttons are covered";
    EXPECT_TRUE(OverlayCatches(stage, CentreOf(*hud.giftCapacity)));
    // The finger's world position is compared with pixels as it stands, which relies on a canvas
    // whose world units are screen pixels. With y growing upward, "below" is the smaller value.
    const engine::Vector3 tip = guide.fingerParent->position();
    EXPECT_GT(tip.x, cut.x) << "the fingertip taps just right of the centre";
    EXPECT_LT(tip.y, cut.y) << "and just below it";

    ASSERT_TRUE(testsupport::TapCutButton(stage));
    EXPECT_TRUE(GameController::GuideIsFinish(GuideStep::CuttingBtn1));
    EXPECT_FALSE(guide.gameObject().activeSelf());
}

TEST(NewPlayerGuideRestartTest, AtTheUpgradeStepTheBoothButtonDoesNothingUntilTheUpgradeIsDone) {
    testsupport::CuttingStage stage(WithPanels(GuideStep::OnShelvesBtn));
    // Money for the booth upgrade ten times over, so that a press which got through would buy one.
    // With too little, the unchanged booth count below would prove nothing.
    GameDataUtils::CurrentMoney = GameDataUtils::currentBoothUpCost * 10;
    stage.RunSeconds(0.3f);  // the availability check frees both upgrade buttons
    NewPlayerGuide& guide = GuideOf(stage);
    UIMain& hud = HudOf(stage);
    ASSERT_EQ(guide.currentStep(), GuideStep::UpgradeBtn);
    EXPECT_FALSE(hud.cutting->interactable()) << "the upgrade comes before the next cut";
    const int booths = GameDataUtils::currentBoothValue;

    engine::InputInjector::TapAt(CentreOf(*hud.giftCapacity));
    // Leaves time for a button's press animation and action, so an unchanged count means a blocked
    // press and not one still on its way.
    stage.RunSeconds(0.5f);
    EXPECT_EQ(GameDataUtils::currentBoothValue, booths) << "the dimming took the press";
    EXPECT_EQ(guide.currentStep(), GuideStep::UpgradeBtn);

    // This button is the step's target, so its press passes through the hole. The purchase
    // finishes the step, which moves the guide on and frees the cut button.
    engine::InputInjector::TapAt(CentreOf(*hud.giftValue));
    stage.RunSeconds(0.5f);
    EXPECT_TRUE(GameController::GuideIsFinish(GuideStep::UpgradeBtn));
    EXPECT_EQ(guide.currentStep(), GuideStep::CuttingBtn1) << "then the finger goes to the cut button";
    EXPECT_TRUE(hud.cutting->interactable());
}

TEST(NewPlayerGuideRestartTest, ADialogOpenedBeforeTheStepStaysOverTheDimmingAndTakesPresses) {
    testsupport::CuttingStage stage(WithPanels(GuideStep::OnShelvesBtn));
    stage.world.RunFrame();
    NewPlayerGuide& guide = GuideOf(stage);
    GameController& controller = stage.controller();
    // Hides the step opened by the HUD's first display. A guide that is showing drops new
    // requests, so the one made after the dialog would otherwise have no effect.
    guide.gameObject().SetActive(false);
    // As at a start-up after a while away: the offline earnings first, then the HUD's step.
    auto* offline = dynamic_cast<UIOutLine*>(controller.OpenUIOutLinePanel(600));
    ASSERT_NE(offline, nullptr);
    controller.OpenUINewPlayerGuide(GuideStep::UpgradeBtn, &HudOf(stage).giftValue->transform());
    stage.RunSeconds(0.5f);
    ASSERT_EQ(guide.currentStep(), GuideStep::UpgradeBtn);
    // Later siblings are drawn over earlier ones and get the press first. The order must be HUD,
    // guide, dialog, even though the guide's step was requested last.
    EXPECT_GT(offline->transform().GetSiblingIndex(), guide.transform().GetSiblingIndex());
    EXPECT_FALSE(OverlayCatches(stage, CentreOf(*offline->commonButton))) << "collect can be pressed";
    EXPECT_GT(guide.transform().GetSiblingIndex(), HudOf(stage).transform().GetSiblingIndex()) << "the HUD is dimmed";
}

TEST(NewPlayerGuideSellingTest, AFullShelfPointsAtTheGiftOnTheFirstBooth) {
    // One gift for each of the three booths leaves no free place, which is what makes Selling the
    // step at the start.
    testsupport::BoothStage scene(3, {{"0", 0, 100}, {"1", 1, 200}, {"2", 2, 300}});
    scene.stage.world.RunFrame();
    NewPlayerGuide& guide = GuideOf(scene.stage);
    ASSERT_EQ(guide.currentStep(), GuideStep::Selling);
    ASSERT_NE(scene.GiftOn("0"), nullptr);
    EXPECT_EQ(guide._target.get(), &scene.GiftOn("0")->transform());
    // Counted when the step is shown: nothing has been sold or finished at this point.
    EXPECT_EQ(EventCount(scene.stage, "Guide_full"), 1);
    EXPECT_FALSE(HudOf(scene.stage).cutting->interactable()) << "the sale comes before the next cut";
    EXPECT_TRUE(guide.overlay->gameObject().activeInHierarchy());
    // With a radius of zero the dimming would cover the gift as well, and the player could not
    // press the one thing the step asks for.
    EXPECT_GT(guide.overlay->holeRadius(), 0.0f) << "a hole over the gift";
}

}  // namespace
