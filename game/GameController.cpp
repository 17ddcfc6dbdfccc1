/*
 * Runs the top level of the game: on waking it finds the scene's cameras, sounds and booth manager
 * and opens the first panels, then drives one scheduler from Update. That scheduler carries the
 * delayed steps, such as the sound gap, the advertisement countdown and the callback of a backward
 * animation. Many scene objects and panels are held by weak references and fetched at each use, so
 * a destroyed one reads as null and its step is skipped. Leaving the game stores the time and the
 * progress; coming back compares the stored time with the clock to offer offline earnings.
 */
#include "game/GameController.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <system_error>
#include <utility>

#include "data/AwardGiftJsonData.h"
#include "data/Economy.h"
#include "data/GameDataUtils.h"
#include "data/GuideStep.h"
#include "data/RemoteControlSettings.h"
#include "engine/Animation.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/FloatChars.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TransformTweens.h"
#include "engine/ui/Text.h"
#include "framework/services/MSoundManager.h"
#include "framework/services/OrvaneEventMonitor.h"
#include "framework/services/WebRequestMonitor.h"
#include "framework/ui/BaseView.h"
#include "framework/ui/GamePanels.h"
#include "framework/ui/HCTweenScale.h"
#include "framework/ui/PanelManager.h"
#include "framework/ui/WindowSwitch.h"
#include "game/Config.h"
#include "game/ICuttingHud.h"
#include "game/IDialogBack.h"
#include "game/IGiftDetail.h"
#include "game/IGiftReveal.h"
#include "game/IMainHud.h"
#include "game/INewPlayerGuide.h"
#include "game/IOfflineEarnings.h"
#include "game/ISaleConfirmation.h"
#include "game/MapRoot.h"
#include "game/PlaneManager.h"
#include "game/SpliteGameController.h"
#include "sdk/SDKSupervisorDemo.h"

namespace {

using Zentrik::SDKManager::SDKSupervisorDemo;
using Zentrik::UIBase::BaseView;
using Zentrik::UIBase::OpenPanelType;
using Zentrik::UIBase::PanelManager;
using Zentrik::UIBase::WindowSwitch;

// The scene is searched by these names, so a renamed object must be renamed here too. A failed
// search is logged and the game runs on without that object.
constexpr std::string_view kDisplayAreaName = "ShowToEarnMoney";
constexpr std::string_view kCameraRigName = "allCamera";
constexpr std::string_view kGiftCameraName = "giftCamera";
constexpr std::string_view kPreLoadPoolName = "UICanvasPerLoadPool";
constexpr std::string_view kSoundFolder = "sound";
constexpr std::string_view kCameraRoundClip = "cameraRound";
constexpr std::string_view kInterstitialAppearEvent = "InterADS_appear:1";
constexpr float kCountingSeconds = 0.8f;
// The cutting game is given half the camera move's length; its gift shows a while after that.
constexpr float kCuttingStartShareOfCameraMove = 0.5f;
// Frames, not time, are counted: CountFrameSeconds adds one each 60 frames, which is a second only
// at 60 frames a second. At 30 frames a second it takes two.
constexpr int kFramesPerCountedSecond = 60;

[[nodiscard]] std::string TwoDigits(long long value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// Where the last `count` characters of UTF-8 text begin; 0 when it has fewer.
[[nodiscard]] std::size_t StartOfLastCharacters(const std::string& text, int count) {
    // Walks back from the end, and for each character also over its continuation bytes (10xxxxxx),
    // so a unit of several bytes is not cut in half. In "1.5K" the last character begins at 3 and
    // the last two at 2.
    std::size_t at = text.size();
    for (int i = 0; i < count; ++i) {
        if (at == 0) return 0;
        --at;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
    }
    return at;
}

[[nodiscard]] std::optional<float> ReadFloat(std::string_view text) {
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = engine::FloatFromChars(text.data(), text.data() + text.size(), value);
    // The whole text has to be a number. "1.5" is accepted, while "1.5a" stops at the "a" and
    // gives nothing, which is how SplitMoneyText notices a unit of two characters.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The number and the unit word of a money text: "1.5K" gives 1.5 and "K".
struct CountingValue {
    float value = 0.0f;
    std::string unit;
};

[[nodiscard]] CountingValue SplitMoneyText(const std::string& text) {
    // A unit of one character is tried first. For "1.5aa" the rest would be "1.5a", which is no
    // number, so two characters are split off instead: 1.5 and "aa".
    const std::size_t lastOne = StartOfLastCharacters(text, 1);
    if (const auto value = ReadFloat(std::string_view(text).substr(0, lastOne))) {
        return {*value, text.substr(lastOne)};
    }
    // A text too short to hold a number before its last two characters counts from 0.
    const std::size_t lastTwo = StartOfLastCharacters(text, 2);
    return {ReadFloat(std::string_view(text).substr(0, lastTwo)).value_or(0.0f), text.substr(lastTwo)};
}

// One decimal, halves rounded away from zero ("0.0").
[[nodiscard]] std::string OneDecimal(float value) {
    // Rounded before printing because the print alone may round an exact half to the even digit:
    // 0.25 could come out as "0.2", while round(2.5) / 10 gives "0.3".
    const double rounded = std::round(static_cast<double>(value) * 10.0) / 10.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f", rounded);
    return buffer;
}

[[nodiscard]] std::string HoursMinutesSeconds(long long hours, long long minutes, long long seconds) {
    return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

// Every hour counted; seconds kept to the millisecond first, as a time span does.
[[nodiscard]] std::string TotalHoursMinutesSeconds(double time) {
    // Rounding to milliseconds comes before cutting to seconds: 59.9996 becomes 60000 ms and shows
    // "00:01:00", while 59.9994 becomes 59999 ms and shows "00:00:59". The hours do not wrap at a
    // day, so 90061 seconds show "25:01:01".
    const long long wholeSeconds = std::llround(time * 1000.0) / 1000;
    return HoursMinutesSeconds(wholeSeconds / 3600, wholeSeconds / 60 % 60, wholeSeconds % 60);
}

// A clock given to UseClock takes precedence; an empty one falls back to the current time of
// TimeHelper.
[[nodiscard]] Zentrik::LocalDateTime Now(const GameController::Clock& clock) {
    return clock ? clock() : Zentrik::TimeHelper::GetCurrentTime();
}

// Null while there is no supervisor, so each caller checks it before use.
[[nodiscard]] SDKSupervisorDemo* Supervisor() { return SDKSupervisorDemo::_ins; }

}  // namespace

GameController::GameController() : mLogicScheduler(this) {}

// Only the map root's name is carried over from the other controller. The scheduler must be the
// copy's own, since it is tied to its owner, and the scene references are found again in Awake.
GameController::GameController(const GameController& other)
    : ComponentT(other), ILogicFrameSource(other), mLogicScheduler(this), m_MapRootName(other.m_MapRootName) {}

GameController::~GameController() = default;

// ---------------------------------------------------------------- creation and frames

void GameController::Awake() {
    // The newest controller takes the static pointer. If an older one is destroyed later,
    // OnDestroy sees that the pointer is not its own and leaves it.
    _instance = this;
    FindSceneReferences();
    LoadSoundClips();
    Zentrik::SoundManager::MSoundManager::AddAllSoundDemoAudioData();
    // The sound manager keeps working with this controller's scheduler, so OnDestroy has to reset
    // the manager before the scheduler is gone.
    Zentrik::SoundManager::MSoundManager::UseScheduler(&mLogicScheduler);
    // The music switch of the settings is kept across runs.
    Zentrik::SoundManager::MSoundManager::ApplySavedVolumes();
    // The window back end runs without vertical sync; one finger is tracked.
    engine::Time::SetTargetFrameRate(Zentrik::TimeHelper::GameIndex);
    engine::Input::SetMultiTouchEnabled(false);
    // Runs after the scene search, because making the panels ready relies on the references and
    // opens panels whose animations join the camera move.
    InitGameCtrl();
}

void GameController::FindSceneReferences() {
    engine::GameObject* displayArea = engine::GameObject::Find(kDisplayAreaName);
    if (engine::Animation* animation =
            displayArea != nullptr ? displayArea->GetComponent<engine::Animation>() : nullptr) {
        _3DObjMoveAni = animation->WeakAs<engine::Animation>();
    } else {
        engine::Log::Error("GameController: the scene has no \"" + std::string(kDisplayAreaName) +
                           "\" with an animation player");
    }

    if (auto* source = GetComponent<engine::AudioSource>()) {
        m_AudioSource = source->WeakAs<engine::AudioSource>();
    } else {
        engine::Log::Error("GameController: no audio source on \"" + name() + "\"; sound effects stay silent");
    }
    // Optional: without this component no address is set and nothing is logged.
    _webRequestMonitor = GetComponent<WebRequestMonitor>();
    if (_webRequestMonitor != nullptr) {
        _webRequestMonitor->HttpAddressGoogle = RemoteControlSettings::Load().networkTimeAddress;
    }

    engine::GameObject* cameraRig = engine::GameObject::Find(kCameraRigName);
    if (engine::Animation* animation = cameraRig != nullptr ? cameraRig->GetComponent<engine::Animation>() : nullptr) {
        cameraAni = animation->WeakAs<engine::Animation>();
    } else {
        engine::Log::Error("GameController: the scene has no \"" + std::string(kCameraRigName) +
                           "\" with an animation player");
    }
    engine::Transform* giftCameraNode = cameraRig != nullptr ? cameraRig->transform().Find(kGiftCameraName) : nullptr;
    if (auto* camera =
            giftCameraNode != nullptr ? giftCameraNode->gameObject().GetComponent<engine::Camera>() : nullptr) {
        giftCamera = camera->WeakAs<engine::Camera>();
        // The resting place of the gift camera is noted in local coordinates, relative to the
        // camera rig, before anything here moves the camera.
        giftOrigionPos = giftCameraNode->localPosition();
        giftOrigionPosEuler = giftCameraNode->localEulerAngles();
    } else {
        engine::Log::Error("GameController: \"" + std::string(kCameraRigName) + "\" has no child \"" +
                           std::string(kGiftCameraName) + "\" with a camera");
    }
    _planeM = GetComponent<PlaneManager>();
    if (_planeM == nullptr) engine::Log::Error("GameController: no booth manager on \"" + name() + "\"");
}

void GameController::LoadSoundClips() {
    for (auto& clip : engine::AudioClip::LoadAll(kSoundFolder)) {
        // The name is copied first because the clip itself is moved into the map in the next step,
        // and the error message still needs the name.
        const std::string clipName = clip->name();
        if (!allScoundCLip.emplace(clipName, std::move(clip)).second) {
            engine::Log::Error("GameController: two sound clips named \"" + clipName + "\" in \"" +
                               std::string(kSoundFolder) + "\"; the first is kept");
        }
    }
}

void GameController::InitGameCtrl() {
    // The panel manager has to be known first: opening the main HUD goes through m_Pm, and UiRoot
    // takes the canvas from it for the cutting HUD and the guide.
    if (PanelManager* manager = PanelManager::instance()) m_Pm = manager->WeakAs<PanelManager>();
    InitUIPerPool();
    _eventMonitor = std::make_unique<Zentrik::OrvaneEventMonitor>();
    if (!m_MapRootName.empty()) {
        engine::GameObject* mapObject = engine::GameObject::Find(m_MapRootName);
        if (MapRoot* map = mapObject != nullptr ? mapObject->GetComponent<MapRoot>() : nullptr) {
            m_MapRoot = map->WeakAs<MapRoot>();
        }
    }
    if (MapRoot* map = m_MapRoot.get()) {
        map->initMapRoot();
    } else {
        engine::Log::Error("GameController: m_MapRoot is not set (\"" + m_MapRootName + "\" has no MapRoot)");
    }
    OpenUIMainPanel();
    // Can only follow OpenUIMainPanel, which sets uiMain. If the HUD failed to open, the manager
    // is given null.
    if (PanelManager* manager = m_Pm.get()) manager->Set_UIMain(uiMain.get());
    MakeRoadPanelsReady();
}

void GameController::MakeRoadPanelsReady() {
    // Made now, from the templates the loading screen read, rather than on a gift's road:
    // a road creates nothing. The guide hides itself; the cutting HUD stands folded away at
    // the first frame of its show, as a return to the display leaves it, until a cut plays it in.
    OpenUICuttingPanel();
    if (engine::GameObject* cuttingHud = uICuttingObject.get()) {
        StopAnimationInFirstFrame(cuttingHud->GetComponent<engine::Animation>());
        // Shows the first frame at once; the call above sets the clip's time and speed, and the
        // pose is applied here rather than left to a later frame.
        if (auto* show = cuttingHud->GetComponent<engine::Animation>()) show->Sample();
    }
    (void)_newPlayerGuide();
}

void GameController::InitUIPerPool() {
    engine::Transform* poolRoot = transform().Find(kPreLoadPoolName);
    if (poolRoot == nullptr) {
        engine::Log::Error("GameController: no child \"" + std::string(kPreLoadPoolName) +
                           "\"; no panel is pre-loaded");
        return;
    }
    // Has to come before the views are gathered, so that the dialogs made here are in the pool as
    // well as those the scene already holds.
    PreloadDialogs(*poolRoot);
    WindowSwitch::ViewPool pool;
    for (BaseView* view : poolRoot->gameObject().GetComponentsInChildren<BaseView>(true)) {
        pool.emplace(view->gameObject().name(), view);  // the first view of a name wins
    }
    if (WindowSwitch* windows = WindowSwitch::instance()) windows->SetUIPerfabPool(pool);
}

void GameController::PreloadDialogs(engine::Transform& poolRoot) {
    for (const PanelAddress& dialog : kPreloadedDialogs) {
        if (poolRoot.Find(dialog.name) != nullptr) continue;  // the scene holds it ready-made
        const auto dialogTemplate = engine::Resources::Load<engine::Template>(dialog.path);
        if (dialogTemplate == nullptr) {
            engine::Log::Error("GameController: the dialog \"" + std::string(dialog.path) +
                               "\" is missing; it cannot be pre-loaded");
            continue;
        }
        engine::GameObject& panel = dialogTemplate->Instantiate(gameObject().world(), &poolRoot);
        // The pool is keyed by object name, so the copy gets the dialog's own name in place of the
        // one it received when instantiated. The search at the top of the loop relies on the same
        // name.
        panel.SetName(std::string(dialog.name));
    }
}

void GameController::Start() {
    // Does nothing for a player who has finished this step. For a new player CheckOffline then
    // stops early, since its own guide step is not finished either.
    OpenUINewPlayerGuide(GuideStep::Slider1);
    CheckOffline();
    StartCoroutine(CountFrameSeconds());
}

void GameController::Update() {
    // Advances the scheduled callbacks by one frame. The index is raised only afterwards, so each
    // frame passes its own number, and without this call no delayed step of the controller would
    // run.
    mLogicScheduler.OnLoginLoop(mLogicLoopIndex);
    ++mLogicLoopIndex;
    if (developerKeys_ && engine::Input::GetKeyDown(engine::KeyCode::A)) {
        Economy::MultiplyMoney(kDeveloperMoneyFactor);
        if (IMainHud* hud = MainHud()) hud->SetGoldText();
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) CloseTopDialog();
    // The last subtraction can take the cool-down a little below 0, so readers should test for
    // "not above 0" rather than for exactly 0.
    if (Config::codeDownTime > 0.0f) Config::codeDownTime -= engine::Time::deltaTime();
}

engine::Routine GameController::CountFrameSeconds() {
    // Never ends by itself. Waiting for the end of the frame on each pass gives one test per
    // frame; without the wait the loop would hang the game.
    for (;;) {
        co_await engine::EndOfFrame{};
        if (engine::Time::frameCount() % kFramesPerCountedSecond == 0) ++currentTime;
    }
}

void GameController::OnDestroy() {
    // A controller that has been replaced must not clear the pointer or reset the sound manager,
    // because both now belong to its successor.
    if (_instance != this) return;
    _instance = nullptr;
    Zentrik::SoundManager::MSoundManager::Reset();
}

void GameController::OnApplicationFocus(bool hasFocus) {
    // Gaining focus is taken as coming back. The check may run often: it stores the current time
    // when it completes, so the next one measures only the time since then.
    if (hasFocus) CheckOffline();
}

void GameController::OnApplicationPause(bool paused) {
    if (paused) SaveProgress();
}

void GameController::OnApplicationQuit() { SaveProgress(); }

bool GameController::SaveProgress() {
    // A gift put on a full display replaces the cheapest one 1.1 s later: the save holds the new one.
    if (_planeM != nullptr) _planeM->CompletePendingReplacements();
    // Both saves are tried before the results are combined, so a failed time does not keep the
    // progress from being written. With no supervisor there is no progress to save, and that part
    // counts as done.
    const bool timeSaved = SaveGatherTime();
    SDKSupervisorDemo* supervisor = Supervisor();
    const bool progressSaved = supervisor == nullptr || supervisor->_dBManager.SaveData();
    lastSaveFailed_ = !timeSaved || !progressSaved;
    if (!lastSaveFailed_) return true;
    engine::Log::Error("GameController: the progress could not be saved; the previous save is kept");
    if (IMainHud* hud = MainHud())
        hud->ShowNotice(GameDataUtils::GetUnitLanguageStr(std::string(kSaveFailedNoticeKey)));
    return false;
}

// ---------------------------------------------------------------- panels

bool GameController::CloseTopDialog() {
    const WindowSwitch* windows = WindowSwitch::instance();
    // The result tells whether the dialog itself reacted to going back; with no panel open it is
    // false.
    const WindowSwitch::PanelInfo* current = windows != nullptr ? windows->CurPanel() : nullptr;
    // The main HUD is never closed; a panel without a back action stays.
    auto* dialog = current != nullptr ? dynamic_cast<IDialogBack*>(current->t.get()) : nullptr;
    return dialog != nullptr && dialog->OnBack();
}

IMainHud* GameController::OpenUIMainPanel() {
    // Opening twice is harmless: while the HUD lives it is returned as it is, and its animation is
    // not added to panelAni a second time.
    if (IMainHud* open = MainHud()) return open;
    PanelManager* manager = m_Pm.get();
    BaseView* view = manager != nullptr
                         ? manager->OpenPanel<BaseView>(GamePanels::MainHud.name, GamePanels::MainHud.path,
                                                        OpenPanelType::Open_NotDisable, true, nullptr, false)
                         : nullptr;
    if (view == nullptr) return nullptr;
    auto* hud = dynamic_cast<IMainHud*>(view);
    if (hud == nullptr) {
        engine::Log::Error("GameController: \"" + std::string(GamePanels::MainHud.name) + "\" is no main HUD");
        return nullptr;
    }
    uiMain = view->WeakAs<BaseView>();
    // Panels in this list move together with the camera in CameraMoveAni. Entries are weak, so one
    // whose panel is gone plays nothing.
    if (auto* animation = view->GetComponent<engine::Animation>())
        panelAni.push_back(animation->WeakAs<engine::Animation>());
    return hud;
}

// Null both when the HUD has been destroyed and when it was never opened, because the cast of a
// null view is null.
IMainHud* GameController::MainHud() const { return dynamic_cast<IMainHud*>(uiMain.get()); }

void GameController::RefreshHudMoney() {
    // Called even when no HUD is open, because it also brings the stored income up to date and not
    // only the text.
    const std::string income = GameDataUtils::UpdateMoneyEarnBySecond();
    if (IMainHud* hud = MainHud()) {
        hud->SetGoldText();
        hud->SetGoldSpeed(income);
    }
}

BaseView* GameController::OpenUIGiftAlbumPanel() {
    PanelManager* manager = m_Pm.get();
    BaseView* view = manager != nullptr
                         ? manager->OpenPanel<BaseView>(GamePanels::GiftAlbum.name, GamePanels::GiftAlbum.path,
                                                        OpenPanelType::Open_NotDisable, true, nullptr, false)
                         : nullptr;
    if (view == nullptr) engine::Log::Error("GameController: the gift album cannot be opened");
    return view;
}

BaseView* GameController::OpenDialog(const PanelAddress& address, engine::WeakRef<BaseView>& stored) {
    PanelManager* manager = m_Pm.get();
    BaseView* view = manager != nullptr
                         ? manager->OpenPanel<BaseView>(address.name, address.path, OpenPanelType::Open_NotDisable,
                                                        true, nullptr, false)
                         : nullptr;
    if (view == nullptr) {
        engine::Log::Error("GameController: the panel \"" + std::string(address.name) + "\" cannot be opened");
    }
    // Cleared on failure, so that the stored reference does not go on naming a panel from an
    // earlier opening.
    stored = view != nullptr ? view->WeakAs<BaseView>() : engine::WeakRef<BaseView>();
    return view;
}

IOfflineEarnings* GameController::OpenUIOutLinePanel(std::int64_t offlineTime) {
    // The cast gives null both for a panel that did not open and for one whose view is of another
    // kind, so callers have to check the result. The stored reference is set in the second case
    // all the same.
    auto* offline = dynamic_cast<IOfflineEarnings*>(OpenDialog(GamePanels::OfflineEarnings, uIOutLine));
    if (offline != nullptr) offline->OnShow(offlineTime);
    return offline;
}

BaseView* GameController::OpenUISettingPanel() { return OpenDialog(GamePanels::Settings, uISetting); }

IGiftDetail* GameController::OpenUIMainShowGiftPanel() {
    auto* detail = dynamic_cast<IGiftDetail*>(OpenDialog(GamePanels::GiftDetail, uIMainShowGift));
    if (detail != nullptr) detail->AniPlay();
    return detail;
}

ISaleConfirmation* GameController::OpenUISureSellPanel() {
    auto* confirmation = dynamic_cast<ISaleConfirmation*>(OpenDialog(GamePanels::SaleConfirmation, uISureSell));
    if (confirmation != nullptr) confirmation->AniPlay();
    return confirmation;
}

IGiftReveal* GameController::OpenUIShowGift(const AwardGiftJsonData& data, engine::GameObject& gift) {
    // Only needed to satisfy OpenDialog; the reveal is remembered through its interface in
    // uIShowGift instead.
    engine::WeakRef<BaseView> opened;
    auto* reveal = dynamic_cast<IGiftReveal*>(OpenDialog(GamePanels::GiftReveal, opened));
    if (reveal == nullptr) {
        engine::Log::Error("GameController: the gift reveal panel cannot be opened; the gift \"" + data.name +
                           "\" waits");
        return nullptr;
    }
    uIShowGift = reveal;
    reveal->GetGiftInfo(data, gift);
    return reveal;
}

ICuttingHud* GameController::CuttingHud() {
    // Static access for code that holds no controller. It also creates the HUD when none is alive,
    // so null means no controller, no canvas, no template or no HUD component.
    GameController* controller = _instance;
    return controller != nullptr ? controller->OpenUICuttingPanel() : nullptr;
}

ICuttingHud* GameController::OpenUICuttingPanel() {
    // The HUD is made once and reused while its object lives. The plain interface pointer is valid
    // just as long, which is why the weak object reference is tested and not the pointer.
    if (uICuttingObject.alive()) return uICutting;
    engine::Transform* canvasRoot = UiRoot();
    if (canvasRoot == nullptr) {
        engine::Log::Error("GameController: no UI canvas to place the cutting HUD under");
        return nullptr;
    }
    const std::string_view panelPath = GamePanels::CuttingHud.path;
    const auto panelTemplate = engine::Resources::Load<engine::Template>(panelPath);
    if (panelTemplate == nullptr) {
        engine::Log::Error("GameController: the cutting HUD template \"" + std::string(panelPath) + "\" is missing");
        return nullptr;
    }
    engine::GameObject& panel = panelTemplate->Instantiate(gameObject().world(), canvasRoot);
    // A copy is named "<template>(Clone)"; the panel is looked up by the template's name.
    const std::string& copyName = panel.name();
    // Cuts at the first bracket: "Hud(Clone)" becomes "Hud". A name without a bracket stays whole,
    // because the search then gives the largest position and substr stops at the end.
    panel.SetName(copyName.substr(0, copyName.find('(')));
    panel.SetActive(true);
    if (auto* animation = panel.GetComponent<engine::Animation>())
        panelAni.push_back(animation->WeakAs<engine::Animation>());
    uICuttingObject = panel.Weak();
    uICutting = panel.GetComponent<ICuttingHud>();
    if (uICutting == nullptr) {
        engine::Log::Error("GameController: \"" + std::string(panelPath) + "\" has no cutting HUD");
    }
    return uICutting;
}

// ---------------------------------------------------------------- the new-player guide

engine::Transform* GameController::UiRoot() const {
    const PanelManager* manager = m_Pm.get();
    // The first child of the panel manager serves as the canvas, so the order of its children in
    // the scene matters.
    return manager != nullptr && manager->transform().childCount() > 0 ? manager->transform().GetChild(0) : nullptr;
}

INewPlayerGuide* GameController::_newPlayerGuide() {
    // The plain pointer counts only while the guide's object is alive. Otherwise it is cleared and
    // a new guide is made from the template.
    if (newPlayerGuide != nullptr && guideObject_.alive()) return newPlayerGuide;
    newPlayerGuide = nullptr;
    // Asked for every cut cube and every idle second: a guide that cannot be made is tried (and reported) once.
    if (guideUnavailable_) return nullptr;
    engine::Transform* root = UiRoot();
    const std::string_view guidePath = GamePanels::NewPlayerGuide.path;
    const auto guideTemplate = engine::Resources::Load<engine::Template>(guidePath);
    if (root == nullptr || guideTemplate == nullptr) {
        engine::Log::Error("GameController: the new-player guide \"" + std::string(guidePath) + "\" cannot be created" +
                           (root == nullptr ? " (no UI canvas)" : " (template missing)") +
                           "; the game goes without it");
        // Only a missing template is final. A missing canvas may still appear, so in that case a
        // later call tries again.
        guideUnavailable_ = guideTemplate == nullptr;
        return nullptr;
    }
    engine::GameObject& guide = guideTemplate->Instantiate(gameObject().world(), root);
    // Must start inactive: OpenUINewPlayerGuide takes an active guide as a step on show and would
    // drop each request.
    guide.SetActive(false);
    Set_newPlayerGuide(guide.GetComponent<INewPlayerGuide>());
    if (newPlayerGuide == nullptr) {
        engine::Log::Error("GameController: \"" + std::string(guidePath) +
                           "\" has no NewPlayerGuide; the game goes without the guide");
        engine::GameObject::Destroy(guide);
        guideUnavailable_ = true;
    }
    return newPlayerGuide;
}

void GameController::Set_newPlayerGuide(INewPlayerGuide* guide) {
    newPlayerGuide = guide;
    // The pointer and the weak reference are set together, since the getter needs both to tell a
    // living guide from a destroyed one.
    guideObject_ = guide != nullptr ? guide->GuideObject().Weak() : engine::WeakRef<engine::GameObject>();
}

bool GameController::FinishGuideStep(std::string_view step) {
    // May create the guide as a side effect. Without a guide the step counts as not finished here,
    // and the game carries on.
    INewPlayerGuide* guide = _newPlayerGuide();
    return guide != nullptr && guide->GuideFinishCondition(step);
}

bool GameController::GuideIsFinish(std::string_view guideName) {
    // A step that has no entry counts as not finished, so a new player with an empty table starts
    // at the first step.
    const bool* finished = GameDataUtils::newPlayerGuideDic.Find(std::string(guideName));
    return finished != nullptr && *finished;
}

void GameController::OpenUINewPlayerGuide(std::string_view guideStr, engine::Transform* targetPos) {
    // Tested first so that a finished step neither looks up nor creates the guide. The HUD's
    // buttons are changed only after the other tests have passed, when the step is certain to be
    // shown.
    if (GuideIsFinish(guideStr)) return;
    INewPlayerGuide* guide = _newPlayerGuide();
    // One step at a time: a request while another step shows is dropped.
    if (guide == nullptr || guide->GuideObject().activeSelf()) return;
    if (IMainHud* hud = MainHud()) hud->SetButtonStateByNewPlayer(guideStr);
    guide->OnShow(guideStr, targetPos);
}

// ---------------------------------------------------------------- the cutting game

bool GameController::StartCuttingGame() {
    // Refuses a second start while a cut is under way. The state is set before the other calls, so
    // a repeated request arriving during them is refused as well.
    if (state == State::cutting) return false;
    state = State::cutting;
    SpliteGameController* cuttingGame = SpliteGameController::_instance;
    if (cuttingGame == nullptr)
        engine::Log::Error("GameController: the scene has no cutting game (SpliteGameController)");
    // With a camera move of 2 seconds the cutting game is given 1 second. Without a camera clip
    // the length is 0, and so is the time passed on.
    if (cuttingGame != nullptr) cuttingGame->StartSplite(GetCameraAnimationLength() * kCuttingStartShareOfCameraMove);
    // Needed before the camera move: a HUD created here joins panelAni and is then played in
    // together with the other panels.
    OpenUICuttingPanel();
    CameraMoveAni(true);
    SetGiftCameraReturn();
    if (cuttingGame != nullptr) cuttingGame->InitInfo();
    return true;
}

// ---------------------------------------------------------------- camera and layout animations

void GameController::CameraMoveAni(bool rightOrLeft) {
    // True plays the display area, the camera rig and the panels forward. False plays the panels
    // and the display area back and leaves the camera rig's animation alone.
    if (rightOrLeft) {
        PlayForwardAnimation(_3DObjMoveAni.get());
        PlayForwardAnimation(cameraAni.get());
        for (const auto& animation : panelAni) PlayForwardAnimation(animation.get());
        return;
    }
    for (const auto& animation : panelAni) PlayBackwardAnimation(animation.get());
    PlayBackwardAnimation(_3DObjMoveAni.get());
}

void GameController::PlayForwardAnimation(engine::Animation* animation, const Callback& callBack) {
    if (animation != nullptr) animation->Play();
    // Runs at once, when the animation starts and not when it ends, and also when there is no
    // animation.
    if (callBack) callBack();
}

void GameController::PlayBackwardAnimation(engine::Animation* animation, Callback callBack) {
    // With nothing to play the callback runs immediately, so a caller waiting for it is not left
    // hanging.
    if (animation == nullptr) {
        if (callBack) callBack();
        return;
    }
    const engine::AnimationClip* clip = animation->clip();
    // Without a clip the length is 0, and the callback is scheduled with no delay. Otherwise it
    // comes one clip length later, by the controller's scheduler rather than by the animation
    // itself.
    const float length = clip != nullptr ? clip->length() : 0.0f;
    animation->PlayBackward();
    if (callBack) mLogicScheduler.Schedule(std::move(callBack), length);
}

void GameController::StopAnimationInLastFrame(engine::Animation* animation) {
    engine::Animation::State* clip = animation != nullptr ? animation->GetState() : nullptr;
    if (clip == nullptr) return;
    // Holds the end pose: the time is put at the end and speed 0 keeps it there. The animation is
    // resumed so that it stays in play at that pose instead of remaining paused.
    clip->SetTime(clip->length());
    clip->SetSpeed(0.0f);
    animation->Resume();
}

void GameController::StopAnimationInFirstFrame(engine::Animation* animation) {
    engine::Animation::State* clip = animation != nullptr ? animation->GetState() : nullptr;
    if (clip == nullptr) return;
    // The counterpart for the start pose, with time 0 and speed 0. MakeRoadPanelsReady uses it to
    // keep the cutting HUD folded away.
    clip->SetTime(0.0f);
    clip->SetSpeed(0.0f);
    animation->Resume();
}

void GameController::PlayBackwardCameraAnimation() {
    // Goes straight to the layout of the cutting game without playing the move: the gift camera is
    // placed, and the display area and the panels jump to their last frames.
    state = State::cutting;
    if (engine::Camera* camera = giftCamera.get()) camera->transform().SetPosition(kCuttingGiftCameraPosition);
    StopAnimationInLastFrame(_3DObjMoveAni.get());
    for (const auto& animation : panelAni) StopAnimationInLastFrame(animation.get());
}

float GameController::GetCameraAnimationLength() const {
    const engine::Animation* animation = cameraAni.get();
    const engine::AnimationClip* clip = animation != nullptr ? animation->clip() : nullptr;
    // 0 when the rig or its clip is missing; StartCuttingGame then passes no delay.
    return clip != nullptr ? clip->length() : 0.0f;
}

void GameController::StartCameraRound() {
    if (engine::Animation* animation = cameraAni.get()) animation->Play(kCameraRoundClip);
}

void GameController::SetGiftCameraReturn() {
    // Undoes the depth CheckOffline gives the gift camera while the offline panel shows over a
    // cut.
    if (engine::Camera* camera = giftCamera.get()) camera->SetDepth(0.0f);
}

// ---------------------------------------------------------------- sound

void GameController::SoundPlay(std::string_view name) {
    // One gap holds for all sounds: after any effect the next is dropped, not queued, until the
    // gap is over. Many cubes cut at the same moment therefore make one sound.
    if (!isPlay) return;
    const auto found = allScoundCLip.find(name);
    // An unknown name leaves before the gap begins, so it does not silence the next valid sound.
    if (found == allScoundCLip.end()) return;
    if (engine::AudioSource* source = m_AudioSource.get()) {
        source->SetClip(found->second);
        source->Play();
    }
    isPlay = false;
    // Capturing this is sound because the scheduler is a member of the controller and its
    // callbacks do not outlive it.
    mLogicScheduler.Schedule([this] { isPlay = true; }, kSoundGapSeconds);
}

// ---------------------------------------------------------------- offline time

void GameController::CheckOffline() {
    // Done before the early returns below, so the booths' shadows are refreshed even when no
    // offline time is counted.
    if (_planeM != nullptr) _planeM->SetShadow();
    // A player who has not finished this guide step gets no offline earnings, and the stored time
    // is left as it is.
    if (!GuideIsFinish(GuideStep::OnShelvesBtn)) return;
    const std::string stored = engine::PlayerPrefs::GetString(kGatherTimeKey);
    if (stored.empty()) return;

    const std::int64_t now = NowTimeIndex();
    std::int64_t saved = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), saved);
    // Both tests are needed: from_chars accepts leading digits, so "12x" would be read as 12
    // without the check that the end was reached.
    if (error != std::errc() || end != stored.data() + stored.size()) {
        // The next pause stores a good time again.
        engine::Log::Error("GameController: the stored leave time \"" + stored + "\" under \"" +
                           std::string(kGatherTimeKey) + "\" is not a whole number; no offline earnings");
        return;
    }
    if (saved <= 0) return;

    // A time of 1000 stored and 1600 now gives 600 seconds. If the clock was set back the value is
    // negative, which fails the minimum below, and the new time is stored.
    GameDataUtils::timeD_value = now - saved;
    // Returning from an advertisement is not an absence. This leaves before the time is stored
    // again, so the old leave time stays in place.
    if (const SDKSupervisorDemo* supervisor = Supervisor(); supervisor != nullptr && supervisor->ADSPlaying()) return;
    // Capped before the test and the panel, so both work with the limited time however long the
    // player was away.
    if (GameDataUtils::timeD_value >= kMaxOfflineSeconds) GameDataUtils::timeD_value = kMaxOfflineSeconds;

    const WindowSwitch* windows = WindowSwitch::instance();
    const bool panelShown = windows != nullptr && windows->CurPanel() != nullptr;
    // The panel opens only after a long enough absence, with some panel current in the window
    // switch and with an income above 1.
    if (GameDataUtils::timeD_value >= kMinOfflineSeconds && panelShown && GameDataUtils::earnMoneyBySecond > 1) {
        if (state == State::cutting) {
            // During a cut the gift camera's depth is changed before the offline panel opens;
            // SetGiftCameraReturn puts it back to 0.
            if (engine::Camera* camera = giftCamera.get()) camera->SetDepth(kGiftCameraDepthUnderOffline);
        }
        OpenUIOutLinePanel(GameDataUtils::timeD_value);
    }
    // Stored whether or not the panel was shown, so the same stretch of time is not offered again
    // at the next focus.
    SaveGatherTime();
}

bool GameController::SaveGatherTime() {
    return engine::PlayerPrefs::SetString(kGatherTimeKey, std::to_string(NowTimeIndex()));
}

std::int64_t GameController::NowTimeIndex() { return Zentrik::TimeHelper::ConvertDateTimeInt(Now(clock_)); }

void GameController::UseClock(Clock clock) { clock_ = std::move(clock); }

// ---------------------------------------------------------------- interstitial advertisement

void GameController::StartScreenADS() {
    SDKSupervisorDemo* supervisor = Supervisor();
    // All conditions have to hold: the countdown has run out, no advertisement is playing, one is
    // ready and the upgrade step of the guide is finished. Otherwise the request is dropped
    // without a trace.
    if (countDown > 0 || supervisor == nullptr || supervisor->ADSPlaying() || !supervisor->HasScreenADS() ||
        !GuideIsFinish(GuideStep::UpgradeBtn)) {
        return;
    }
    engine::Log::Info("screenADS is Work");
    SDKSupervisorDemo::GADesignEvent_NoKey(kInterstitialAppearEvent);
    supervisor->ShowADS(SDKSupervisorDemo::kInterstitial, 0);
    // Set before StartCountDown, which takes the first step at once. While the value is above 0
    // the test above turns further requests away.
    countDown = kInterstitialCountDown;
    StartCountDown();
}

void GameController::StartCountDown() {
    if (countDown <= 0) {
        engine::Log::Info("countDown is finish");
        mLogicScheduler.UnSchedule(kCountDownKey);
        return;
    }
    // The first step is taken without waiting. From 3 the value is 2 at once, 1 after one second
    // and 0 after two; the call at three seconds finds 0 and ends the chain.
    --countDown;
    mLogicScheduler.Schedule([this] { StartCountDown(); }, 1.0f, kCountDownKey);
}

// ---------------------------------------------------------------- utilities

void GameController::DoMove(engine::Transform& obj, engine::Vector3 endPos, float timer, Callback callBack) {
    const std::optional<engine::Vector3> fromCentre = ScreenPointFromCentre(endPos, false);
    // Without a main camera there is no target, so the object does not move and the callback is
    // not run.
    if (!fromCentre) {
        engine::Log::Error("GameController::DoMove: no main camera; \"" + obj.gameObject().name() + "\" stays");
        return;
    }
    // The world point is turned into an offset from the frame's centre and used as a local
    // position, so the node's parent is expected to have its origin at that centre and to measure
    // in screen pixels.
    const engine::Vector3 target{fromCentre->x, fromCentre->y, 0.0f};
    engine::Transform* node = &obj;
    // A 2D move: the node's depth is 0 from the first step on.
    engine::Tween tween = engine::Tweens::OnTransform(obj, engine::Tweens::ManagerOf(obj).To(
                                                               [node] {
                                                                   const engine::Vector3 at = node->localPosition();
                                                                   return engine::Vector3{at.x, at.y, 0.0f};
                                                               },
                                                               [node](engine::Vector3 at) {
                                                                   node->SetLocalPosition({at.x, at.y, 0.0f});
                                                               },
                                                               target, timer));
    if (callBack) tween.OnComplete(std::move(callBack));
}

std::optional<engine::Vector3> GameController::ScreenPointFromCentre(engine::Vector3 worldPoint,
                                                                     bool wholePixelHalves) {
    const engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(worldPoint);
    // The centre of the game's frame: the screen's own unless the screen keeps bars beside the frame.
    const engine::Rect frame = engine::Screen::frame();
    // For a frame 1081 pixels wide the half is 540 when whole pixels are asked for and 540.5
    // otherwise. GetScreenPoint asks for whole halves, DoMove does not.
    const float halfWidth = wholePixelHalves ? std::floor(frame.width * 0.5f) : frame.width * 0.5f;
    const float halfHeight = wholePixelHalves ? std::floor(frame.height * 0.5f) : frame.height * 0.5f;
    // Taking off the frame's own corner removes side bars from the result. With a frame at x 100
    // that is 1080 wide, a screen x of 740 gives 740 - 100 - 540 = 100. The depth is passed on
    // unchanged.
    return engine::Vector3{screen.x - frame.x - halfWidth, screen.y - frame.y - halfHeight, screen.z};
}

engine::Vector2 GameController::GetScreenPoint(engine::Vector3 worldPoint) {
    const std::optional<engine::Vector3> fromCentre = ScreenPointFromCentre(worldPoint, true);
    if (!fromCentre) {
        engine::Log::Error("GameController::GetScreenPoint: no main camera");
        return {};
    }
    return {fromCentre->x, fromCentre->y};
}

void GameController::GatherNumAnimation(const BigInteger& money, engine::ui::Text& label) {
    // For zero no count starts and the label keeps its text, so the caller has to set a zero
    // itself.
    if (money == 0) return;
    const CountingValue end = SplitMoneyText(GameDataUtils::getUnitOnePointString(money));
    reslutA = 0.0f;
    reslutB = end.value;
    endUnit = end.unit;
    PlayCountingAnimation(label);
}

void GameController::GatherNumAnimation(const BigInteger& money, const BigInteger& Amoney, engine::ui::Text& label) {
    // Amoney is the amount counted to and money the one counted from; only a zero target ends the
    // call early.
    if (Amoney == 0) return;
    const std::string startText = GameDataUtils::getUnitOnePointString(money);
    const CountingValue end = SplitMoneyText(GameDataUtils::getUnitOnePointString(Amoney));
    // Only the number of the start is used, and the label carries the unit of the end throughout:
    // from "1.5K" to "2.5K" it runs from 1.5 to 2.5 with "K" behind it.
    reslutA = startText == "0" ? 0.0f : SplitMoneyText(startText).value;
    reslutB = end.value;
    endUnit = end.unit;
    PlayCountingAnimation(label);
}

void GameController::PlayCountingAnimation(engine::ui::Text& label) {
    engine::ui::Text* text = &label;
    // The count runs on the controller's own reslutA, and the label is rewritten from it at each
    // step. The callbacks hold plain pointers to the controller and the label, so the tween is
    // linked to both.
    engine::Tweens::To([this] { return reslutA; }, [this](float value) { reslutA = value; }, reslutB, kCountingSeconds)
        .SetLink(*this)
        .SetLink(label)
        .OnUpdate([this, text] { text->SetText("$" + OneDecimal(reslutA) + endUnit); });
}

std::string GameController::NumToHMS(std::int32_t time) {
    // Here the hours wrap at a day, unlike in the float and double forms: 90061 seconds are 25
    // hours, 1 minute and 1 second, and show as "01:01:01".
    return HoursMinutesSeconds(time / 3600 % 24, time / 60 % 60, time % 60);
}

std::string GameController::NumToHMS(float time) { return TotalHoursMinutesSeconds(static_cast<double>(time)); }

std::string GameController::NumToHMS(double time) { return TotalHoursMinutesSeconds(time); }

std::string GameController::NumToHMS_NotZore(std::int64_t time) {
    const std::int64_t hours = time / 3600 % 24;
    const std::int64_t minutes = time / 60 % 60;
    const std::int64_t seconds = time % 60;
    std::string text;
    // Parts that are zero are left out: 3725 gives "01:02:05", 125 gives "02:05" and 0 gives an
    // empty text. The hours wrap at 24.
    if (hours > 0) text += TwoDigits(hours) + ":";
    if (minutes > 0) text += TwoDigits(minutes) + ":";
    if (seconds > 0) text += TwoDigits(seconds);
    return text;
}

std::int64_t GameController::NetTimeIndex(Zentrik::LocalDateTime datetime) {
    const std::tm fields = Zentrik::TimeHelper::LocalCalendar(datetime);
    // The seconds left until midnight by the local wall clock: 23:59:50 gives 10 and 00:00:00
    // gives 86400, so the result is not 0 for any normal time of day.
    return 86400 - std::int64_t{fields.tm_hour} * 3600 - std::int64_t{fields.tm_min} * 60 - fields.tm_sec;
}

void GameController::ButtonFeedback(engine::Transform& insObject, bool IsDown) {
    // Only pressing gives feedback, releasing does nothing. A scale tween on the object wins over
    // an animation, so the two are not played together.
    if (!IsDown) return;
    if (auto* press = insObject.gameObject().GetComponent<Zentrik::UIBase::HCTweenScale>()) {
        press->PlayForward();
    } else if (auto* animation = insObject.gameObject().GetComponent<engine::Animation>()) {
        animation->Play();
    }
}

void GameController::RegisterComponent(engine::ComponentRegistry& registry) {
    // The scene's "m_MapRoot" field holds an object's name and not a reference. It is kept as text
    // and resolved in InitGameCtrl, when the scene's objects can be searched.
    registry.Register<GameController>("GameController",
                                      engine::Field<GameController>("m_MapRoot", &GameController::SetMapRootName));
}
