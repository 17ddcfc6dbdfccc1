#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "data/DBManager.h"
#include "engine/Component.h"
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

    SDKSupervisorDemo() = default;
    SDKSupervisorDemo(const SDKSupervisorDemo& other) = default;

    DBManager _dBManager;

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
    // Pixels the top bars move down to clear the phone's notch and the banner.
    [[nodiscard]] std::int32_t GetNotchHeight() const;
    [[nodiscard]] std::int32_t GetBannerHeight() const;

    // ---- device ----
    // Vibrates the device for `vibratorTime` milliseconds. At most one vibration
    // starts per 0.08 s (CuttingState::codeDownTime); requests inside it are dropped.
    static void Vibrator(std::int32_t vibratorTime);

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
    // The common sending step of every design event.
    static void NewDesignEvent(std::string_view strEnd);

    // ---- set-up ----
    void init() override;
    void DeployPlatform() override;
    void DeployStatistical() override;

    // The creation step: log, obtain the SDK object, init(), then the data manager's start-up load.
    void Awake() override;
    void OnDestroy() override;

    // Makes "SDKSupervisorDemo" known to templates and scenes.
    static void RegisterComponent(engine::ComponentRegistry& registry);
    // Forgets the class-wide state: no supervisor, no SDK object, analytics not set up (tests, a new run).
    static void ResetClassState();

private:
    // Calls the SDK method `method` (nothing without an SDK object).
    static void DeployFunc(std::string_view method, const SdkArguments& args);

    bool m_ADSPlaying = false;
    bool m_HasBanner = false;
    bool m_HasScreenADS = false;
    bool m_HasVideoADS = false;
    std::int32_t m_AdPlace = 0;
    Callback _isfinish;  // the pending finish callback of the last request that gave one
    std::string deviceId;
};

}  // namespace Zentrik::SDKManager
