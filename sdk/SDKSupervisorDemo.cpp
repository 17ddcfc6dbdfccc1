#include "sdk/SDKSupervisorDemo.h"

#include <cstdio>
#include <string>
#include <utility>

#include "data/CuttingState.h"
#include "data/GameDataUtils.h"
#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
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
    // LATER(sdk): The remote-control timer and the device facts (initBT) arrive with the remote control configuration.
    _dBManager.StartLoading();
    caculatePlayer7Day();
}

void SDKSupervisorDemo::OnDestroy() {
    if (_ins == this) _ins = nullptr;
    if (sdkLogic) sdkLogic->SetMessageReceiver({});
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
    const bool useChannel = ConfigInt("isUseUmeng") == 1;
    const bool useEvents = ConfigInt("isUseGameAnalytics") == 1;
    if (isTest()) {
        // The keys identify the game to the services; like the secret they stay out of the log.
        engine::Log::Progress(engine::LogLevel::Error, std::string("analytics: channel service ") +
                                                           (useChannel ? "used" : "not used") + ", event service " +
                                                           (useEvents ? "used" : "not used"));
    }
    if (!sdkLogic) return;
    if (useChannel) sdkLogic->ChannelAnalytics().Start(ConfigText("umengAppkey"), ConfigText("umengChannel"));
    if (useEvents) {
        sdkLogic->EventAnalytics().Initialize(ConfigText("gameAnalyticsGamekey"), ConfigText("gameAnalyticsSecretkey"));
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

// ---------------------------------------------------------------- the SDK configuration

// LATER(sdk): The remote control configuration's other readers (IsShowReview, GetReviewUrl) join these.
void SDKSupervisorDemo::GetConfigParam() {
    if (configParams || !sdkLogic) return;
    const std::string text = sdkLogic->ReadStringField(kConfigField);
    if (text.empty()) return;
    std::string problem;
    auto parsed = engine::ParseJson(text, &problem);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("GetConfigParam: the SDK configuration is not a JSON object" +
                           (problem.empty() ? std::string() : " (" + problem + ")") + "; the run has none");
        return;
    }
    configParams = std::move(*parsed);
}

bool SDKSupervisorDemo::isTest() {
    if (isCommonLog == -1 && configParams) {
        const auto value = SdkMessageField::ReadInt(*configParams, "isCommonLog");
        if (value) {
            isCommonLog = *value;
        } else {
            engine::Log::Error("get isCommonLog configParams error \"isCommonLog\" is no whole number");
        }
    }
    return isCommonLog == 1;
}

std::int32_t SDKSupervisorDemo::ConfigInt(std::string_view key) {
    if (!configParams) return 0;
    const auto value = SdkMessageField::ReadInt(*configParams, key);
    if (!value) engine::Log::Error("SDK configuration: \"" + std::string(key) + "\" is no whole number; read as 0");
    return value.value_or(0);
}

std::string SDKSupervisorDemo::ConfigText(std::string_view key) {
    if (!configParams) return {};
    const auto found = configParams->find(key);
    if (found == configParams->end() || !found->is_string()) return {};
    return found->get<std::string>();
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

std::int32_t SDKSupervisorDemo::GetBannerHeight() const { return ConfigInt("bannerHeight"); }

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
    configParams.reset();
    isCommonLog = -1;
    clock = nullptr;
}

}  // namespace Zentrik::SDKManager
