#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/BigInteger.h"
#include "engine/Component.h"
#include "engine/LifeToken.h"
#include "engine/Routine.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "framework/services/ILogicFrameSource.h"
#include "framework/services/LogicScheduler.h"
#include "framework/services/TimeHelper.h"
#include "framework/ui/GamePanels.h"
#include "game/State.h"

namespace engine {
class Animation;
class AudioClip;
class AudioSource;
class Camera;
class ComponentRegistry;
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine
namespace Zentrik {
class OrvaneEventMonitor;
namespace UIBase {
class BaseView;
class PanelManager;
}  // namespace UIBase
}  // namespace Zentrik

struct AwardGiftJsonData;
struct PanelAddress;
class ICuttingHud;
class IGiftDetail;
class IGiftReveal;
class IMainHud;
class INewPlayerGuide;
class IOfflineEarnings;
class ISaleConfirmation;
class MapRoot;
class PlaneManager;
class WebRequestMonitor;

// The central object of the main scene: it drives the logic scheduler every
// frame, opens the panels (by name, through the panel framework; it talks to
// them through the interfaces IMainHud, ICuttingHud, IGiftReveal and
// INewPlayerGuide that the panels implement), plays the camera and layout animations that switch
// between the display view and the cutting view, plays sound effects, offers the
// money earned while the game was away and paces the interstitial advertisement.
// Reachable through `_instance`. Main thread only.
class GameController final : public engine::ComponentT<GameController>, public Zentrik::ILogicFrameSource {
public:
    using Callback = std::function<void()>;
    using Clock = std::function<Zentrik::LocalDateTime()>;

    // The preference under which the leave time is kept, whole seconds since 1970 UTC as decimal text.
    static constexpr std::string_view kGatherTimeKey = "GatherImdex";
    // The language-table key of the notice shown when the progress could not be saved.
    static constexpr std::string_view kSaveFailedNoticeKey = "进度未能保存";
    // The offline panel never offers more than 30 minutes, and nothing for less than 30 seconds.
    static constexpr std::int64_t kMaxOfflineSeconds = 1800;
    static constexpr std::int64_t kMinOfflineSeconds = 30;
    // Seconds an interstitial blocks the next one (the first second goes at once: 59 s in all).
    static constexpr std::int32_t kInterstitialCountDown = 60;
    static constexpr std::string_view kCountDownKey = "StartCountDown";
    // A sound requested this soon after the last one is dropped.
    static constexpr float kSoundGapSeconds = 0.03f;
    // Where the gift camera stands in the cutting view.
    static constexpr engine::Vector3 kCuttingGiftCameraPosition{-21.2f, 5.65f, -16.0f};
    // With the developer keys on, key A multiplies the money by this.
    static constexpr int kDeveloperMoneyFactor = 100;
    // The dialogs made while the main scene is set up, so that opening one during play creates nothing.
    static constexpr std::array<PanelAddress, 5> kPreloadedDialogs = {
        GamePanels::GiftReveal, GamePanels::GiftDetail, GamePanels::SaleConfirmation, GamePanels::OfflineEarnings,
        GamePanels::Settings};
    // The gift camera's depth while the offline panel covers a cutting game.
    static constexpr float kGiftCameraDepthUnderOffline = -2.0f;

    GameController();
    // A copy takes the scene settings; what creation finds and makes is its own.
    GameController(const GameController& other);
    ~GameController() override;

    State state = State::show;
    static inline GameController* _instance = nullptr;
    engine::WeakRef<engine::Animation> cameraAni;      // "allCamera": the camera move and "cameraRound"
    engine::WeakRef<engine::Animation> _3DObjMoveAni;  // "ShowToEarnMoney": the display area's move
    // The panels' animation players the camera move plays with it, in order.
    std::vector<engine::WeakRef<engine::Animation>> panelAni;
    PlaneManager* _planeM = nullptr;  // the booth manager on this object
    Zentrik::LogicScheduler mLogicScheduler;
    std::int32_t mLogicLoopIndex = 0;
    engine::WeakRef<Zentrik::UIBase::PanelManager> m_Pm;
    engine::WeakRef<engine::AudioSource> m_AudioSource;
    engine::WeakRef<MapRoot> m_MapRoot;
    WebRequestMonitor* _webRequestMonitor = nullptr;  // the network time on this object (none in a scene without it)
    std::unique_ptr<Zentrik::OrvaneEventMonitor> _eventMonitor;
    // The last view each opening operation returned (the dialogs: none until that panel is built).
    engine::WeakRef<Zentrik::UIBase::BaseView> uiMain;  // an IMainHud; see MainHud()
    ICuttingHud* uICutting = nullptr;
    engine::WeakRef<Zentrik::UIBase::BaseView> uISetting;
    engine::WeakRef<Zentrik::UIBase::BaseView> uIOutLine;  // an IOfflineEarnings
    IGiftReveal* uIShowGift = nullptr;
    engine::WeakRef<Zentrik::UIBase::BaseView> uIMainShowGift;  // an IGiftDetail
    engine::WeakRef<Zentrik::UIBase::BaseView> uISureSell;      // an ISaleConfirmation
    engine::WeakRef<engine::Camera> giftCamera;                 // draws the gift being cut
    engine::Vector3 giftOrigionPos;                             // the gift camera's local position when created
    engine::Vector3 giftOrigionPosEuler;                        // and its local rotation angles
    std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> allScoundCLip;
    std::int32_t countDown = 0;  // seconds before another interstitial may show
    INewPlayerGuide* newPlayerGuide = nullptr;
    bool isPlay = true;  // false for kSoundGapSeconds after a sound starts
    std::int32_t currentTime = 0;
    float reslutA = 0.0f;  // the counting animation's current value
    float reslutB = 0.0f;  // and its end value
    std::string endUnit;   // and the unit word after it

    // ---- creation and frames ----
    void Awake() override;
    // Opens the first guide step, then checks the time spent away.
    void Start() override;
    // Runs one scheduler pass, then the keys (the developer's money key, the back
    // action) and the vibration cool-down.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    [[nodiscard]] std::int32_t LogicLoopIndex() const override { return mLogicLoopIndex; }
    [[nodiscard]] std::int32_t logicLoopIndex() const { return mLogicLoopIndex; }

    // The name of the scene object whose MapRoot the controller initialises (set in the scene).
    void SetMapRootName(std::string objectName) { m_MapRootName = std::move(objectName); }

    // ---- panels ----
    // The main HUD, opened once and kept.
    IMainHud* OpenUIMainPanel();
    // The main HUD while it lives; none before it is opened or once it is gone.
    [[nodiscard]] IMainHud* MainHud() const;
    // Rewrites the HUD's money and income after money or income changed (nothing without a HUD).
    void RefreshHudMoney();
    // The dialogs: each opens over what is shown (Open_NotDisable) and is kept for the next time;
    // none (logged) when its panel cannot be made.
    // Offers the money of `offlineTime` seconds away.
    IOfflineEarnings* OpenUIOutLinePanel(std::int64_t offlineTime);
    Zentrik::UIBase::BaseView* OpenUISettingPanel();
    // The gift detail, its open animation playing; the caller fills it (InitText).
    IGiftDetail* OpenUIMainShowGiftPanel();
    // The sale confirmation, its open animation playing; the caller fills it (InitText).
    ISaleConfirmation* OpenUISureSellPanel();
    // The gift album over the HUD; none (logged) when it cannot be opened.
    Zentrik::UIBase::BaseView* OpenUIGiftAlbumPanel();
    IGiftReveal* OpenUIShowGift(const AwardGiftJsonData& data, engine::GameObject& gift);
    // The cutting HUD, made (hidden) when the main scene is set up, under the canvas outside
    // the panel history; its animation player joins panelAni.
    ICuttingHud* OpenUICuttingPanel();
    // The cutting HUD of the running controller, created on first use; none without a controller.
    [[nodiscard]] static ICuttingHud* CuttingHud();

    // The back action (Escape, or a phone's back button): the top dialog is dismissed
    // as its dismissing button would; true when one was. The main HUD stays.
    bool CloseTopDialog();

    // Key A multiplies the money by 100 only while these are on (`--dev-keys`); off unless set.
    static void SetDeveloperKeysEnabled(bool enabled) { developerKeys_ = enabled; }
    [[nodiscard]] static bool developerKeysEnabled() { return developerKeys_; }

    // ---- the new-player guide ----
    [[nodiscard]] INewPlayerGuide* _newPlayerGuide();
    void Set_newPlayerGuide(INewPlayerGuide* guide);
    // Records the guide step finished through the guide (created on first use); true only when
    // this call finished it (false without a guide).
    bool FinishGuideStep(std::string_view step);
    // True when the guide step is in the guide-step map and finished.
    [[nodiscard]] static bool GuideIsFinish(std::string_view guideName);
    // Shows the guide step unless it is finished or the guide is showing already.
    void OpenUINewPlayerGuide(std::string_view guideStr, engine::Transform* targetPos = nullptr);

    // ---- the cutting game ----
    // From the display: the state becomes cutting, the cutting game starts halfway
    // through the camera move, the cutting HUD and the camera move in. False (and
    // nothing happens) while a model is being cut already.
    bool StartCuttingGame();

    // ---- camera and layout animations (a missing player is passed over) ----
    // true: towards the cutting view (display area, camera, panels); false: back (panels, display area).
    void CameraMoveAni(bool rightOrLeft);
    // Plays the default clip forward from its start, then runs `callBack` at once.
    void PlayForwardAnimation(engine::Animation* animation, const Callback& callBack = {});
    // Plays the default clip backward from its end; `callBack` runs once it has played (scheduler).
    void PlayBackwardAnimation(engine::Animation* animation, Callback callBack = {});
    // Holds the default clip at its last (first) frame.
    void StopAnimationInLastFrame(engine::Animation* animation);
    void StopAnimationInFirstFrame(engine::Animation* animation);
    // Puts the scene straight into the cutting layout, without animating.
    void PlayBackwardCameraAnimation();
    // Seconds of the camera move (0 without one).
    [[nodiscard]] float GetCameraAnimationLength() const;
    void StartCameraRound();
    // The gift camera draws at depth 0 again.
    void SetGiftCameraReturn();
    void StopCameraMove() {}

    // ---- sound ----
    // Plays the clip of the folder "sound" named `name`; unknown names, and
    // requests within kSoundGapSeconds of the last sound, are dropped.
    void SoundPlay(std::string_view name);

    // ---- offline time ----
    // Offers the money earned while away (at most 30 minutes' worth) and stores the time anew.
    void CheckOffline();
    // Stores the leave time; false when the store refused it.
    bool SaveGatherTime();
    // Completes a waiting replacement of a booth gift, then stores the leave time and the progress,
    // as pausing and quitting do. When
    // the store refuses either, the saved progress stays as it was and the HUD
    // tells the player; false then.
    bool SaveProgress();
    // The last SaveProgress failed: what the player did since the save before is lost.
    [[nodiscard]] bool lastSaveFailed() const { return lastSaveFailed_; }
    // The device clock as whole seconds since 1970-01-01 00:00 UTC.
    [[nodiscard]] static std::int64_t NowTimeIndex();
    // The clock NowTimeIndex reads; an empty clock is the device clock (tests set their own).
    static void UseClock(Clock clock);

    // ---- interstitial advertisement ----
    // Requests an interstitial when none was requested in the last 59 s, none is
    // playing, one is ready and the guide step "UpgradeBtn" is finished.
    void StartScreenADS();
    void StartCountDown();

    // ---- utilities ----
    // Tweens the UI node `obj` in `timer` seconds to where `endPos` shows on the screen,
    // relative to the screen's centre; `callBack` runs when it arrives.
    void DoMove(engine::Transform& obj, engine::Vector3 endPos, float timer, Callback callBack = {});
    // Where `worldPoint` shows on the screen, relative to the screen's centre (whole-pixel halves).
    [[nodiscard]] static engine::Vector2 GetScreenPoint(engine::Vector3 worldPoint);
    // The main camera's screen point of `worldPoint` minus half the screen, the halves exact or
    // rounded down to whole pixels; the depth kept. None without a main camera.
    [[nodiscard]] static std::optional<engine::Vector3> ScreenPointFromCentre(engine::Vector3 worldPoint,
                                                                              bool wholePixelHalves);
    // Counts the money text of `money` up from 0 on `label` in 0.8 s.
    void GatherNumAnimation(const BigInteger& money, engine::ui::Text& label);
    // Counts from the money text of `money` to that of `Amoney`.
    void GatherNumAnimation(const BigInteger& money, const BigInteger& Amoney, engine::ui::Text& label);
    // "hh:mm:ss" with the hours of the day (whole days dropped).
    [[nodiscard]] static std::string NumToHMS(std::int32_t time);
    // "hh:mm:ss" with every hour counted (days × 24 + hours).
    [[nodiscard]] static std::string NumToHMS(float time);
    [[nodiscard]] static std::string NumToHMS(double time);
    // Only the parts above 0 of "hh:", "mm:", "ss": 60 gives "01:", 0 gives "".
    [[nodiscard]] static std::string NumToHMS_NotZore(std::int64_t time);
    // Seconds left until the next midnight of `datetime`.
    [[nodiscard]] static std::int64_t NetTimeIndex(Zentrik::LocalDateTime datetime);
    // Plays the node's press when `IsDown`: its scale tween (HCTweenScale), else its animation player.
    static void ButtonFeedback(engine::Transform& insObject, bool IsDown);
    [[nodiscard]] std::int32_t CurrentTime() const { return currentTime; }
    void SetCurrentTime(std::int32_t value) { currentTime = value; }
    void WhenKillSendMesg() {}

    // Makes "GameController" (field "m_MapRoot": a scene object's name) known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    void FindSceneReferences();
    void LoadSoundClips();
    void InitGameCtrl();
    void InitUIPerPool();
    // Makes the cutting HUD and the new-player guide, hidden, so that neither is created in play.
    void MakeRoadPanelsReady();
    // Makes each dialog under the pre-load pool `poolRoot` (hidden) unless the scene holds it already.
    void PreloadDialogs(engine::Transform& poolRoot);
    // Opens the dialog at `address` and keeps its view in `stored`; none (logged) when it cannot be made.
    Zentrik::UIBase::BaseView* OpenDialog(const PanelAddress& address,
                                          engine::WeakRef<Zentrik::UIBase::BaseView>& stored);
    void PlayCountingAnimation(engine::ui::Text& label);
    // One second of the frame counter: currentTime grows at the end of every 60th engine frame.
    engine::Routine CountFrameSeconds();

    std::string m_MapRootName;
    // The first child of the panel canvas, where the HUDs outside the panel history go.
    [[nodiscard]] engine::Transform* UiRoot() const;

    engine::WeakRef<engine::GameObject> uICuttingObject;  // the cutting HUD once created
    engine::WeakRef<engine::GameObject> guideObject_;     // the new-player guide's object once created
    bool guideUnavailable_ = false;                       // its template is missing or holds no guide

    bool lastSaveFailed_ = false;

    static inline Clock clock_;
    static inline bool developerKeys_ = false;
};
