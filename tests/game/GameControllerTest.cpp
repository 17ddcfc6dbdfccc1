/*
 * Runs GameController inside a small main scene that the fixture writes as JSON files, loads
 * through the scene manager and steps frame by frame. Input and application events are injected
 * first and take effect when the next frame runs. Two clocks are independent: the engine moves by
 * frames, while the device clock is the fixture's `now` and moves only when a test changes it.
 * Much of the state is static, so the fixture resets it on both sides of a test. Derived fixtures
 * choose where the HUD comes from or finish a guide step; the number helpers are tested without a
 * world.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"
#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/LogCapture.h"
#include "engine/PreferenceStore.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "framework/services/WebRequestMonitor.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/WindowSwitch.h"
#include "game/Config.h"
#include "game/GameController.h"
#include "game/MapRoot.h"
#include "game/StandInPanels.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/SineWav.h"

namespace {

using J = nlohmann::ordered_json;
using engine::Animation;
using engine::InputInjector;
using engine::PlayerPrefs;
using engine::Vector3;
using Zentrik::SDKManager::RecordingSdkBackend;
using Zentrik::SDKManager::SDKSupervisorDemo;
using Zentrik::UIBase::OpenPanelType;
using Zentrik::UIBase::PanelManager;
using Zentrik::UIBase::WindowSwitch;

constexpr std::int64_t kNow = 1'700'000'000;  // the test's device clock, seconds since 1970
// These lengths go into the clip files and are compared with the playback times later, so both
// sides must use the same constant.
constexpr float kDisplayMoveSeconds = 1.0f;
constexpr float kCameraMoveSeconds = 2.0f;
constexpr float kCuttingPanelSeconds = 0.5f;
constexpr int kFramesPerSecond = 60;

J Clip(const std::string& name, float length) {
    // The single curve has its last key at `length`, so the keys and the declared duration of the
    // clip agree.
    return {{"name", name},
            {"length", length},
            {"curves", J::array({{{"path", ""}, {"property", "localPosition.x"}, {"keys", {{0, 0}, {length, 10}}}}})}};
}

// A main HUD with only its money text and an animation player of its own.
J MainHud() {
    return {{"name", "UIMainPanel"},
            {"components", J::array({{{"type", "UIMain"}}, {{"type", "Animation"}, {"clips", {"Anim/HudMove"}}}})},
            {"children", J::array({{{"name", "Top"},
                                    {"children", J::array({{{"name", "goldText"},
                                                            {"components", J::array({{{"type", "Text"}}})}}})}}})}};
}

// Where the main scene's HUD comes from.
enum class Hud { None, Template, PreLoaded };

// The parts of the main scene the controller looks up, its canvas, the cutting HUD and two sounds.
void WriteMainScene(const std::filesystem::path& root, Hud hud) {
    // Written for every kind of HUD, because the template and the pooled panel both refer to this
    // clip.
    testsupport::WriteJson(root / "Anim/HudMove.json", Clip("HudMove", 0.5f));
    // Only Template gets a prefab file. With the other two kinds a lookup of the HUD's path has to
    // fail, which the tests for the pool and for the missing template depend on.
    if (hud == Hud::Template) testsupport::WriteJson(root / "Prefabs/UI/UIMainPanel.json", MainHud());
    J preLoaded = J::array();
    if (hud == Hud::PreLoaded) {
        J waiting = MainHud();
        // The pooled panel waits inactive, so finding it active later shows that the controller
        // switched it on.
        waiting["active"] = false;
        preLoaded.push_back(waiting);
    }
    testsupport::WriteJson(root / "Anim/DisplayMove.json", Clip("DisplayMove", kDisplayMoveSeconds));
    testsupport::WriteJson(root / "Anim/CameraMove.json", Clip("CameraMove", kCameraMoveSeconds));
    testsupport::WriteJson(root / "Anim/cameraRound.json", Clip("cameraRound", 4.0f));
    testsupport::WriteJson(root / "Anim/CuttingPanel.json", Clip("CuttingPanel", kCuttingPanelSeconds));
    // Exactly these two sounds exist; the creation test counts them and the sound tests tell them
    // apart by clip name.
    testsupport::WriteSineWav(root / "sound/Button.wav", 0.05f);
    testsupport::WriteSineWav(root / "sound/success.wav", 0.05f);
    // The scene below has no canvas of its own, so a UI_Canvas found in the world was made from
    // this prefab.
    testsupport::WriteJson(root / "Prefabs/UI/Common/UI_Canvas.json",
                           {{"name", "UI_Canvas"},
                            {"components", J::array({{{"type", "Canvas"}}, {{"type", "PanelManager"}}})},
                            {"children", J::array({{{"name", "UI"}}})}});
    testsupport::WriteJson(
        root / "Prefabs/UI/UICuttingPanel.json",
        {{"name", "UICuttingPanel"},
         {"components", J::array({{{"type", "UICutting"}}, {{"type", "Animation"}, {"clips", {"Anim/CuttingPanel"}}}})},
         {"children", J::array({{{"name", "Title"}, {"components", J::array({{{"type", "Text"}}})}},
                                {{"name", "Slider"}, {"components", J::array({{{"type", "Slider"}}})}},
                                {{"name", "particle"}}})}});
    // The gift camera's pose uses different numbers on each axis, so a mixed-up coordinate shows.
    // Its depth of 1 marks a camera nobody has touched: the controller sets 0 when it returns the
    // camera and -2 when the offline panel opens over a cutting game.
    const J scene = J::array({
        {{"name", "Main Camera"}, {"tag", "MainCamera"}, {"components", J::array({{{"type", "Camera"}}})}},
        {{"name", "ShowToEarnMoney"},
         {"components", J::array({{{"type", "Animation"}, {"clips", {"Anim/DisplayMove"}}}})}},
        {{"name", "allCamera"},
         {"components", J::array({{{"type", "Animation"}, {"clips", {"Anim/CameraMove", "Anim/cameraRound"}}}})},
         {"children", J::array({{{"name", "giftCamera"},
                                 {"position", {1, 2, 3}},
                                 {"rotation", {10, 20, 0}},
                                 {"components", J::array({{{"type", "Camera"}, {"depth", 1}}})}}})}},
        {{"name", "MapRoot"}, {"components", J::array({{{"type", "MapRoot"}}})}},
        {{"name", "GameController"},
         {"components", J::array({{{"type", "AudioSource"}, {"playOnAwake", false}},
                                  {{"type", "WebRequestMonitor"}},
                                  {{"type", "GameController"}, {"m_MapRoot", "MapRoot"}}})},
         {"children", J::array({{{"name", "UICanvasPerLoadPool"}, {"children", preLoaded}}})}},
    });
    testsupport::WriteJson(root / "Scenes/BuildSettings.json", J::array({"Main"}));
    testsupport::WriteJson(root / "Scenes/Main.json", scene);
}

// The loading scene's supervisor (with the minimal tables), then the main scene and its first frame.
// Without the main HUD unless asked (the dialogs are not in the scene either).
class GameControllerTest : public ::testing::Test {
protected:
    explicit GameControllerTest(Hud hud = Hud::None) {
        // Input, screen and Config are global and would otherwise carry values over from the test
        // that ran before in the same process.
        engine::Input::Reset();
        engine::Screen::Reset();
        Config::Reset();
        // Component types must be registered before the scene is loaded, since the scene file
        // names them by text only.
        auto& registry = engine::ComponentRegistry::Instance();
        GameController::RegisterComponent(registry);
        WebRequestMonitor::RegisterComponent(registry);
        MapRoot::RegisterComponent(registry);
        // The class state is cleared first and the recording backend installed after it, so the
        // backend is already in place when the supervisor component is added below.
        SDKSupervisorDemo::ResetClassState();
        SDKSupervisorDemo::sdkLogic = backend;
        // The clock reads `now` through `this` at each call, so a test moves the device time
        // simply by assigning to `now`.
        GameController::UseClock([this] { return Zentrik::LocalDateTime(std::chrono::seconds(now)); });
        gametest::RegisterStandInPanels(registry);
        WriteMainScene(data.ContentRoot(), hud);

        engine::Input::Attach(world);
        // Created before the main scene is loaded, as in the game's own order; the pointer stays
        // valid because the supervisor survives the scene change.
        supervisor = &world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
        // A fatal assertion cannot be used in a constructor, so a failed load is only recorded
        // here. Tests that want to stop early check `controller` themselves.
        EXPECT_TRUE(engine::SceneManager::LoadScene("Main"));
        controller = GameController::_instance;
        // Exactly one frame: the tests of the loop index count from it.
        world.RunFrame();
    }
    ~GameControllerTest() override {
        // The clock function captures this fixture, so it has to be replaced before the fixture is
        // gone. The world still exists at this point, as members are destroyed after the
        // destructor's body.
        GameController::UseClock({});
        SDKSupervisorDemo::ResetClassState();
        engine::Input::Reset();
        engine::Screen::Reset();
        Config::Reset();
    }

    // Until the main HUD is in the scene, a bare panel stands in as the current one.
    void ShowAPanel() {
        PanelManager* manager = PanelManager::instance();
        // A fatal assertion leaves only this helper, not the calling test.
        ASSERT_NE(manager, nullptr);
        engine::GameObject& hud = world.CreateGameObject("UIMainPanel", manager->UITransform());
        WindowSwitch::instance()->OpenWindow(hud, OpenPanelType::Open_NotDisable, false, nullptr);
    }
    void SetGuideStep(const char* step, bool finished) { GameDataUtils::newPlayerGuideDic.Set(step, finished); }
    // The product is cut to whole frames: 0.5 s gives 30 frames, and any fraction of a frame is
    // dropped.
    void RunSeconds(float seconds) { world.RunFrames(static_cast<int>(seconds * kFramesPerSecond)); }
    // The object must be in the scene and have an Animation, since both lookups are dereferenced
    // directly.
    [[nodiscard]] Animation& Player(const char* objectName) const {
        return *world.Find(objectName)->GetComponent<Animation>();
    }

    // Members are destroyed in reverse order, so the world goes before the clock value, the
    // backend and the content data that its objects may still use.
    testsupport::GameDataFixture data;
    // Shared with the supervisor's static `sdkLogic`, so a test can read the recorded requests
    // from its own handle.
    std::shared_ptr<RecordingSdkBackend> backend = std::make_shared<RecordingSdkBackend>();
    std::int64_t now = kNow;
    engine::World world;
    // Both pointers only observe; the world owns the objects behind them.
    SDKSupervisorDemo* supervisor = nullptr;
    GameController* controller = nullptr;
};

// ---------------------------------------------------------------- creation and frames

TEST_F(GameControllerTest, CreationFindsTheSceneAndMakesTheCanvas) {
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->state, State::show);
    EXPECT_EQ(controller->_3DObjMoveAni.get(), &Player("ShowToEarnMoney"));
    EXPECT_EQ(controller->cameraAni.get(), &Player("allCamera"));
    ASSERT_NE(controller->giftCamera.get(), nullptr);
    EXPECT_EQ(controller->giftCamera->gameObject().name(), "giftCamera");
    // The expected 2 and 10 are the y of the position {1, 2, 3} and the x of the rotation {10, 20,
    // 0} in the scene file.
    EXPECT_NEAR(controller->giftOrigionPos.y, 2.0f, 1e-4f);
    EXPECT_NEAR(controller->giftOrigionPosEuler.x, 10.0f, 1e-3f);
    EXPECT_NE(controller->m_MapRoot.get(), nullptr);
    EXPECT_NE(controller->_eventMonitor, nullptr);
    ASSERT_NE(controller->_webRequestMonitor, nullptr);
    EXPECT_EQ(controller->_webRequestMonitor, controller->GetComponent<WebRequestMonitor>());
    EXPECT_EQ(controller->_webRequestMonitor->HttpAddressGoogle, "") << "the minimal table sets no time address";
    EXPECT_NE(controller->m_Pm.get(), nullptr);
    EXPECT_NE(world.Find("UI_Canvas"), nullptr);
    EXPECT_EQ(controller->allScoundCLip.size(), 2u);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    EXPECT_EQ(supervisor, SDKSupervisorDemo::_ins) << "the supervisor outlives the scene change";
}

// Traced from the fixture's single frame: the index starts at 1, the first pass sees 1 and the
// index is then raised to 2, and after three frames it is 4. A job with delay 0 runs in the next
// pass and only once, hence one entry for three frames.
TEST_F(GameControllerTest, EachFrameRunsOneSchedulerPassThenCounts) {
    std::vector<std::int32_t> passes;
    controller->mLogicScheduler.Schedule([&] { passes.push_back(controller->mLogicScheduler.CurrLogicLoopIndex()); },
                                         0.0f);
    const std::int32_t before = controller->logicLoopIndex();
    world.RunFrames(3);
    EXPECT_EQ(controller->logicLoopIndex(), before + 3);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(passes[0], before) << "the pass of a frame sees the index before it is raised";
}

// The scheduler keeps the index it was last run with, so after one frame it still reads 0 while
// the controller has already moved on to 1.
TEST_F(GameControllerTest, TheFirstFrameRunsTheSchedulerWithIndexZero) {
    // The fixture has run exactly one frame since creation.
    EXPECT_EQ(controller->mLogicScheduler.CurrLogicLoopIndex(), 0);
    EXPECT_EQ(controller->logicLoopIndex(), 1);
}

TEST_F(GameControllerTest, KeyAMultipliesTheMoneyOnceOnlyWithTheDeveloperKeys) {
    ASSERT_FALSE(GameController::developerKeysEnabled()) << "off unless --dev-keys";
    GameDataUtils::CurrentMoney = 7;
    InputInjector::KeyPress(engine::KeyCode::A);
    world.RunFrames(3);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 7) << "a player's key A does nothing";

    GameController::SetDeveloperKeysEnabled(true);
    InputInjector::KeyPress(engine::KeyCode::A);
    // Three frames for one press: a key that counted in every frame would go on multiplying,
    // whereas a single step of 100 turns 7 into 700.
    world.RunFrames(3);
    // The switch is static and the fixture does not reset it, so it is turned off here before the
    // test ends.
    GameController::SetDeveloperKeysEnabled(false);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 700);
}

// At 1/60 s a frame, 0.02 falls to about 0.0033 and then to about -0.0133. Once it is no longer
// above 0 it is left alone, so the small negative rest stays.
TEST_F(GameControllerTest, VibrationCoolDownRunsOutAndStops) {
    Config::codeDownTime = 0.02f;
    world.RunFrame();
    EXPECT_NEAR(Config::codeDownTime, 0.02f - 1.0f / 60.0f, 1e-5f);
    world.RunFrame();
    const float ended = Config::codeDownTime;
    EXPECT_LT(ended, 0.0f) << "it may end slightly below 0";
    world.RunFrames(5);
    EXPECT_EQ(Config::codeDownTime, ended);
}

// Any 180 consecutive frame numbers hold exactly three multiples of 60, so the result does not
// depend on how many frames the engine had already counted when the test began.
TEST_F(GameControllerTest, CurrentTimeGrowsOncePerSixtyEngineFrames) {
    const std::int32_t before = controller->CurrentTime();
    const int firstFrame = engine::Time::frameCount() + 1;
    world.RunFrames(180);
    int multiples = 0;
    for (int frame = firstFrame; frame < firstFrame + 180; ++frame) multiples += frame % 60 == 0 ? 1 : 0;
    EXPECT_EQ(controller->CurrentTime() - before, multiples);
    EXPECT_EQ(multiples, 3);
}

// The HUD's source has to be known before the scene files are written in the base constructor, so
// each choice needs a fixture of its own.
class MainHudTest : public GameControllerTest {
protected:
    MainHudTest() : GameControllerTest(Hud::Template) {}
};

class PreLoadedHudTest : public GameControllerTest {
protected:
    PreLoadedHudTest() : GameControllerTest(Hud::PreLoaded) {}
};

TEST_F(PreLoadedHudTest, TheHudIsTakenFromThePreLoadPool) {
    auto* hud = dynamic_cast<gametest::StandInMainHud*>(controller->MainHud());
    ASSERT_NE(hud, nullptr) << "no template exists: the pooled panel is the one";
    engine::Transform* uiRoot = PanelManager::instance()->UITransform();
    EXPECT_EQ(hud->transform().parent(), uiRoot);
    EXPECT_TRUE(hud->gameObject().activeInHierarchy());
    // An empty pool shows that the panel itself was moved under the UI root and not copied.
    EXPECT_EQ(controller->transform().Find("UICanvasPerLoadPool")->childCount(), 0);
}

TEST_F(MainHudTest, TheHudOpensOnceAsTheCurrentPanel) {
    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    auto* hud = dynamic_cast<gametest::StandInMainHud*>(controller->MainHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(manager->_UIMain<gametest::StandInMainHud>(), hud);
    ASSERT_NE(WindowSwitch::instance()->CurPanel(), nullptr);
    EXPECT_EQ(WindowSwitch::instance()->CurPanel()->name, "UIMainPanel");
    // The HUD's animation comes first (the cutting HUD, made with the scene, follows it).
    ASSERT_FALSE(controller->panelAni.empty());
    EXPECT_EQ(controller->panelAni[0].get(), hud->GetComponent<Animation>());
    const std::size_t animations = controller->panelAni.size();

    EXPECT_EQ(controller->OpenUIMainPanel(), static_cast<IMainHud*>(hud));
    EXPECT_EQ(controller->panelAni.size(), animations) << "opened once, its animation added once";
    // Reopening must not push the HUD onto the stack of previous panels either.
    EXPECT_EQ(WindowSwitch::instance()->preStack.size(), 0u);
}

TEST_F(MainHudTest, KeyARefreshesTheHudsMoneyWithTheDeveloperKeys) {
    GameDataUtils::companyUnitLst = {"K", "M"};
    GameDataUtils::CurrentMoney = 20;
    auto* hud = dynamic_cast<gametest::StandInMainHud*>(controller->MainHud());
    ASSERT_NE(hud, nullptr);
    const int writes = hud->goldTextWrites;
    GameController::SetDeveloperKeysEnabled(true);
    InputInjector::KeyPress(engine::KeyCode::A);
    world.RunFrames(2);
    GameController::SetDeveloperKeysEnabled(false);
    EXPECT_EQ(GameDataUtils::CurrentMoney, 2000);
    // The write count is compared with one taken before the key press, because the HUD may already
    // have written its text while opening.
    EXPECT_EQ(hud->goldTextWrites, writes + 1);
}

// No bare panel is shown here, so the offer can only come from the HUD itself being the current
// panel. The 7200 s away are capped to 1800.
TEST_F(MainHudTest, TheHudCountsAsTheCurrentPanelForTheOfflineCheck) {
    SetGuideStep("OnShelvesBtn", true);
    GameDataUtils::earnMoneyBySecond = 2;
    controller->state = State::cutting;
    ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", std::to_string(now - 7200)));
    InputInjector::ApplicationFocus(true);
    world.RunFrame();
    EXPECT_EQ(controller->giftCamera->depth(), -2.0f);
    EXPECT_EQ(GameDataUtils::timeD_value, 1800);
}

TEST_F(GameControllerTest, AMissingHudTemplateOpensNothing) {
    EXPECT_EQ(controller->MainHud(), nullptr);
    const std::size_t animations = controller->panelAni.size();
    // The capture starts after the scene has loaded, so the logged error belongs to the explicit
    // call below and not to the one made during creation.
    engine::LogCapture log;
    EXPECT_EQ(controller->OpenUIMainPanel(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "ui面板路径不存在"));
    EXPECT_EQ(controller->panelAni.size(), animations) << "no HUD, no HUD animation";
    EXPECT_EQ(WindowSwitch::instance()->CurPanel(), nullptr);
    InputInjector::KeyPress(engine::KeyCode::A);
    world.RunFrames(2);  // the money key goes without a HUD
}

// ---------------------------------------------------------------- offline time

struct OfflineCase {
    const char* name;
    std::int64_t away;  // seconds since the stored leave time (negative: the clock was set back)
    int income;         // money per second
    bool shelved;       // the guide step "OnShelvesBtn" is finished
    bool adPlaying;
    bool opens;            // the offline panel is offered
    std::int64_t offered;  // the offline duration the check keeps
    bool storedAnew;       // "GatherImdex" holds the check's time afterwards
};

TEST_F(GameControllerTest, FocusGainChecksTheTimeAway) {
    // The rows show how far the check gets. An unfinished guide step stops it before anything is
    // kept, so the duration stays 0. A playing advertisement stops it after the raw 7200 is kept,
    // before the cap and the store. All other rows store the new time, and the panel opens only
    // from 30 s away and with an income above 1.
    const OfflineCase cases[] = {
        {"away 29 s", 29, 2, true, false, false, 29, true},
        {"away 30 s", 30, 2, true, false, true, 30, true},
        {"away 2 h is capped at 30 min", 7200, 2, true, false, true, 1800, true},
        {"income exactly 1", 7200, 1, true, false, false, 1800, true},
        {"income 3", 600, 3, true, false, true, 600, true},
        {"clock set back", -100, 2, true, false, false, -100, true},
        {"guide not past the shelves", 7200, 2, false, false, false, 0, false},
        {"advertisement playing", 7200, 2, true, true, false, 7200, false},
    };
    // One panel serves all rows; without a current panel no row could open the offer.
    ShowAPanel();
    for (const OfflineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The gift camera steps back only when the offline panel opens over a cutting game.
        controller->state = State::cutting;
        // Puts the depth back to 0, so that the -2 of an earlier row cannot pass for this row's
        // result.
        controller->SetGiftCameraReturn();
        // Cleared so that a row whose check stops early reads 0 and not the duration of the row
        // before.
        GameDataUtils::timeD_value = 0;
        GameDataUtils::earnMoneyBySecond = c.income;
        SetGuideStep("OnShelvesBtn", c.shelved);
        supervisor->SetADSPlaying(c.adPlaying);
        // Kept as text, because a row that stores nothing must leave exactly this string behind.
        const std::string stored = std::to_string(now - c.away);
        ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", stored));

        InputInjector::ApplicationFocus(true);
        world.RunFrame();

        EXPECT_EQ(controller->giftCamera->depth(), c.opens ? -2.0f : 0.0f);
        EXPECT_EQ(GameDataUtils::timeD_value, c.offered);
        EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), c.storedAnew ? std::to_string(now) : stored);
        // Moves the clock so that every row expects a different stored time. The time away is
        // unaffected, as each row derives its leave time from `now`.
        now += 1000;
    }
}

TEST_F(GameControllerTest, WithoutACurrentPanelNothingIsOfferedButTheTimeIsStored) {
    SetGuideStep("OnShelvesBtn", true);
    GameDataUtils::earnMoneyBySecond = 5;
    controller->state = State::cutting;
    ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", std::to_string(now - 7200)));
    controller->CheckOffline();
    // Still the 1 from the scene file: the camera was neither moved back nor returned.
    EXPECT_EQ(controller->giftCamera->depth(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), std::to_string(now));
}

TEST_F(GameControllerTest, ABadStoredTimeIsLoggedAndLeftForTheNextPause) {
    SetGuideStep("OnShelvesBtn", true);
    // The text starts with valid digits, so a parser that stopped at the first bad character would
    // accept it as 17000. The whole text has to be a number.
    ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", "17000x"));
    engine::LogCapture log;
    controller->CheckOffline();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "17000x"));
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), "17000x");
    // Pausing writes the current time without reading the old value, and this is how the
    // unreadable text gets replaced.
    InputInjector::ApplicationPause(true);
    world.RunFrame();
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), std::to_string(now));
}

// Here the stored time itself is not above zero, unlike the row with the clock set back, where a
// valid stored time merely lies in the future and is replaced.
TEST_F(GameControllerTest, NoStoredTimeOrNoneAboveZeroStoresNothing) {
    SetGuideStep("OnShelvesBtn", true);
    for (const char* stored : {"", "0", "-5"}) {
        SCOPED_TRACE(stored);
        ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", stored));
        controller->CheckOffline();
        EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), stored);
    }
}

TEST_F(GameControllerTest, PauseStoresTheLeaveTimeAndSavesEvenBeforeTheShelves) {
    SetGuideStep("OnShelvesBtn", false);
    InputInjector::ApplicationPause(true);
    world.RunFrame();
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), std::to_string(now));
    EXPECT_FALSE(PlayerPrefs::HasKey("UserData")) << "the progress is saved once the first gift is shelved";

    SetGuideStep("OnShelvesBtn", true);
    // A different time, so the second pause has to write again for the comparison to hold.
    now += 50;
    InputInjector::ApplicationPause(true);
    world.RunFrame();
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), std::to_string(now));
    EXPECT_TRUE(PlayerPrefs::HasKey("UserData"));
}

TEST_F(GameControllerTest, ResumingAndLosingFocusStoreNothing) {
    // With the guide step finished and a valid stored time, an offline check started by mistake
    // would replace "123", so the unchanged text proves that neither event led to one.
    SetGuideStep("OnShelvesBtn", true);
    ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", "123"));
    InputInjector::ApplicationPause(false);
    InputInjector::ApplicationFocus(false);
    world.RunFrames(2);
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), "123");
}

TEST_F(GameControllerTest, QuitStoresTheLeaveTimeAndSaves) {
    SetGuideStep("OnShelvesBtn", true);
    InputInjector::ApplicationQuit();
    world.RunFrame();
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), std::to_string(now));
    EXPECT_TRUE(PlayerPrefs::HasKey("UserData"));
}

TEST_F(MainHudTest, ARefusedSaveKeepsThePreviousOneAndTellsThePlayer) {
    SetGuideStep("OnShelvesBtn", true);
    ASSERT_TRUE(PlayerPrefs::SetString("GatherImdex", "123"));
    // The notice's wording comes from the language table under this key; the test fills in the
    // entry so that it can recognise the text.
    GameDataUtils::_languageInfor.UnitStr[std::string(GameController::kSaveFailedNoticeKey)] =
        "Progress could not be saved";
    auto* hud = dynamic_cast<gametest::StandInMainHud*>(controller->MainHud());
    ASSERT_NE(hud, nullptr);
    // Another connection holding the write lock makes every write of the game's store fail.
    const auto other = engine::PreferenceStore::Open(PlayerPrefs::Current()->File());
    ASSERT_NE(other, nullptr);
    // Without a wait for the lock the refused write fails at once and does not hold up the test.
    PlayerPrefs::Current()->SetBusyTimeout(std::chrono::milliseconds(0));
    {
        // The transaction lives until the end of this block, so the save inside it is refused and
        // the one after it goes through.
        engine::PreferenceStore::Transaction holdsTheLock(*other);
        ASSERT_TRUE(other->SetString("another", "writer"));
        EXPECT_FALSE(controller->SaveProgress());
        EXPECT_TRUE(controller->lastSaveFailed());
        EXPECT_EQ(hud->notices, std::vector<std::string>{"Progress could not be saved"});
    }
    // A save covers the leave time and the progress together: after a refusal the old time is
    // still there and no progress has been written.
    EXPECT_EQ(PlayerPrefs::GetString("GatherImdex"), "123");
    EXPECT_FALSE(PlayerPrefs::HasKey("UserData"));

    EXPECT_TRUE(controller->SaveProgress());
    EXPECT_FALSE(controller->lastSaveFailed());
    // The count stays at 1, so a successful save adds no notice.
    EXPECT_EQ(hud->notices.size(), 1u);
}

TEST_F(GameControllerTest, NowTimeIndexIsWholeSecondsSince1970) {
    // 999 ms past the second: the fraction has to be cut off, as rounding would give a result one
    // higher.
    GameController::UseClock([] { return Zentrik::LocalDateTime(std::chrono::milliseconds(1'700'000'000'999)); });
    EXPECT_EQ(GameController::NowTimeIndex(), 1'700'000'000);
}

// ---------------------------------------------------------------- interstitial advertisement

class InterstitialTest : public GameControllerTest {
protected:
    // Finishes the guide step that the request depends on, so that the tests below are left with
    // readiness and the countdown.
    InterstitialTest() { SetGuideStep("UpgradeBtn", true); }
    // The SDK reports an interstitial ready again and the last one closed.
    void AdReadyAgain() {
        // Both flags must pass, so a request refused after this call can only be due to the
        // countdown.
        supervisor->SetHasScreenADS(true);
        supervisor->SetADSPlaying(false);
    }
};

TEST_F(InterstitialTest, AtMostOneIn59Seconds) {
    AdReadyAgain();
    controller->StartScreenADS();
    ASSERT_EQ(backend->AdRequests().size(), 1u);
    EXPECT_EQ(backend->AdRequests()[0].adType, 1);
    EXPECT_EQ(backend->AdRequests()[0].adPlace, 0);
    EXPECT_EQ(controller->countDown, 59) << "the first second counts at once";

    RunSeconds(30);
    AdReadyAgain();
    controller->StartScreenADS();
    EXPECT_EQ(backend->AdRequests().size(), 1u);

    RunSeconds(28);
    // The flags set above still hold, because the refused request started no advertisement. After
    // 58 s the countdown has not reached 0 yet.
    controller->StartScreenADS();
    EXPECT_EQ(backend->AdRequests().size(), 1u) << "58 s after the first";

    // One frame more than a second, so that the last step of the countdown has certainly run.
    world.RunFrames(kFramesPerSecond + 1);
    EXPECT_EQ(controller->countDown, 0);
    controller->StartScreenADS();
    EXPECT_EQ(backend->AdRequests().size(), 2u);
    EXPECT_EQ(backend->DesignEvents(), (std::vector<std::string>{"InterADS_appear:1", "InterADS_appear:1"}));
}

TEST_F(InterstitialTest, TheCountdownStopsAtZero) {
    AdReadyAgain();
    controller->StartScreenADS();
    engine::LogCapture log;
    // Runs past the 59 s that were left. A job that went on ticking would push the count below 0
    // or log its end again.
    RunSeconds(62);
    EXPECT_EQ(controller->countDown, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "countDown is finish"), 1u);
    EXPECT_FALSE(controller->mLogicScheduler.IsScheduled("StartCountDown"));
}

struct InterstitialGate {
    const char* name;
    bool ready;
    bool playing;
    bool upgraded;
};

TEST_F(InterstitialTest, RequestsNothingUnlessReadyIdleAndPastTheUpgradeStep) {
    // Each row breaks exactly one of the three conditions, so every condition is shown to block
    // the request by itself.
    const InterstitialGate gates[] = {
        {"none ready", false, false, true},
        {"one playing", true, true, true},
        {"guide before the upgrade", true, false, false},
    };
    for (const InterstitialGate& gate : gates) {
        SCOPED_TRACE(gate.name);
        supervisor->SetHasScreenADS(gate.ready);
        supervisor->SetADSPlaying(gate.playing);
        SetGuideStep("UpgradeBtn", gate.upgraded);
        controller->StartScreenADS();
        EXPECT_TRUE(backend->AdRequests().empty());
        // A refused request must not start the countdown, or it would delay the next real one.
        EXPECT_EQ(controller->countDown, 0);
    }
}

// ---------------------------------------------------------------- sound

TEST_F(GameControllerTest, ASecondSoundWithinTheGapIsDropped) {
    const engine::AudioSource& source = *controller->m_AudioSource;
    controller->SoundPlay("Button");
    // Comes in the same frame as the first sound, and is dropped for good: "success" is heard
    // later only because it is asked for again.
    controller->SoundPlay("success");
    ASSERT_NE(source.clip(), nullptr);
    EXPECT_EQ(source.clip()->name(), "Button");
    // `isPlay` means that a sound may start, not that one is playing; it is false during the gap.
    EXPECT_FALSE(controller->isPlay);

    world.RunFrames(3);
    EXPECT_TRUE(controller->isPlay);
    controller->SoundPlay("success");
    EXPECT_EQ(source.clip()->name(), "success");
}

TEST_F(GameControllerTest, AnUnknownSoundBlocksNothing) {
    controller->SoundPlay("Nope");
    // The gap begins only when a clip was found, so "Button" can play in the same frame.
    EXPECT_TRUE(controller->isPlay);
    controller->SoundPlay("Button");
    EXPECT_EQ(controller->m_AudioSource->clip()->name(), "Button");
}

// ---------------------------------------------------------------- camera and layout animations

TEST_F(GameControllerTest, CuttingPanelIsMadeOnceUnderTheCanvas) {
    controller->OpenUICuttingPanel();
    controller->OpenUICuttingPanel();
    PanelManager* manager = PanelManager::instance();
    ASSERT_NE(manager, nullptr);
    engine::Transform* uiRoot = manager->UITransform();
    ASSERT_NE(uiRoot, nullptr);
    ASSERT_EQ(uiRoot->childCount(), 1);
    const engine::GameObject& panel = uiRoot->GetChild(0)->gameObject();
    EXPECT_EQ(panel.name(), "UICuttingPanel");
    EXPECT_TRUE(panel.activeSelf());
    // Without a main HUD the cutting panel's animation is the only entry, which is why tests of
    // this fixture may take `panelAni[0]` for it.
    ASSERT_EQ(controller->panelAni.size(), 1u);
    EXPECT_EQ(controller->panelAni[0].get(), panel.GetComponent<Animation>());
    ASSERT_NE(controller->uICutting, nullptr);
    EXPECT_EQ(controller->uICutting, panel.GetComponent<gametest::StandInCuttingHud>());
}

TEST_F(GameControllerTest, CameraMoveForwardPlaysAllAndBackReversesAllButTheCamera) {
    controller->OpenUICuttingPanel();
    Animation& display = Player("ShowToEarnMoney");
    Animation& camera = Player("allCamera");
    Animation& panel = *controller->panelAni[0];

    controller->CameraMoveAni(true);
    for (Animation* player : {&display, &camera, &panel}) {
        EXPECT_TRUE(player->isPlaying());
        EXPECT_EQ(player->GetState()->speed(), 1.0f);
        EXPECT_EQ(player->GetState()->time(), 0.0f);
    }
    // Longer than the longest of the three clips, the camera's 2 s, so all of them have ended
    // before the way back starts.
    RunSeconds(3);

    controller->CameraMoveAni(false);
    EXPECT_EQ(display.GetState()->speed(), -1.0f);
    // Playing in reverse starts at the clip's end: time 1.0 for the display and 0.5 for the panel,
    // both with speed -1.
    EXPECT_EQ(display.GetState()->time(), kDisplayMoveSeconds);
    EXPECT_EQ(panel.GetState()->speed(), -1.0f);
    EXPECT_EQ(panel.GetState()->time(), kCuttingPanelSeconds);
    EXPECT_EQ(camera.GetState()->speed(), 1.0f) << "the camera move is not reversed";
    // The length belongs to CameraMove, not to the 4 s of cameraRound, which sits on the same
    // player.
    EXPECT_EQ(controller->GetCameraAnimationLength(), kCameraMoveSeconds);
}

// The two directions differ. Forward, the callback runs within the call itself. Backward, it waits
// for the 1 s clip: nothing after 30 frames, and one call by frame 63, when the clip is back at
// time 0.
TEST_F(GameControllerTest, ForwardCallbackRunsAtOnceBackwardOnceTheClipHasPlayed) {
    Animation& display = Player("ShowToEarnMoney");
    int forward = 0;
    controller->PlayForwardAnimation(&display, [&] { ++forward; });
    EXPECT_EQ(forward, 1);

    int backward = 0;
    controller->PlayBackwardAnimation(&display, [&] { ++backward; });
    RunSeconds(kDisplayMoveSeconds / 2);
    EXPECT_EQ(backward, 0);
    RunSeconds(kDisplayMoveSeconds / 2 + 0.05f);
    EXPECT_EQ(backward, 1);
    EXPECT_EQ(display.GetState()->time(), 0.0f);

    int missing = 0;
    controller->PlayBackwardAnimation(nullptr, [&] { ++missing; });
    EXPECT_EQ(missing, 1) << "without a player the callback runs at once";
}

TEST_F(GameControllerTest, CuttingLayoutWithoutAnimation) {
    controller->OpenUICuttingPanel();
    // Jumps straight to the cutting layout: the players are set to their last frame with speed 0,
    // so the ten frames that follow must not move them.
    controller->PlayBackwardCameraAnimation();
    world.RunFrames(10);

    EXPECT_EQ(controller->state, State::cutting);
    const Vector3 cameraAt = controller->giftCamera->transform().position();
    // The camera starts at {1, 2, 3} in the scene file, so these coordinates can only have been
    // set by the call.
    EXPECT_NEAR(cameraAt.x, -21.2f, 1e-4f);
    EXPECT_NEAR(cameraAt.y, 5.65f, 1e-4f);
    EXPECT_NEAR(cameraAt.z, -16.0f, 1e-4f);
    for (Animation* player : {&Player("ShowToEarnMoney"), controller->panelAni[0].get()}) {
        EXPECT_EQ(player->GetState()->time(), player->GetState()->length()) << "held at the last frame";
        EXPECT_EQ(player->GetState()->speed(), 0.0f);
    }
}

TEST_F(GameControllerTest, GiftCameraReturnsToDepthZero) {
    controller->giftCamera->SetDepth(-2.0f);
    controller->SetGiftCameraReturn();
    EXPECT_EQ(controller->giftCamera->depth(), 0.0f);
}

TEST_F(GameControllerTest, CameraRoundPlaysItsOwnClip) {
    controller->StartCameraRound();
    EXPECT_TRUE(Player("allCamera").IsPlaying("cameraRound"));
}

// ---------------------------------------------------------------- screen points

TEST_F(GameControllerTest, DoMoveTweensTheNodeToTheScreenPointAroundTheCentre) {
    // An odd screen: DoMove takes exact halves, GetScreenPoint whole ones.
    engine::Screen::SetSize(1081, 1921);
    engine::GameObject& node = world.CreateGameObject("trail");
    // The start has a z of 7, so that the flat move is visible as z going to 0.
    node.transform().SetLocalPosition({100, 200, 7});
    int arrived = 0;
    const Vector3 ahead{0, 0, 10};  // straight ahead of the main camera: the centre of the screen
    controller->DoMove(node.transform(), ahead, 0.5f, [&] { ++arrived; });

    world.RunFrames(2);
    EXPECT_EQ(node.transform().localPosition().z, 0.0f) << "a 2D move";
    // 36 frames on top of the 2 before outlast the 0.5 s tween, which takes 30.
    RunSeconds(0.6f);
    const Vector3 at = node.transform().localPosition();
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
    EXPECT_NEAR(at.y, 0.0f, 1e-3f);
    EXPECT_EQ(arrived, 1);

    const engine::Vector2 point = GameController::GetScreenPoint(ahead);
    // The centre of this screen is at 540.5, 960.5. DoMove subtracts exactly that and arrives at
    // 0, while GetScreenPoint subtracts 540 and 960 and leaves 0.5 on both axes.
    EXPECT_NEAR(point.x, 0.5f, 1e-3f);
    EXPECT_NEAR(point.y, 0.5f, 1e-3f);
}

// ---------------------------------------------------------------- number helpers

TEST(GameControllerNumbers, NumToHMSForms) {
    // 90061 is one day, one hour, one minute and one second. The integer form drops the day, while
    // the floating-point forms count it as 24 more hours. Their hours are not limited to two
    // digits, as 360000 s gives 100.
    EXPECT_EQ(GameController::NumToHMS(std::int32_t{90061}), "01:01:01") << "whole days are dropped";
    EXPECT_EQ(GameController::NumToHMS(90061.0f), "25:01:01");
    EXPECT_EQ(GameController::NumToHMS(90061.0), "25:01:01");
    EXPECT_EQ(GameController::NumToHMS(std::int32_t{59}), "00:00:59");
    EXPECT_EQ(GameController::NumToHMS(360000.0), "100:00:00");
}

TEST(GameControllerNumbers, NumToHMSNotZeroKeepsOnlyPartsAboveZero) {
    const struct {
        std::int64_t time;
        const char* text;
    } cases[] = {{3661, "01:01:01"}, {60, "01:"}, {5, "05"}, {0, ""}, {3605, "01:05"}, {90061, "01:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(GameController::NumToHMS_NotZore(c.time), c.text) << c.time;
}

TEST(GameControllerNumbers, NetTimeIndexCountsToMidnight) {
    std::tm fields{};
    // `tm_year` counts from 1900 and `tm_mon` from 0, so this is 3 May 2024. From 22:30:15 to
    // midnight are 1 h 29 min 45 s, which is 3600 + 1740 + 45 = 5385 s.
    fields.tm_year = 124;
    fields.tm_mon = 4;
    fields.tm_mday = 3;
    fields.tm_hour = 22;
    fields.tm_min = 30;
    fields.tm_sec = 15;
    EXPECT_EQ(GameController::NetTimeIndex(Zentrik::TimeHelper::FromLocalCalendar(fields)), 5385);
}

TEST_F(GameControllerTest, CountingAnimationEndsOnTheMoneyText) {
    // Each unit stands for three more digits, so 10^15 reaches the fifth entry, "aa".
    GameDataUtils::companyUnitLst = {"K", "M", "B", "T", "aa"};
    engine::ui::Text& label = world.CreateGameObject("label").AddComponent<engine::ui::Text>();
    const struct {
        BigInteger from;
        BigInteger to;
        const char* shown;
    } cases[] = {
        {0, 1500, "$1.5K"},                             // "1.50K"
        {1000, 2'345'678, "$2.3M"},                     // "2.34M" from "1K"
        {0, BigInteger("1000000000000000"), "$1.0aa"},  // a two-letter unit
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Starting from zero goes through the shorter overload, so the table covers both forms.
        if (c.from == 0) {
            controller->GatherNumAnimation(c.to, label);
        } else {
            controller->GatherNumAnimation(c.from, c.to, label);
        }
        RunSeconds(1.0f);
        EXPECT_EQ(label.text(), c.shown);
    }
}

TEST_F(GameControllerTest, CountingFromAMoneyTextStartsAtItsNumber) {
    GameDataUtils::companyUnitLst = {"K", "M"};
    engine::ui::Text& label = world.CreateGameObject("label").AddComponent<engine::ui::Text>();
    // 5000 reads as "5K" and 9000 as "9K", so the count runs from 5 to 9 and the unit is added to
    // the text separately.
    controller->GatherNumAnimation(5000, 9000, label);
    EXPECT_EQ(controller->reslutA, 5.0f);
    EXPECT_EQ(controller->reslutB, 9.0f);
    EXPECT_EQ(controller->endUnit, "K");
    // Both overloads must return before touching the results when the target is 0, so the 9 of the
    // earlier count is still there.
    controller->GatherNumAnimation(0, 0, label);
    controller->GatherNumAnimation(0, label);
    EXPECT_EQ(controller->reslutB, 9.0f) << "nothing to count";
}

TEST_F(GameControllerTest, GuideStepsAreFinishedOnlyWhenMarkedSo) {
    SetGuideStep("Slider1", true);
    SetGuideStep("UpgradeBtn", false);
    EXPECT_TRUE(GameController::GuideIsFinish("Slider1"));
    EXPECT_FALSE(GameController::GuideIsFinish("UpgradeBtn"));
    // A step that is not in the table counts as unfinished.
    EXPECT_FALSE(GameController::GuideIsFinish("NoSuchStep"));
}

}  // namespace
