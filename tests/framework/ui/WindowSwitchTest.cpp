/*
 * Opens and closes panels through the panel manager and checks what is left: the current and
 * previous panel, the history, and which panels are visible, registered or alive. The fixture
 * writes four panel templates, and the tests then open panels by name and read the state back. The
 * history, preStack, runs from oldest to newest, so the panel a close returns to is at its end.
 * Views record their callbacks in one shared list, RecordingView::events, which a test has to
 * clear just before the step it wants to watch. Destruction is settled by running a frame, so
 * tests about a panel's lifetime run one before they look.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "framework/ui/PanelTestSupport.h"
#include "framework/ui/WindowSwitch.h"

namespace paneltest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Compared with == against a whole log message, so the leading space and the number of dashes
// count as much as the words.
constexpr const char* kMissingPanelLine = " ---------------------- ui面板路径不存在 ----------------";

// The templates are written in the constructor, so they exist before a test body opens its first
// panel. BuildFuncPanel is among them because Open_Single treats that name specially when it trims
// the history.
class WindowSwitchTest : public PanelFixture {
protected:
    WindowSwitchTest() {
        WritePanel("UIAlphaPanel", "UIAlpha");
        WritePanel("UIBetaPanel", "UIBeta");
        WritePanel("UIGammaPanel", "UIGamma");
        WritePanel("BuildFuncPanel", "BuildFunc");
    }
};

// ---- what an open does to the panel below, and what its close brings back ----

struct OpenTypeCase {
    // Becomes part of the gtest instance name, so it must be unique among the cases and hold
    // nothing but letters, digits and underscores.
    const char* label;
    OpenPanelType type;
    bool alphaVisibleUnderBeta;
    std::vector<std::string> historyUnderBeta;
    const char* preUnderBeta;
    const char* curAfterClose;
    const char* preAfterClose;

    // gtest finds this by argument-dependent lookup and prints the label in failure messages
    // instead of the struct's raw bytes.
    friend void PrintTo(const OpenTypeCase& c, std::ostream* os) { *os << c.label; }
};

// WithParamInterface adds the parameter to the existing fixture, so the plain TEST_F tests can
// share that fixture without having one.
class WindowSwitchOpenTypeTest : public WindowSwitchTest, public ::testing::WithParamInterface<OpenTypeCase> {};

// Alpha is opened the same way in all cases, so a difference in its visibility or in the history
// comes from the type Beta is opened with. For Open_Mul, Alpha is hidden and the history is
// {"UIAlphaPanel"}; closing Beta takes that name out again, shows Alpha and leaves no previous
// panel.
TEST_P(WindowSwitchOpenTypeTest, TreatsThePanelBelowAsItsOpenTypeSays) {
    const OpenTypeCase& c = GetParam();
    UIAlpha* alpha = Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_NotDisable);
    ASSERT_NE(alpha, nullptr);
    UIBeta* beta = Open<UIBeta>("UIBetaPanel", c.type);
    ASSERT_NE(beta, nullptr);

    EXPECT_EQ(CurName(), "UIBetaPanel");
    EXPECT_EQ(alpha->gameObject().activeSelf(), c.alphaVisibleUnderBeta);
    EXPECT_EQ(Windows().preStack, c.historyUnderBeta);
    EXPECT_EQ(PreName(), c.preUnderBeta);

    // The two opens have recorded callbacks of their own, and ElementsAre below matches the whole
    // list, so it must start empty here.
    RecordingView::events.clear();
    Manager().CloseCurrentPanel();

    EXPECT_FALSE(beta->gameObject().activeSelf());
    EXPECT_EQ(CurName(), c.curAfterClose);
    EXPECT_EQ(PreName(), c.preAfterClose);
    // Holds for the four cases alike: either the close used up the one remembered name, or the
    // open had left the history empty.
    EXPECT_THAT(Windows().preStack, IsEmpty());
    // The std::string is needed because == between two const char* would compare addresses, not
    // text.
    if (std::string(c.curAfterClose) == "UIAlphaPanel") {
        EXPECT_TRUE(alpha->gameObject().activeSelf());
        // The order matters: the closing panel leaves before the one below is entered, and
        // OnReInit follows OnEnter.
        EXPECT_THAT(RecordingView::events,
                    ElementsAre("UIBetaPanel:OnExit", "UIAlphaPanel:OnEnter", "UIAlphaPanel:OnReInit"));
    } else {
        // With no history to return to, Alpha gets no callback, even in the SingleWithFunction
        // case where it stayed visible under Beta.
        EXPECT_THAT(RecordingView::events, ElementsAre("UIBetaPanel:OnExit"));
    }
}

// Mul and NotDisable differ just in whether the panel below stays visible. The two Single types
// both empty the history here, but Open_Single hides Alpha and keeps it as the previous panel,
// while Open_Single_WithFunction leaves it visible and reports none.
INSTANTIATE_TEST_SUITE_P(
    OpenTypes, WindowSwitchOpenTypeTest,
    ::testing::Values(
        OpenTypeCase{"Mul", OpenPanelType::Open_Mul, false, {"UIAlphaPanel"}, "UIAlphaPanel", "UIAlphaPanel", "<none>"},
        OpenTypeCase{"NotDisable",
                     OpenPanelType::Open_NotDisable,
                     true,
                     {"UIAlphaPanel"},
                     "UIAlphaPanel",
                     "UIAlphaPanel",
                     "<none>"},
        // Without "BuildFuncPanel" the history is emptied, but the hidden panel stays the previous one.
        OpenTypeCase{"Single", OpenPanelType::Open_Single, false, {}, "UIAlphaPanel", "<none>", "<none>"},
        OpenTypeCase{
            "SingleWithFunction", OpenPanelType::Open_Single_WithFunction, true, {}, "<none>", "<none>", "<none>"}),
    [](const ::testing::TestParamInfo<OpenTypeCase>& info) { return std::string(info.param.label); });

// Reopening the current panel must not push its own name. A history of Alpha, Beta would make the
// next close return to the panel just closed.
TEST_F(WindowSwitchTest, OpeningTheCurrentPanelAgainRemembersNothing) {
    Open<UIAlpha>("UIAlphaPanel");
    Open<UIBeta>("UIBetaPanel");
    UIBeta* again = Open<UIBeta>("UIBetaPanel");

    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->gameObject().activeSelf());
    EXPECT_THAT(Windows().preStack, ElementsAre("UIAlphaPanel"));
}

// With Gamma current over the history Alpha, Beta, three closes take names from the end: Beta,
// then Alpha, then nothing.
TEST_F(WindowSwitchTest, ClosingWalksTheHistoryBackInOrder) {
    Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_Mul);
    Open<UIBeta>("UIBetaPanel", OpenPanelType::Open_Mul);
    Open<UIGamma>("UIGammaPanel", OpenPanelType::Open_Mul);
    ASSERT_THAT(Windows().preStack, ElementsAre("UIAlphaPanel", "UIBetaPanel"));

    std::vector<std::string> currents;
    for (int i = 0; i < 3; ++i) {
        Windows().CloseCurrentWindow();
        currents.push_back(CurName());
    }
    EXPECT_THAT(currents, ElementsAre("UIBetaPanel", "UIAlphaPanel", "<none>"));
    // Closing with no current panel does nothing.
    Windows().CloseCurrentWindow();
    EXPECT_EQ(CurName(), "<none>");
}

// Open_Single drops history from the newest end and stops at BuildFuncPanel, which it keeps
// together with what is older. Here the history is Gamma, BuildFunc with Alpha current. Opening
// Beta leaves those two names, and Alpha is not added to them.
TEST_F(WindowSwitchTest, OpenSingleKeepsBuildFuncPanelAndWhatLiesUnderIt) {
    Open<UIGamma>("UIGammaPanel");
    BuildFunc* build = Open<BuildFunc>("BuildFuncPanel", OpenPanelType::Open_Mul);
    Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_Mul);
    ASSERT_THAT(Windows().preStack, ElementsAre("UIGammaPanel", "BuildFuncPanel"));

    UIBeta* beta = Open<UIBeta>("UIBetaPanel", OpenPanelType::Open_Single);
    ASSERT_NE(beta, nullptr);
    EXPECT_THAT(Windows().preStack, ElementsAre("UIGammaPanel", "BuildFuncPanel"));
    EXPECT_EQ(PreName(), "BuildFuncPanel");

    Manager().CloseCurrentPanel();
    EXPECT_EQ(CurName(), "BuildFuncPanel");
    EXPECT_TRUE(build->gameObject().activeSelf());
    // The close has taken BuildFuncPanel off the end, so the previous panel is now the last name
    // that remains.
    EXPECT_EQ(PreName(), "UIGammaPanel");
    EXPECT_THAT(Windows().preStack, ElementsAre("UIGammaPanel"));
}

// The history is set by hand to put an empty name in the middle. After the open nothing is left of
// it, not even the name older than the empty one, and there is no previous panel.
TEST_F(WindowSwitchTest, ClearStackStopsAtAnEmptyName) {
    Windows().preStack = {"UIGammaPanel", "", "UIAlphaPanel"};
    Open<UIBeta>("UIBetaPanel", OpenPanelType::Open_Single);
    EXPECT_THAT(Windows().preStack, IsEmpty());
    EXPECT_EQ(PreName(), "<none>");
}

TEST_F(WindowSwitchTest, AHistoryNameThatIsNotRegisteredLeavesNoPanelCurrent) {
    Open<UIAlpha>("UIAlphaPanel");
    // Replaces the history with a name that has no entry in mPanelDic. The close still takes Alpha
    // away and ends with no current panel, rather than keeping Alpha or making the named one.
    Windows().preStack = {"UINeverOpenedPanel"};
    Windows().CloseCurrentWindow();
    EXPECT_EQ(CurName(), "<none>");
}

// ---- panels are made once and kept ----

TEST_F(WindowSwitchTest, AClosedPanelIsHiddenAndFoundAgainNotMadeAgain) {
    UIAlpha* first = Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_Mul);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->transform().parent()->gameObject(), &UIRoot().gameObject());
    Manager().CloseCurrentPanel();
    // A destruction asked for by the close would be carried out by this frame, so the checks below
    // prove that the panel was hidden and kept.
    world.RunFrame();

    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(first->gameObject().destroyed());
    EXPECT_EQ(Windows().mPanelDic.count("UIAlphaPanel"), 1u);

    UIAlpha* second = Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_Mul);
    // The same address shows that the kept object was reused, and the child count below rules out
    // a second copy beside it.
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(ChildrenNamed("UIAlphaPanel"), 1);
}

// The third argument of Open asks for destruction on close. Alpha is first opened without it and
// then with it, but the record from the first open stands, so the later request has no effect.
TEST_F(WindowSwitchTest, TheRegistryKeepsTheRecordOfANamesFirstOpen) {
    // A weak handle can still be asked whether the object is alive after it has gone, which a
    // plain pointer cannot.
    const auto alpha = Open<UIAlpha>("UIAlphaPanel")->gameObject().Weak();
    Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_NotDisable, true);
    Open<UIBeta>("UIBetaPanel");

    // Back from the history, the panel is closed as its first open asked: kept.
    Manager().CloseCurrentPanel();
    ASSERT_EQ(CurName(), "UIAlphaPanel");
    Manager().CloseCurrentPanel();
    world.RunFrame();
    ASSERT_TRUE(alpha.alive());
    EXPECT_FALSE(alpha->activeSelf());
    EXPECT_EQ(Windows().mPanelDic.count("UIAlphaPanel"), 1u);
}

// Closing such a panel works in two stages: its name leaves mPanelDic at once, and the object
// itself goes when the frame runs. An open between the two must not pick up the dying object.
TEST_F(WindowSwitchTest, APanelOpenedToBeDestroyedIsDestroyedAndUnregisteredOnClose) {
    Open<UIAlpha>("UIAlphaPanel");
    UIBeta* first = Open<UIBeta>("UIBetaPanel", OpenPanelType::Open_NotDisable, true);
    ASSERT_NE(first, nullptr);
    // Taken while the panel is alive. After the frame below, first must not be dereferenced; until
    // then its address serves for the comparison.
    const auto firstLife = first->gameObject().Weak();

    Manager().CloseCurrentPanel();
    EXPECT_EQ(Windows().mPanelDic.count("UIBetaPanel"), 0u);
    EXPECT_EQ(CurName(), "UIAlphaPanel");

    // Even before the end of the frame sweeps the old object, the next open makes a new one.
    UIBeta* second = Open<UIBeta>("UIBetaPanel");
    ASSERT_NE(second, nullptr);
    // The old object has not been swept yet, so its address cannot have been reused and a
    // different pointer does mean a new panel.
    EXPECT_NE(second, first);
    world.RunFrame();
    EXPECT_FALSE(firstLife.alive());
    EXPECT_EQ(ChildrenNamed("UIBetaPanel"), 1);
    EXPECT_TRUE(second->gameObject().activeSelf());
}

TEST_F(WindowSwitchTest, AMissingTemplateIsLoggedAndOpensNothing) {
    Open<UIAlpha>("UIAlphaPanel");
    // auto drops any reference, so this is a copy of the history and not a view that would change
    // along with it.
    const auto historyBefore = Windows().preStack;
    const auto registeredBefore = Windows().mPanelDic.size();
    engine::LogCapture log;

    // Calls OpenPanel directly to pass a path for which the fixture wrote no template. A failed
    // open has to leave the current panel, history and registry as they were.
    UIBeta* missing =
        Manager().OpenPanel<UIBeta>("UIMissingPanel", "Prefabs/UI/UIMissingPanel", OpenPanelType::Open_NotDisable);

    EXPECT_EQ(missing, nullptr);
    EXPECT_EQ(CurName(), "UIAlphaPanel");
    EXPECT_EQ(Windows().preStack, historyBefore);
    EXPECT_EQ(Windows().mPanelDic.size(), registeredBefore);
    int exactLines = 0;
    for (const engine::LogRecord& record : log.Records()) {
        // Counts exact matches, so a line logged twice fails the test while other log records are
        // tolerated.
        if (record.level == engine::LogLevel::Error && record.message == kMissingPanelLine) ++exactLines;
    }
    EXPECT_EQ(exactLines, 1);
}

// A panel made beforehand is handed over under its name, and the open must take it instead of
// building one. The ready panel starts inactive under the pool object, so both its move to UIRoot
// and its activation can be seen.
TEST_F(WindowSwitchTest, ThePoolHandsOutItsReadyMadePanelOnce) {
    engine::GameObject& pool = world.CreateGameObject("UICanvasPerLoadPool");
    engine::GameObject& ready = world.CreateGameObject("UIGammaPanel", &pool.transform());
    ready.SetActive(false);
    auto& readyView = ready.AddComponent<UIGamma>();
    Windows().SetUIPerfabPool({{"UIGammaPanel", &readyView}});
    // Overwrites the fixture's good template with unusable text, so a successful open can't have
    // come from the template.
    content.Write("Prefabs/UI/UIGammaPanel.json", "not a template: the pool must be used");

    UIGamma* opened = Open<UIGamma>("UIGammaPanel", OpenPanelType::Open_Mul);
    EXPECT_EQ(opened, &readyView);
    EXPECT_EQ(ready.transform().parent(), &UIRoot());
    EXPECT_TRUE(ready.activeSelf());

    Manager().CloseCurrentPanel();
    // After the close the same view comes back, and the single child shows that no other Gamma was
    // built.
    EXPECT_EQ(Open<UIGamma>("UIGammaPanel", OpenPanelType::Open_Mul), &readyView);
    EXPECT_EQ(ChildrenNamed("UIGammaPanel"), 1);
}

TEST_F(WindowSwitchTest, APooledPanelThatDiedFallsBackToTheTemplate) {
    engine::GameObject& ready = world.CreateGameObject("UIGammaPanel");
    Windows().SetUIPerfabPool({{"UIGammaPanel", &ready.AddComponent<UIGamma>()}});
    // Destroys the object at once, without waiting for a frame, while the pool's entry for it is
    // still in place.
    world.DestroyImmediate(ready);

    UIGamma* opened = Open<UIGamma>("UIGammaPanel");
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->transform().parent(), &UIRoot());
}

TEST_F(WindowSwitchTest, AnOpenedPanelIsBroughtToTheFrontUnlessListed) {
    Open<UIAlpha>("UIAlphaPanel");
    Open<UIBeta>("UIBetaPanel");
    UIAlpha* alpha = Open<UIAlpha>("UIAlphaPanel");
    // Siblings are drawn in order, so the last index is the front. Alpha was made before Beta, and
    // reopening it moves it behind Beta in the child list, leaving Beta at index 0.
    EXPECT_EQ(alpha->transform().GetSiblingIndex(), UIRoot().childCount() - 1);

    Windows().SetAutoHierarchyNameID({"UIBetaPanel"});
    UIBeta* beta = Open<UIBeta>("UIBetaPanel");
    // Listed names are exempt from the move: Beta is opened again but stays at index 0.
    EXPECT_EQ(beta->transform().GetSiblingIndex(), 0);
    EXPECT_FALSE(Windows().seekNeedAutoHierarchy("UIBetaPanel"));
    EXPECT_TRUE(Windows().seekNeedAutoHierarchy("UIAlphaPanel"));
}

// The parent passed to OpenPanel replaces UIRoot as the place where a new panel is put. The panel
// still carries its plain name.
TEST_F(WindowSwitchTest, APanelMadeForAGivenParentLivesUnderIt) {
    engine::Transform& holder = world.CreateGameObject("Holder", &UIRoot()).transform();
    UIAlpha* alpha = Manager().OpenPanel<UIAlpha>("UIAlphaPanel", PathOf("UIAlphaPanel"),
                                                  OpenPanelType::Open_NotDisable, true, &holder);
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->transform().parent(), &holder);
    EXPECT_EQ(alpha->gameObject().name(), "UIAlphaPanel");
}

// An object with the panel's name already sits under UIRoot but has no UIBeta component. The open
// uses it and returns null, so a null result does not by itself mean that nothing was opened; here
// CurName shows that it was.
TEST_F(WindowSwitchTest, AFoundChildWithoutTheViewOpensAsAPlainObject) {
    engine::GameObject& plain = world.CreateGameObject("UIBetaPanel", &UIRoot());
    plain.SetActive(false);

    UIBeta* view = Open<UIBeta>("UIBetaPanel");
    EXPECT_EQ(view, nullptr);
    EXPECT_TRUE(plain.activeSelf());
    EXPECT_EQ(CurName(), "UIBetaPanel");
    Manager().CloseCurrentPanel();
    EXPECT_FALSE(plain.activeSelf());
}

// PerOpenWindow shows a panel and hides it again, so it ends up registered and inactive under the
// given parent with Alpha current as before. The event list shows the path: Beta enters and exits,
// Alpha is entered and reinitialised as after a normal close, and Beta's OnReInit comes last.
TEST_F(WindowSwitchTest, PreOpeningRunsThePanelThroughShowAndHideUnderItsParent) {
    Open<UIAlpha>("UIAlphaPanel");
    engine::Transform& holder = world.CreateGameObject("Holder", &UIRoot()).transform();
    RecordingView::events.clear();

    Windows().PerOpenWindow<UIBeta>("UIBetaPanel", PathOf("UIBetaPanel"), OpenPanelType::Open_NotDisable, &holder);

    // Find may return null, so it is tested before the dereference; the ASSERT below then reports
    // a missing panel instead of crashing.
    engine::GameObject* beta = holder.Find("UIBetaPanel") ? &holder.Find("UIBetaPanel")->gameObject() : nullptr;
    ASSERT_NE(beta, nullptr);
    EXPECT_FALSE(beta->activeSelf());
    EXPECT_EQ(CurName(), "UIAlphaPanel");
    EXPECT_EQ(Windows().mPanelDic.count("UIBetaPanel"), 1u);
    EXPECT_THAT(RecordingView::events, ElementsAre("UIBetaPanel:OnEnter", "UIBetaPanel:OnExit", "UIAlphaPanel:OnEnter",
                                                   "UIAlphaPanel:OnReInit", "UIBetaPanel:OnReInit"));
}

// ---- closing several ----

TEST_F(WindowSwitchTest, CloseSomePanelClosesAtMostTwo) {
    Open<UIAlpha>("UIAlphaPanel");
    Open<UIBeta>("UIBetaPanel");
    Open<UIGamma>("UIGammaPanel");

    // One call closes up to two panels: the first takes Gamma and Beta, the second finds Alpha
    // alone and stops when nothing is current.
    Manager().CloseSomePanel();
    EXPECT_EQ(CurName(), "UIAlphaPanel");
    Manager().CloseSomePanel();
    EXPECT_EQ(CurName(), "<none>");
}

TEST_F(WindowSwitchTest, CloseAllForgetsTheHistory) {
    Open<UIAlpha>("UIAlphaPanel", OpenPanelType::Open_Mul);
    Open<UIBeta>("UIBetaPanel", OpenPanelType::Open_Mul);
    UIGamma* gamma = Open<UIGamma>("UIGammaPanel", OpenPanelType::Open_Mul);

    // Closing one by one would return to Beta and then Alpha. This must end with no current panel
    // and nothing to go back to.
    Manager().CloseAllPanel();
    EXPECT_EQ(CurName(), "<none>");
    EXPECT_EQ(PreName(), "<none>");
    EXPECT_THAT(Windows().preStack, IsEmpty());
    EXPECT_FALSE(gamma->gameObject().activeSelf());
}

// ---- animated close ----

TEST_F(WindowSwitchTest, ASecondAnimatedCloseBeforeTheAnimationEndIsIgnored) {
    UIAlpha* alpha = Open<UIAlpha>("UIAlphaPanel");
    UIBeta* beta = Open<UIBeta>("UIBetaPanel");
    UIGamma* gamma = Open<UIGamma>("UIGammaPanel");

    // The close takes effect at once, making Beta current, and sets isOpenPanelOnce. While that
    // flag is set, further animated closes are ignored.
    Manager().CloseCurrentPanelWithAnim();
    EXPECT_EQ(CurName(), "UIBetaPanel");
    EXPECT_TRUE(Windows().isOpenPanelOnce);

    // Tries both ways in, through the manager and directly on the window switcher; neither may
    // close Beta while the flag is set.
    Manager().CloseCurrentPanelWithAnim();
    Windows().CloseWindowAnim();
    EXPECT_EQ(CurName(), "UIBetaPanel");

    // The signal comes from Gamma, the panel that was closed, not from the current one. It clears
    // the flag, so the next animated close works.
    gamma->OnAnimationEnd();
    EXPECT_FALSE(Windows().isOpenPanelOnce);
    Manager().CloseCurrentPanelWithAnim();
    EXPECT_EQ(CurName(), "UIAlphaPanel");
    EXPECT_FALSE(beta->gameObject().activeSelf());

    // A plain close does not wait for the animation end.
    Manager().CloseCurrentPanel();
    EXPECT_EQ(CurName(), "<none>");
    EXPECT_FALSE(alpha->gameObject().activeSelf());
}

// A plain object has no view to report the end of an animation, so a flag set for it would stay
// set and block later animated closes. The test expects it to be hidden with the flag clear, and
// the next animated close to reach Alpha.
TEST_F(WindowSwitchTest, AnAnimatedCloseOfAPanelWithoutAViewDoesNotLockLaterOnes) {
    // Created before the open, so that Open finds this child by name instead of building a panel
    // from the template.
    engine::GameObject& plain = world.CreateGameObject("UIBetaPanel", &UIRoot());
    Open<UIAlpha>("UIAlphaPanel");
    Open<UIBeta>("UIBetaPanel");
    ASSERT_EQ(CurName(), "UIBetaPanel");

    Manager().CloseCurrentPanelWithAnim();
    EXPECT_FALSE(plain.activeSelf());
    EXPECT_FALSE(Windows().isOpenPanelOnce);
    Manager().CloseCurrentPanelWithAnim();
    EXPECT_EQ(CurName(), "<none>");
}

}  // namespace
}  // namespace paneltest
