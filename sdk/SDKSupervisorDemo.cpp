#include "sdk/SDKSupervisorDemo.h"

#include <string>
#include <utility>

#include "data/CuttingState.h"
#include "data/RemoteControlSettings.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceFacts.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "sdk/RecordingSdkBackend.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kShowAdvertisement = "cc";
constexpr std::string_view kNotchHeight = "nh";
constexpr std::string_view kVibrate = "vibrator";
constexpr std::string_view kDeviceId = "de";
constexpr std::string_view kConfigField = "params";
// Fast cutting asks for many vibrations; the device gets one per this many seconds.
constexpr float kVibrationCoolDown = 0.08f;

}  // namespace

void SDKSupervisorDemo::Awake() {
    engine::Log::Error("SDKSupervisorDemo");
    if (!sdkLogic) sdkLogic = std::make_shared<RecordingSdkBackend>();
    GetConfigParam();
    init();
    initBT();
    _dBManager.StartLoading();
    // LATER(sdk): The day statistics (caculatePlayer7Day) arrive with the analytics events.
}

void SDKSupervisorDemo::OnDestroy() {
    if (_ins == this) _ins = nullptr;
    remoteControl.reset();  // stops the timer; a request in flight is cancelled
}

void SDKSupervisorDemo::GetConfigParam() {
    if (configParams.has() || !sdkLogic) return;
    configParams.Read(sdkLogic->ReadStringField(kConfigField));
}

void SDKSupervisorDemo::initBT() {
    RemoteControl::DeviceFacts facts;
    facts.identifier = std::string(engine::DeviceFacts::kPackageName);
    facts.productName = std::string(engine::DeviceFacts::kProductName);
    facts.deviceId = GetDeviceId();
    if (facts.deviceId.empty()) {
        const std::string machine = engine::DeviceFacts::MachineIdentifier();
        // The machine's own id never leaves it as it is.
        if (!machine.empty()) deviceId = facts.deviceId = engine::Md5UpperHex(machine);
    }
    const bool hasBTDir = sdkLogic && sdkLogic->ExternalStorageHas(RemoteControl::kMarkerDirectory);
    // The facts are gathered before the timer starts, so that its worker only ever reads them.
    remoteControl = std::make_shared<RemoteControl>(RemoteControlSettings::Load());
    remoteControl->Start(std::move(facts), hasBTDir);
}

std::string SDKSupervisorDemo::GetDeviceId() {
    if (deviceId.empty() && sdkLogic) deviceId = sdkLogic->CallString(kDeviceId);
    return deviceId;
}

void SDKSupervisorDemo::init() {
    SDKSupervisor::init();
    DeployPlatform();
    _ins = this;
}

void SDKSupervisorDemo::DeployPlatform() {
    engine::Log::Error("DeployPlatform");
    // LATER(sdk): The message bridge (AndroidSDKMsgHandler) and its "receivedAdMsg" receiver arrive with the SDK
    // message bridge.
    DeployUsefullFunc();
    DeployStatistical();
}

void SDKSupervisorDemo::DeployStatistical() {
    // LATER(sdk): The player's birthday and the start of the analytics services arrive with the analytics events.
    isInitSDK = true;
}

void SDKSupervisorDemo::ShowADS(std::int32_t adType, std::int32_t adPlace) { ShowADS(adType, adPlace, nullptr); }

void SDKSupervisorDemo::ShowADS(std::int32_t adType, std::int32_t adPlace, Callback isfinish,
                                std::optional<nlohmann::ordered_json> EventJson) {
    m_AdPlace = adPlace;
    if (isfinish) _isfinish = std::move(isfinish);
    switch (adType) {
        case kRewardedVideo:
            m_HasVideoADS = false;
            m_ADSPlaying = true;
            break;
        case kInterstitial:
            m_HasScreenADS = false;
            m_ADSPlaying = true;
            break;
        case kBanner:
            m_HasBanner = false;
            break;
        default:
            break;
    }
    nlohmann::ordered_json request{{"adType", adType}, {"adPlace", adPlace}};
    if (EventJson) request["eventJsonStr"] = std::move(*EventJson);
    DeployFunc(kShowAdvertisement, {request.dump()});
}

void SDKSupervisorDemo::SetADSState(std::int32_t adType, bool state) {
    switch (adType) {
        case kBanner:
            m_HasBanner = state;
            break;
        case kInterstitial:
            m_HasScreenADS = state;
            break;
        case kRewardedVideo:
            m_HasVideoADS = state;
            break;
        default:
            break;
    }
}

std::int32_t SDKSupervisorDemo::GetNotchHeight() const { return sdkLogic ? sdkLogic->CallInt(kNotchHeight) : 0; }

std::int32_t SDKSupervisorDemo::GetBannerHeight() const { return configParams.GetBannerHeight(); }

void SDKSupervisorDemo::Vibrator(std::int32_t vibratorTime) {
    if (CuttingState::codeDownTime > 0.0f) return;
    CuttingState::codeDownTime = kVibrationCoolDown;
    if (sdkLogic) sdkLogic->Call(kVibrate, {vibratorTime});
}

void SDKSupervisorDemo::GADesignEvent_NoKey(std::string_view strArgs) {
    if (!isInitSDK) return;
    NewDesignEvent(strArgs);
}

void SDKSupervisorDemo::NewDesignEvent(std::string_view strEnd) {
    // LATER(sdk): The test-data log line of a debug configuration arrives with the remote control configuration.
    if (sdkLogic) sdkLogic->SendDesignEvent(strEnd);
}

void SDKSupervisorDemo::DeployFunc(std::string_view method, const SdkArguments& args) {
    // LATER(sdk): Straight to the SDK object until the message bridge arrives with the SDK message bridge.
    if (sdkLogic) sdkLogic->Call(method, args);
}

void SDKSupervisorDemo::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<SDKSupervisorDemo>("SDKSupervisorDemo");
}

void SDKSupervisorDemo::ResetClassState() {
    _ins = nullptr;
    sdkLogic.reset();
    isInitSDK = false;
    configParams.Reset();
}

}  // namespace Zentrik::SDKManager
