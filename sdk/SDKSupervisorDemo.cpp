#include "sdk/SDKSupervisorDemo.h"

#include <cstdio>
#include <string>
#include <utility>

#include "data/CuttingState.h"
#include "data/GameDataUtils.h"
#include "data/RemoteControlSettings.h"
#include "engine/ComponentRegistry.h"
#include "engine/DeviceFacts.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/Md5.h"
#include "engine/PreferenceStore.h"
#include "engine/Time.h"
#include "sdk/AdMessage.h"
#include "sdk/DayStatistics.h"
#include "sdk/IChannelAnalytics.h"
#include "sdk/IEventAnalytics.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SdkMessageField.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kShowAdvertisement = "cc";
constexpr std::string_view kRemoveAdvertisement = "dd";
constexpr std::string_view kNotchHeight = "nh";
constexpr std::string_view kVibrate = "vibrator";
constexpr std::string_view kFocusGained = "jj";
constexpr std::string_view kPaused = "ii";
constexpr std::string_view kShowConsent = "showConsent";
constexpr std::string_view kEventReport = "hh";
constexpr std::string_view kUnlockReport = "ff";
constexpr std::string_view kAdRequestEvent = "AdRequestEvent";
constexpr std::string_view kDeviceId = "de";
constexpr std::string_view kConfigField = "params";
// Fast cutting asks for many vibrations; the device gets one per this many seconds.
constexpr float kVibrationCoolDown = 0.08f;
constexpr std::string_view kTestDataMark = "   ----------测试数据-------------";

// The fields of one advertisement message, all read before any state changes.
struct AdReport {
    std::int32_t msgType = 0;
    std::int32_t adType = 0;
    std::int32_t value = 0;  // "hasAd", "reward" or "adPlayStatus", as msgType says
};

std::string_view ValueKeyOf(std::int32_t msgType) {
    switch (msgType) {
        case AdMessage::kAvailability:
            return AdMessage::kHasAd;
        case AdMessage::kRewardReport:
            return AdMessage::kReward;
        case AdMessage::kPlayStatus:
            return AdMessage::kAdPlayStatus;
        default:
            return {};
    }
}

std::optional<AdReport> ReadAdReport(const engine::Json& jobj) {
    const auto msgType = SdkMessageField::ReadInt(jobj, AdMessage::kMsgType);
    const auto adType = SdkMessageField::ReadInt(jobj, AdMessage::kAdType);
    if (!msgType || !adType) return std::nullopt;
    const std::string_view valueKey = ValueKeyOf(*msgType);
    const auto value = valueKey.empty() ? std::optional<std::int32_t>(0) : SdkMessageField::ReadInt(jobj, valueKey);
    if (!value) return std::nullopt;
    return AdReport{*msgType, *adType, *value};
}

}  // namespace

// ---------------------------------------------------------------- creation

void SDKSupervisorDemo::Awake() {
    engine::Log::Progress(engine::LogLevel::Error, "SDKSupervisorDemo");
    if (!sdkLogic) sdkLogic = std::make_shared<RecordingSdkBackend>();
    GetConfigParam();
    init();
    initBT();
    _dBManager.StartLoading();
    caculatePlayer7Day();
}

void SDKSupervisorDemo::OnDestroy() {
    if (_ins == this) _ins = nullptr;
    if (sdkLogic) sdkLogic->SetMessageReceiver({});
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
    engine::Log::Progress(engine::LogLevel::Error, "DeployPlatform");
    auto& bridge = gameObject().AddComponent<AndroidSDKMsgHandler>();
    bridge.UseSdk(sdkLogic);
    _androidSDKMsgHandler = bridge.WeakAs<AndroidSDKMsgHandler>();
    if (sdkLogic) {
        sdkLogic->SetMessageReceiver([handler = _androidSDKMsgHandler](std::string_view json) {
            if (AndroidSDKMsgHandler* target = handler.get()) target->ReceiveMessage(json);
        });
    }
    DeployUsefullFunc();
    DeployStatistical();
}

void SDKSupervisorDemo::DeployUsefullFunc() {
    AndroidSDKMsgHandler* bridge = _androidSDKMsgHandler.get();
    if (bridge == nullptr) return;
    bridge->DeployReceiveFunc(AdMessage::kReceiver, [this](const engine::Json& jobj) { receivedAdMsg(jobj); });
}

void SDKSupervisorDemo::DeployStatistical() {
    UserbirthDayInfor();
    isInitSDK = true;
    const bool useChannel = configParams.IsUseUmeng();
    const bool useEvents = configParams.IsUseGameAnalytics();
    if (isTest()) {
        // The keys identify the game to the services; like the secret they stay out of the log.
        engine::Log::Progress(engine::LogLevel::Error, std::string("analytics: channel service ") +
                                                           (useChannel ? "used" : "not used") + ", event service " +
                                                           (useEvents ? "used" : "not used"));
    }
    if (!sdkLogic) return;
    if (useChannel) sdkLogic->ChannelAnalytics().Start(configParams.GetUmengAppkey(), configParams.GetUmengChannel());
    if (useEvents) {
        sdkLogic->EventAnalytics().Initialize(configParams.GetGameAnalyticsGamekey(),
                                              configParams.GetGameAnalyticsSecretkey());
    }
}

void SDKSupervisorDemo::Update() {
    // An advertisement runs on the frame clock, whatever the game's time scale.
    if (sdkLogic) sdkLogic->Update(engine::Time::unscaledDeltaTime());
}

void SDKSupervisorDemo::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && sdkLogic) sdkLogic->Call(kFocusGained, {});
}

void SDKSupervisorDemo::OnApplicationPause(bool paused) {
    if (paused && sdkLogic) sdkLogic->Call(kPaused, {});
}

// ---------------------------------------------------------------- advertisements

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
    nlohmann::ordered_json request{{AdMessage::kAdType, adType}, {AdMessage::kAdPlace, adPlace}};
    if (EventJson) request["eventJsonStr"] = std::move(*EventJson);
    DeployFunc(kShowAdvertisement, {request.dump()});
}

void SDKSupervisorDemo::receivedAdMsg(const engine::Json& jobj) {
    const std::optional<AdReport> message = ReadAdReport(jobj);
    if (!message) {
        engine::Log::Error("receivedAdMsg: a message whose numbers are not whole 32-bit numbers, dropped: " +
                           jobj.dump().substr(0, 160));
        return;
    }
    switch (message->msgType) {
        case AdMessage::kPlayStatus:
            if (message->value != 0) return;
            m_ADSPlaying = false;
            // An interstitial's end also pays what a closed, unrewarded video left pending.
            if (message->adType == kInterstitial) RunPendingCallback();
            return;
        case AdMessage::kRewardReport:
            if (message->value == 0) return;
            RunPendingCallback();
            m_ADSPlaying = false;
            return;
        case AdMessage::kAvailability:
            SetADSState(message->adType, message->value != 0);
            return;
        default:
            return;
    }
}

void SDKSupervisorDemo::RunPendingCallback() {
    if (!_isfinish) return;
    // Cleared before it runs: the callback may ask for the next advertisement.
    Callback pending = std::move(_isfinish);
    _isfinish = nullptr;
    pending();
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

void SDKSupervisorDemo::RemoveADS() { DeployFunc(kRemoveAdvertisement, {std::string(R"({"adType":0})")}); }

std::int32_t SDKSupervisorDemo::GetNotchHeight() const { return sdkLogic ? sdkLogic->CallInt(kNotchHeight) : 0; }

std::int32_t SDKSupervisorDemo::GetBannerHeight() const { return configParams.GetBannerHeight(); }

// ---------------------------------------------------------------- device

void SDKSupervisorDemo::Vibrator(std::int32_t vibratorTime) {
    if (CuttingState::codeDownTime > 0.0f) return;
    CuttingState::codeDownTime = kVibrationCoolDown;
    if (sdkLogic) sdkLogic->Call(kVibrate, {vibratorTime});
}

void SDKSupervisorDemo::Shark() { DeployFunc(kVibrate, {}); }

void SDKSupervisorDemo::Privacy() { DeployFunc(kShowConsent, {}); }

// ---------------------------------------------------------------- analytics

void SDKSupervisorDemo::GADesignEvent_NoKey(std::string_view strArgs) {
    if (!isInitSDK) return;
    NewDesignEvent(strArgs);
}

void SDKSupervisorDemo::GADesignEvent(std::string_view strArgs, const std::vector<std::string>& args) {
    if (!isInitSDK) return;
    const auto row = GameDataUtils::statisticsDatas.find(std::string(strArgs));
    if (row == GameDataUtils::statisticsDatas.end()) {
        engine::Log::Error(std::string(strArgs) + "   ----------错误不存在 key -------------" +
                           (args.empty() ? std::string() : args.front()));
        return;
    }
    std::string text = row->second.KeyValue;
    for (const std::string& part : args) text += ":" + part;
    NewDesignEvent(text);
}

void SDKSupervisorDemo::GADesignEvent(std::string_view strArgs, float eventValue) {
    if (sdkLogic) sdkLogic->EventAnalytics().AddDesignEvent(strArgs, eventValue);
}

void SDKSupervisorDemo::NewDesignEvent(std::string_view strEnd) {
    if (isTest()) engine::Log::Progress(engine::LogLevel::Error, std::string(strEnd) + std::string(kTestDataMark));
    // An event service that was not started lets the event go nowhere.
    if (sdkLogic) sdkLogic->EventAnalytics().AddDesignEvent(strEnd);
}

std::chrono::system_clock::time_point SDKSupervisorDemo::Now() {
    return clock ? clock() : std::chrono::system_clock::now();
}

std::string SDKSupervisorDemo::getCurDayString() { return DayStatistics::DayText(Now()); }

bool SDKSupervisorDemo::isNewPlayer() {
    return engine::PlayerPrefs::GetString(DayStatistics::kBirthDayKey) == getCurDayString();
}

void SDKSupervisorDemo::UserbirthDayInfor() {
    if (engine::PlayerPrefs::GetString(DayStatistics::kBirthDayKey).empty()) {
        engine::PlayerPrefs::SetString(DayStatistics::kBirthDayKey, getCurDayString());
    }
    if (sdkLogic) sdkLogic->EventAnalytics().SetCustomDimension01(isNewPlayer() ? "newPlayer" : "oldPlayer");
}

void SDKSupervisorDemo::caculatePlayer7Day() {
    DayStatistics::Run(Now(), [](std::string_view event) { GADesignEvent_NoKey(event); });
}

void SDKSupervisorDemo::FBDataPurchase(float price, std::int32_t state) {
    nlohmann::ordered_json report{{"type", "purchase"}, {"price", price}, {"status", state}};
    DeployFunc(kEventReport, {report.dump()});
}

void SDKSupervisorDemo::FBDataLevel(std::int32_t level) {
    nlohmann::ordered_json report{{"type", "level"}, {"level", std::to_string(level)}};
    DeployFunc(kEventReport, {report.dump()});
}

void SDKSupervisorDemo::FBDataTrutorial(std::int32_t success) {
    nlohmann::ordered_json report{{"type", "trutorial"}, {"success", success}};
    DeployFunc(kEventReport, {report.dump()});
}

void SDKSupervisorDemo::FBDataUnlock(std::int32_t line) {
    nlohmann::ordered_json report{{"type", "unlock"}, {"line", line}};
    DeployFunc(kEventReport, {report.dump()});
}

void SDKSupervisorDemo::UnlockForADS(std::int32_t level) { DeployFunc(kUnlockReport, {level}); }

void SDKSupervisorDemo::log2TT(std::string_view eventName, const std::vector<std::string>& keyArray,
                               const std::vector<std::string>& valueArray) {
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < keyArray.size() && i < valueArray.size(); ++i) values[keyArray[i]] = valueArray[i];
    DeployFunc(kAdRequestEvent, {std::string(eventName), values.dump()});
}

std::string SDKSupervisorDemo::log2TTFixedADS(std::string_view eventName, std::string_view value, bool SendInJava) {
    const nlohmann::ordered_json fixed{{"lev", ""}, {"ad_type", "vedio"}, {"ad_position", value}};
    std::string text = fixed.dump();
    if (!SendInJava) DeployFunc(kAdRequestEvent, {std::string(eventName), text});
    return text;
}

// ---------------------------------------------------------------- the bridge

void SDKSupervisorDemo::DeployFunc(std::string_view method, const SdkArguments& args) {
    if (AndroidSDKMsgHandler* bridge = _ins != nullptr ? _ins->_androidSDKMsgHandler.get() : nullptr) {
        bridge->DeployFunc(method, args);
    } else if (sdkLogic) {
        sdkLogic->Call(method, args);
    }
}

void SDKSupervisorDemo::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<SDKSupervisorDemo>("SDKSupervisorDemo");
    registry.Register<AndroidSDKMsgHandler>("AndroidSDKMsgHandler");
}

void SDKSupervisorDemo::ResetClassState() {
    _ins = nullptr;
    if (sdkLogic) sdkLogic->SetMessageReceiver({});
    sdkLogic.reset();
    isInitSDK = false;
    configParams.Reset();
    clock = nullptr;
}

}  // namespace Zentrik::SDKManager
