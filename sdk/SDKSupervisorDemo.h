#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/DBManager.h"
#include "engine/Component.h"
#include "engine/JsonValue.h"
#include "engine/LifeToken.h"
#include "sdk/AndroidSDKMsgHandler.h"
#include "sdk/ISdkBackend.h"
#include "sdk/RemoteControl.h"
#include "sdk/SDKSupervisor.h"
#include "sdk/SdkConfigParams.h"

namespace engine {
class ComponentRegistry;
}

namespace Zentrik::SDKManager {

// The game's one way to the platform's SDK: advertisements, device facts and
// analytics events. Created first in the loading scene and kept for the whole
// run; it carries the data manager, whose start-up load it runs when created.
// Every SDK call goes through `sdkLogic`. Main thread only.
class SDKSupervisorDemo final : public engine::ComponentT<SDKSupervisorDemo, SDKSupervisor> {
public:
    using Callback = std::function<void()>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // Advertisement types.
    static constexpr std::int32_t kBanner = 0;
    static constexpr std::int32_t kInterstitial = 1;
    static constexpr std::int32_t kRewardedVideo = 2;

    static inline SDKSupervisorDemo* _ins = nullptr;  // the single supervisor, set by init()
    // The SDK object, obtained once when the supervisor is created: whatever was
    // put here before, or else the recording stand-in (no advertisements, no analytics).
    static inline std::shared_ptr<ISdkBackend> sdkLogic;
    // False until the analytics set-up has run; design events raised before are dropped.
    static inline bool isInitSDK = false;
    // The SDK configuration, read once when the supervisor is created.
    static inline SdkConfigParams configParams;
    // The wall clock of the day statistics and the first day; the system's unless a test sets its own.
    static inline Clock clock;

    SDKSupervisorDemo() = default;
    SDKSupervisorDemo(const SDKSupervisorDemo& other) = default;

    DBManager _dBManager;
    // The message bridge on the supervisor's object, added by DeployPlatform.
    engine::WeakRef<AndroidSDKMsgHandler> _androidSDKMsgHandler;

    // ---- advertisement state: false (and place 0) until the SDK reports otherwise ----
    [[nodiscard]] bool ADSPlaying() const { return m_ADSPlaying; }
    void SetADSPlaying(bool playing) { m_ADSPlaying = playing; }
    [[nodiscard]] bool HasBanner() const { return m_HasBanner; }
    void SetHasBanner(bool ready) { m_HasBanner = ready; }
    [[nodiscard]] bool HasScreenADS() const { return m_HasScreenADS; }
    void SetHasScreenADS(bool ready) { m_HasScreenADS = ready; }
    [[nodiscard]] bool HasVideoADS() const { return m_HasVideoADS; }
    void SetHasVideoADS(bool ready) { m_HasVideoADS = ready; }
    [[nodiscard]] std::int32_t AdPlace() const { return m_AdPlace; }
    void SetAdPlace(std::int32_t place) { m_AdPlace = place; }

    // Asks the SDK for an advertisement of `adType` at `adPlace`. Clears the
    // type's ready flag; an interstitial or a video counts as playing from now on.
    // `isfinish`, when given, becomes the callback a paid-out video runs.
    void ShowADS(std::int32_t adType, std::int32_t adPlace);
    void ShowADS(std::int32_t adType, std::int32_t adPlace, Callback isfinish,
                 std::optional<nlohmann::ordered_json> EventJson = std::nullopt);
    // Sets the ready flag of `adType` (other types: nothing).
    void SetADSState(std::int32_t adType, bool state);
    // The receiver of the SDK's "receivedAdMsg" messages: availability (msgType 0), reward (1) and play
    // status (2). A message whose numbers are not whole 32-bit numbers is logged and changes nothing.
    void receivedAdMsg(const engine::Json& jobj);
    // Asks the SDK to remove the banner.
    void RemoveADS();
    // Pixels the top bars move down to clear the phone's notch and the banner.
    [[nodiscard]] std::int32_t GetNotchHeight() const;
    [[nodiscard]] std::int32_t GetBannerHeight() const;

    // ---- device ----
    // Vibrates the device for `vibratorTime` milliseconds. At most one vibration
    // starts per 0.08 s (CuttingState::codeDownTime); requests inside it are dropped.
    static void Vibrator(std::int32_t vibratorTime);
    // Vibrates for the SDK's own length.
    void Shark();
    // Asks the SDK to show the privacy consent.
    void Privacy();
    // Kept for the platforms that call them; they do nothing.
    void RewardVedioLoaded(std::string_view /*adsStr*/) {}
    void RewardVedioFinished(bool /*isFinish*/) {}
    void RemoveBanner() {}
    void ShowIOSAdvertisement(std::int32_t /*adType*/, bool /*finish*/) {}
    void SharedApplication() {}
    void ShowConsent() {}
    void GameUserLevel() {}
    void Event_Headlines(std::string_view /*eventName*/, std::string_view /*JsonStr*/) {}

    // ---- remote control and device facts ----
    // Reads the SDK object's configuration ("params") into configParams, once.
    static void GetConfigParam();
    // True when the SDK configuration turns analytics debug logging on.
    [[nodiscard]] static bool isTest() { return configParams.isTest(); }
    // Starts asking the ad-control server (from a worker timer) and gathers the device facts.
    void initBT();
    // The device id: the SDK's ("de"), asked once it is known.
    [[nodiscard]] std::string GetDeviceId();
    // The server granted this device the remote flag and the marker directory exists.
    [[nodiscard]] bool IsShowBT() const { return remoteControl && remoteControl->IsShowBT(); }
    // The server exchange once initBT ran (none before, and in copies).
    std::shared_ptr<RemoteControl> remoteControl;

    // ---- analytics ----
    // Sends `strArgs` unchanged as a design event; dropped before the analytics set-up.
    static void GADesignEvent_NoKey(std::string_view strArgs);
    // Sends the statistics table's text for `strArgs` followed by ":" and each of `args`.
    static void GADesignEvent(std::string_view strArgs, const std::vector<std::string>& args);
    // Sends `strArgs` with a value to the event service directly.
    static void GADesignEvent(std::string_view strArgs, float eventValue);
    // The common sending step of every design event.
    static void NewDesignEvent(std::string_view strEnd);
    // Today's local date as "yyyyMMdd".
    [[nodiscard]] static std::string getCurDayString();
    // The first run was today.
    [[nodiscard]] static bool isNewPlayer();
    // Stores the first day when there is none and tells the event service whether the player is new.
    static void UserbirthDayInfor();
    // The day statistics of this start (first start of days 2 to 8 after the first run).
    static void caculatePlayer7Day();

    // Event reports to the SDK.
    static void FBDataPurchase(float price, std::int32_t state);
    static void FBDataLevel(std::int32_t level);
    static void FBDataTrutorial(std::int32_t success);
    static void FBDataUnlock(std::int32_t line);
    static void UnlockForADS(std::int32_t level);
    static void log2TT(std::string_view eventName, const std::vector<std::string>& keyArray,
                       const std::vector<std::string>& valueArray);
    // The fixed advertisement event with `value` as its "ad_position"; its JSON text, sent unless SendInJava.
    static std::string log2TTFixedADS(std::string_view eventName, std::string_view value, bool SendInJava = false);

    // ---- set-up ----
    void init() override;
    void DeployPlatform() override;
    void DeployUsefullFunc() override;
    void DeployStatistical() override;

    // The creation step: log, obtain the SDK object, init(), then the data manager's start-up load.
    void Awake() override;
    void OnDestroy() override;
    // Lets the SDK deliver its messages and run a shown advertisement, in the frame they arrive.
    void Update() override;
    // Tells the SDK of a focus gain ("jj") and of a pause ("ii"); losing focus and resuming send nothing.
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;

    // Makes "SDKSupervisorDemo" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
    // Forgets the class-wide state: no supervisor, no SDK object, analytics not set up (tests, a new run).
    static void ResetClassState();

private:
    // Calls the SDK method `method` through the bridge (nothing without an SDK object).
    static void DeployFunc(std::string_view method, const SdkArguments& args);
    [[nodiscard]] static std::chrono::system_clock::time_point Now();
    // Runs the pending finish callback, if any, once.
    void RunPendingCallback();

    bool m_ADSPlaying = false;
    bool m_HasBanner = false;
    bool m_HasScreenADS = false;
    bool m_HasVideoADS = false;
    std::int32_t m_AdPlace = 0;
    Callback _isfinish;  // the pending finish callback of the last request that gave one
    std::string deviceId;
};

}  // namespace Zentrik::SDKManager
