/*
 * Checks how a panel view shows, hides and parks itself, and how its rectTransformType is read
 * from a template. The tests build a UIAlpha under the UI root, call its hooks directly or run
 * world frames, then look at the object's active flag, its anchored position and its animation
 * players. UIRoot() goes through the panel manager, so the first panel of a test also makes the
 * canvas. The parameterised fixtures run one body over a table in which a row holds the input next
 * to the expected results.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/Animation.h"
#include "engine/AnimationClip.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/PanelTestSupport.h"
#include "support/VectorAssertions.h"

namespace paneltest {
namespace {

::testing::AssertionResult At(engine::Vector2 actual, engine::Vector2 expected) {
    // Near compares three components, so both points get a z of 0 and the result depends on x and
    // y alone.
    return testsupport::Near({actual.x, actual.y, 0.0f}, {expected.x, expected.y, 0.0f});
}

class BaseViewTest : public PanelFixture {
protected:
    // The object belongs to the world, so the returned reference is good until the panel is
    // destroyed.
    UIAlpha& MakePanel(RectTransformType type, engine::Vector2 start = {300.0f, -200.0f}) {
        engine::GameObject& object = world.CreateGameObject("UIAlphaPanel", &UIRoot());
        object.AddComponent<engine::ui::RectTransform>().SetAnchoredPosition(start);
        auto& view = object.AddComponent<UIAlpha>();
        view.rectTransformType = type;
        return view;
    }
    static engine::Vector2 Anchored(UIAlpha& view) { return view.Rect()->anchoredPosition(); }

    // A looping clip does not run out, so a player found stopped was stopped by a call and did not
    // just finish. The events are taken by value and moved into the clip.
    static std::shared_ptr<const engine::AnimationClip> LoopingClip(
        std::vector<engine::AnimationClip::Event> events = {}) {
        engine::AnimationClip::Curve wobble{"", "localScale.x", {{0.0f, 1.0f}, {0.5f, 2.0f}}};
        return std::make_shared<engine::AnimationClip>("Wobble", std::vector{wobble}, 0.5f, engine::WrapMode::Loop,
                                                       std::move(events));
    }
    static engine::Animation& PlayingPlayer(engine::GameObject& object) {
        auto& player = object.AddComponent<engine::Animation>();
        player.AddClip(LoopingClip());
        player.Play();
        return player;
    }
};

// Rows are filled by position, so the field order matters: swapping two of the bools would still
// compile and would change what a row expects.
struct ShowCase {
    const char* label;
    RectTransformType type;
    bool startActive;
    bool activeAfterEnter;
    bool movedToShownPosition;
    bool activeAfterAnimationEnd;
    bool movedToParkedPosition;

    // gtest finds this by argument-dependent lookup and prints the label instead of the raw bytes
    // of the struct.
    friend void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.label; }
};

class BaseViewShowTest : public BaseViewTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(BaseViewShowTest, ShowsHidesAndParksAsItsTypeSays) {
    const ShowCase& c = GetParam();
    const engine::Vector2 start{300.0f, -200.0f};
    UIAlpha& view = MakePanel(c.type, start);
    view.gameObject().SetActive(c.startActive);

    view.OnEnter();
    EXPECT_EQ(view.gameObject().activeSelf(), c.activeAfterEnter);
    // A row without a move expects the start point itself, which shows that OnEnter left the
    // position alone.
    EXPECT_TRUE(At(Anchored(view), c.movedToShownPosition ? BaseView::kShownPosition : start));

    view.OnExit();
    EXPECT_FALSE(view.gameObject().activeSelf());

    // OnExit has just left the object inactive. Without switching it on again, the next check
    // could not tell a panel hidden by OnAnimationEnd from one that was hidden before the call.
    view.gameObject().SetActive(true);
    view.OnAnimationEnd();
    EXPECT_EQ(view.gameObject().activeSelf(), c.activeAfterAnimationEnd);
    if (c.movedToParkedPosition) {
        EXPECT_TRUE(At(Anchored(view), BaseView::kParkedPosition));
    }
}

// The "Active" row, traced: the panel starts inactive, OnEnter switches it on and leaves it at
// (300, -200), and OnAnimationEnd switches it off. The "Moving" rows stay active at that last step
// and go to the parked position instead.
INSTANTIATE_TEST_SUITE_P(
    Types, BaseViewShowTest,
    ::testing::Values(ShowCase{"Active", RectTransformType::ACTIVE, false, true, false, false, false},
                      // A moving panel's activity is left alone when it is shown.
                      ShowCase{"MovingWhileInactive", RectTransformType::MOVING, false, false, true, true, true},
                      ShowCase{"Moving", RectTransformType::MOVING, true, true, true, true, true}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.label); });

// The player on the panel's own object counts as the first one and keeps playing, while the one on
// the child is stopped.
TEST_F(BaseViewTest, AnimationEndRunsTheCallbackAndStopsEveryPlayerButTheFirst) {
    UIAlpha& view = MakePanel(RectTransformType::MOVING);
    engine::Animation& own = PlayingPlayer(view.gameObject());
    engine::Animation& child = PlayingPlayer(world.CreateGameObject("Glow", &view.transform()));
    int called = 0;
    view.SetOnAnimEnd([&called] { ++called; });

    view.OnAnimationEnd();
    EXPECT_EQ(called, 1);
    EXPECT_TRUE(own.isPlaying());
    EXPECT_FALSE(child.isPlaying());

    // A player added later is found because the number of players changed.
    engine::Animation& later = PlayingPlayer(world.CreateGameObject("Spark", &view.transform()));
    // The first OnAnimationEnd stopped this player, so it has to run again before the second call
    // can be seen to stop it.
    child.Play();
    view.OnAnimationEnd();
    EXPECT_FALSE(later.isPlaying());
    EXPECT_FALSE(child.isPlaying());
    EXPECT_TRUE(own.isPlaying());
    EXPECT_EQ(called, 2);
}

// Nothing here calls OnAnimationEnd directly: the clip's event at 0.25 s has to arrive through the
// player while frames run.
TEST_F(BaseViewTest, TheClipEventOnAnimationEndReachesThePanel) {
    UIAlpha& view = MakePanel(RectTransformType::MOVING);
    auto& player = view.gameObject().AddComponent<engine::Animation>();
    player.AddClip(LoopingClip({{0.25f, std::string(BaseView::kAnimationEndEvent)}}));
    int called = 0;
    view.SetOnAnimEnd([&called] { ++called; });

    player.Play();
    world.RunFrames(30);
    // At least one call is asked for, not exactly one, because a looping clip meets its event
    // again on later passes.
    EXPECT_GE(called, 1);
    EXPECT_TRUE(At(Anchored(view), BaseView::kParkedPosition));
}

TEST_F(BaseViewTest, DestroySelfDestroysThePanelObject) {
    UIAlpha& view = MakePanel(RectTransformType::ACTIVE);
    // A weak handle can still be asked after the object is gone, which the view reference cannot.
    const auto life = view.gameObject().Weak();
    view.DestroySelf();
    world.RunFrame();
    EXPECT_FALSE(life.alive());
}

// ---- the type comes from the template ----

struct TemplateTypeCase {
    const char* label;
    // Holds either a name or a number, since the template may give the type in both forms.
    engine::Json value;
    RectTransformType expected;
    bool logged;

    friend void PrintTo(const TemplateTypeCase& c, std::ostream* os) { *os << c.label; }
};

class BaseViewTemplateTest : public BaseViewTest, public ::testing::WithParamInterface<TemplateTypeCase> {};

TEST_P(BaseViewTemplateTest, ReadsRectTransformTypeFromTheTemplate) {
    const TemplateTypeCase& c = GetParam();
    content.WriteJson("Prefabs/UI/UIAlphaPanel.json",
                      {{"name", "UIAlphaPanel"},
                       {"components", engine::Json::array({{{"type", "UIAlpha"}, {"rectTransformType", c.value}}})}});
    // Opened after the template is written and before it is loaded, so it records the loading and
    // the instantiation. The canvas is first made inside that span too, through UIRoot(), so a
    // message from there would fail the rows that expect silence.
    engine::LogCapture log;

    const auto panelTemplate = engine::Resources::Load<engine::Template>("Prefabs/UI/UIAlphaPanel");
    ASSERT_NE(panelTemplate, nullptr);
    auto* copy = panelTemplate->Instantiate(&UIRoot()).GetComponent<UIAlpha>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rectTransformType, c.expected);
    EXPECT_EQ(log.Records().empty(), !c.logged);
}

// The name "MOVING" and the number 1 give the same type. An unknown name or a number out of range,
// such as 7, falls back to ACTIVE and leaves a log record.
INSTANTIATE_TEST_SUITE_P(Values, BaseViewTemplateTest,
                         ::testing::Values(TemplateTypeCase{"ByName", "MOVING", RectTransformType::MOVING, false},
                                           TemplateTypeCase{"ByNumber", 1, RectTransformType::MOVING, false},
                                           TemplateTypeCase{"ActiveByName", "ACTIVE", RectTransformType::ACTIVE, false},
                                           TemplateTypeCase{"UnknownName", "SIDEWAYS", RectTransformType::ACTIVE, true},
                                           TemplateTypeCase{"OutOfRange", 7, RectTransformType::ACTIVE, true}),
                         [](const ::testing::TestParamInfo<TemplateTypeCase>& info) {
                             return std::string(info.param.label);
                         });

}  // namespace
}  // namespace paneltest
