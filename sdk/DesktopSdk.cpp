/*
 * Imitates a phone's SDK on a desktop, with advertisements simulated by timers. Call starts a show
 * or a vibration, while Update moves the load and show timers forward and then delivers the queued
 * messages. Nothing reaches the receiver directly: the advertisement code posts to an outbox that
 * only Update empties, so a caller never gets its answer inside its own call. Each advertisement
 * type goes from loading to ready to showing and back to loading, and one at most is on screen.
 */
#include "sdk/DesktopSdk.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Haptics.h"
#include "engine/JsonText.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "sdk/AdMessage.h"
#include "sdk/SdkMessageField.h"

namespace Zentrik::SDKManager {
namespace {

constexpr std::string_view kShowAdvertisement = "cc";
constexpr std::string_view kVibrate = "vibrator";
constexpr std::string_view kDeviceId = "de";
constexpr std::string_view kConfigField = "params";
// The length of "vibrator" without a length: the phone SDK's own short buzz.
constexpr int kDefaultVibrationMilliseconds = 50;
constexpr int kDeviceIdBytes = 16;

// A message of the SDK to the game's advertisement receiver.
std::string ReceiverMessage(std::int32_t msgType, std::int32_t adType, std::string_view key, std::int32_t value) {
    // The ordered JSON type keeps the keys in the order written here; the plain one would sort
    // them by name.
    return nlohmann::ordered_json{{AdMessage::kFunction, AdMessage::kReceiver},
                                  {AdMessage::kMsgType, msgType},
                                  {AdMessage::kAdType, adType},
                                  {key, value}}
        .dump();
}

std::string NewDeviceId(std::mt19937& random) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::uniform_int_distribution<int> byte(0, 255);
    std::string id;
    for (int i = 0; i < kDeviceIdBytes; ++i) {
        const int value = byte(random);
        // Each byte becomes two hex digits, high half first: 175 gives 10 and 15, written "af".
        // The 16 bytes make an id of 32 characters.
        id += kHex[value >> 4];
        id += kHex[value & 15];
    }
    return id;
}

}  // namespace

DesktopSdk::DesktopSdk(DesktopSdkConfig config, std::shared_ptr<IEventAnalytics> events,
                       std::shared_ptr<IChannelAnalytics> channel)
    : config_(std::move(config)),
      events_(std::move(events)),
      channel_(std::move(channel)),
      random_(std::random_device{}()) {
    // Both types start with a full delay, so the first availability report waits for that much
    // Update time.
    for (Load& load : loads_) load.secondsLeft = config_.loadDelaySeconds;
}

void DesktopSdk::Call(std::string_view method, const SdkArguments& args) {
    if (method == kShowAdvertisement) {
        // Exactly one argument holding text is accepted; for another count or type the pointer
        // stays null.
        const auto* request = args.size() == 1 ? std::get_if<std::string>(&args.front()) : nullptr;
        if (request == nullptr) {
            engine::Log::Error("DesktopSdk: \"cc\" needs one JSON text; the advertisement is not shown");
            return;
        }
        ShowAdvertisement(*request);
    } else if (method == kVibrate) {
        const auto* length = args.size() == 1 ? std::get_if<std::int32_t>(&args.front()) : nullptr;
        // A missing length, or one of another type, falls back to the default instead of dropping
        // the vibration.
        Vibrate(length != nullptr ? *length : kDefaultVibrationMilliseconds);
    }
    // "jj", "ii", "dd", "showConsent", "hh", "ff", "AdRequestEvent": a desktop has nothing to do for them.
}

std::int32_t DesktopSdk::CallInt(std::string_view /*method*/) { return 0; }

std::string DesktopSdk::CallString(std::string_view method) {
    if (method != kDeviceId) return {};
    // The id is looked for in memory, then in the preference store, and made only when both are
    // empty. Saving it at once keeps it the same on the next run.
    if (!deviceId_.empty()) return deviceId_;
    deviceId_ = engine::PlayerPrefs::GetString(kDeviceIdKey);
    if (deviceId_.empty()) {
        deviceId_ = NewDeviceId(random_);
        engine::PlayerPrefs::SetString(kDeviceIdKey, deviceId_);
    }
    return deviceId_;
}

std::string DesktopSdk::ReadStringField(std::string_view field) {
    return field == kConfigField ? config_.params : std::string();
}

void DesktopSdk::Update(float deltaSeconds) {
    // A negative, infinite or NaN frame time counts as zero. A NaN added to the elapsed time would
    // stay there, and the advertisement could never reach its end.
    const double seconds = std::isfinite(deltaSeconds) && deltaSeconds > 0.0f ? deltaSeconds : 0.0;
    // Loads advance before the show, so an advertisement that ends in this frame starts its new
    // delay in the next one. Messages from both steps still go out in this frame.
    AdvanceLoads(seconds);
    AdvanceShowing(seconds);
    // A receiver may ask for more (the next video) while it runs; those messages wait for the next frame.
    delivering_.swap(outbox_);
    for (const std::string& json : delivering_) {
        if (receiver_) receiver_(json);
    }
    // The list must be empty here, because the next swap makes it the outbox and anything left
    // would be delivered again.
    delivering_.clear();
}

// ---------------------------------------------------------------- advertisements

DesktopSdk::Load& DesktopSdk::LoadOf(std::int32_t adType) { return loads_[adType == kInterstitial ? 0 : 1]; }

const DesktopSdk::Load& DesktopSdk::LoadOf(std::int32_t adType) const {
    return loads_[adType == kInterstitial ? 0 : 1];
}

void DesktopSdk::AdvanceLoads(double seconds) {
    for (const std::int32_t adType : kLoadedTypes) {
        Load& load = LoadOf(adType);
        // A type that is ready or on screen does not count down, while the other type goes on
        // loading.
        if (load.ready || showing_.adType == adType) continue;
        load.secondsLeft -= seconds;
        if (load.secondsLeft > 0.0) continue;
        // The draw lies from 0 up to but not including 1, so a fill rate of 0 never finds an
        // advertisement, 1 always does, and 0.25 does so about one time in four.
        load.ready = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < config_.fillRate;
        // Reported for a failed load too, with 0, so the game also hears that nothing is
        // available.
        Post(ReceiverMessage(AdMessage::kAvailability, adType, AdMessage::kHasAd, load.ready ? 1 : 0));
        // A load that found nothing tries again after the same delay.
        load.secondsLeft = config_.loadDelaySeconds;
    }
}

void DesktopSdk::ShowAdvertisement(std::string_view requestJson) {
    const auto request = engine::ParseJson(requestJson);
    const auto adType =
        request && request->is_object() ? SdkMessageField::ReadInt(*request, AdMessage::kAdType) : std::nullopt;
    if (!adType) {
        engine::Log::Error("DesktopSdk: an advertisement request that is not {\"adType\", \"adPlace\"}: " +
                           std::string(requestJson.substr(0, 160)));
        return;
    }
    if (*adType != kInterstitial && *adType != kVideo) return;  // a desktop shows no banner
    if (Showing()) {
        // The one on screen ends first; its end is the end the game hears.
        engine::Log::Warning("DesktopSdk: an advertisement was asked for while another one shows; it is not shown");
        return;
    }
    if (!LoadOf(*adType).ready) {
        // Nothing to show: the play ends at once, as a phone's SDK reports it.
        Post(ReceiverMessage(AdMessage::kPlayStatus, *adType, AdMessage::kAdPlayStatus, 0));
        return;
    }
    // Showing uses up the loaded advertisement; another show of this type needs a new load, whose
    // delay is set when this one ends.
    LoadOf(*adType).ready = false;
    ++LoadOf(*adType).shown;
    // The reset also puts the presented seconds back to -1, so the Present call below does not
    // mistake the previous advertisement's state for this one's.
    showing_ = {};
    showing_.adType = *adType;
    showing_.duration = *adType == kVideo ? config_.videoSeconds : config_.interstitialSeconds;
    // The callback holds a plain pointer to this object, which also owns the overlay.
    if (overlay_) overlay_->Show(*adType, [this] { CloseAdvertisement(); });
    Present();
}

void DesktopSdk::AdvanceShowing(double seconds) {
    if (!Showing()) return;
    showing_.elapsed += seconds;
    // Tested before the early close, so a frame long enough to reach both limits counts as watched
    // to the end.
    if (showing_.elapsed >= showing_.duration) return EndShowing(true);
    if (config_.closedEarly && Closable()) return EndShowing(false);
    Present();
}

bool DesktopSdk::Closable() const { return showing_.elapsed >= config_.closableAfterSeconds; }

void DesktopSdk::CloseAdvertisement() {
    // For a 30 s video closable after 5 s, a tap at 3 s is ignored and a tap at 12 s ends it
    // without a reward.
    if (!Showing() || !Closable()) return;
    EndShowing(showing_.elapsed >= showing_.duration);
}

void DesktopSdk::EndShowing(bool watchedToTheEnd) {
    // Copied because showing_ is reset below, while the type is still needed to restart its load.
    const std::int32_t adType = showing_.adType;
    if (adType == kVideo && watchedToTheEnd)
        Post(ReceiverMessage(AdMessage::kRewardReport, adType, AdMessage::kReward, 1));
    // Posted after the reward, and the outbox keeps that order, so the game knows of the reward
    // before it hears that play has ended.
    Post(ReceiverMessage(AdMessage::kPlayStatus, adType, AdMessage::kAdPlayStatus, 0));
    // Cleared before the overlay is hidden, so a close callback arriving during Hide finds nothing
    // showing and cannot end the advertisement twice.
    showing_ = {};
    LoadOf(adType).secondsLeft = config_.loadDelaySeconds;
    if (overlay_) overlay_->Hide();
}

void DesktopSdk::Present() {
    if (!overlay_ || !Showing()) return;
    // Rounding up keeps the countdown at 1 until the end: with 15 s in all and 14.2 s elapsed, the
    // remaining 0.8 s is shown as 1.
    const int secondsLeft = static_cast<int>(std::ceil(showing_.duration - showing_.elapsed));
    // The overlay is told only what changed: its texts are made once a second, not once a frame.
    if (secondsLeft == showing_.presentedSeconds && Closable() == showing_.presentedClosable) return;
    showing_.presentedSeconds = secondsLeft;
    showing_.presentedClosable = Closable();
    overlay_->Present(secondsLeft, Closable());
}

void DesktopSdk::Post(std::string json) { outbox_.push_back(std::move(json)); }

// ---------------------------------------------------------------- device

void DesktopSdk::Vibrate(int milliseconds) {
    // Counts each request, felt or not; the second counter below grows only when the rumble fails.
    ++vibrations_;
    if (engine::Haptics::Rumble(milliseconds)) return;
    // The old value is compared, so the log line appears for the first unfelt vibration only.
    if (unfeltVibrations_++ == 0) {
        engine::Log::Info("DesktopSdk: no controller or haptic device can rumble; vibrations are counted, not felt");
    }
}

}  // namespace Zentrik::SDKManager
