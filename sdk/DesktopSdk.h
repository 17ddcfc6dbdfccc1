#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/DesktopSdkConfig.h"
#include "sdk/IAdOverlay.h"
#include "sdk/IChannelAnalytics.h"
#include "sdk/IEventAnalytics.h"
#include "sdk/ISdkBackend.h"

namespace Zentrik::SDKManager {

// The SDK of the desktop game, answering the way a phone's SDK does:
// - "params": the configuration of its settings (none without one);
// - "de": a device id made on the first run and kept in the preference store;
// - "nh": 0, a desktop window has no notch;
// - "vibrator": a rumble where the machine has a motor, otherwise counted;
// - "cc": shows an interstitial or rewarded video over the game (IAdOverlay), for
//   its duration in game time, with a close control after a few seconds; a video
//   pays its reward only when watched to the end. It reports availability after
//   a load delay (msgType 0), the reward (1) and the end of play (2) as JSON
//   messages, each delivered once at the next Update on the main thread.
class DesktopSdk final : public ISdkBackend {
public:
    // The preference key of the device id.
    static constexpr std::string_view kDeviceIdKey = "DesktopSdkDeviceId";

    // `events` and `channel` are the analytics services that go with it (both may be the same object).
    DesktopSdk(DesktopSdkConfig config, std::shared_ptr<IEventAnalytics> events,
               std::shared_ptr<IChannelAnalytics> channel);

    void Call(std::string_view method, const SdkArguments& args) override;
    [[nodiscard]] std::int32_t CallInt(std::string_view method) override;
    [[nodiscard]] std::string CallString(std::string_view method) override;
    [[nodiscard]] std::string ReadStringField(std::string_view field) override;
    void SetMessageReceiver(SdkMessageReceiver receiver) override { receiver_ = std::move(receiver); }
    void Update(float deltaSeconds) override;
    [[nodiscard]] IEventAnalytics& EventAnalytics() override { return *events_; }
    [[nodiscard]] IChannelAnalytics& ChannelAnalytics() override { return *channel_; }

    // Where a shown advertisement is drawn; without one it runs unseen (headless).
    void UseOverlay(std::unique_ptr<IAdOverlay> overlay) { overlay_ = std::move(overlay); }
    // The player taps the close control (ignored before it is offered).
    void CloseAdvertisement();

    [[nodiscard]] bool Showing() const { return showing_.adType != kNone; }
    [[nodiscard]] std::int32_t ShowingType() const { return showing_.adType; }
    // Advertisements of `adType` shown so far this run.
    [[nodiscard]] int ShownCount(std::int32_t adType) const {
        return adType == kInterstitial || adType == kVideo ? LoadOf(adType).shown : 0;
    }
    // Vibrations asked for on a machine without a rumble motor.
    [[nodiscard]] int UnfeltVibrations() const { return unfeltVibrations_; }
    [[nodiscard]] int Vibrations() const { return vibrations_; }
    [[nodiscard]] const DesktopSdkConfig& Config() const { return config_; }

private:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kInterstitial = 1;
    static constexpr std::int32_t kVideo = 2;
    // The kinds it loads: the interstitial and the video.
    static constexpr std::array<std::int32_t, 2> kLoadedTypes = {kInterstitial, kVideo};

    struct Load {
        double secondsLeft = 0.0;  // until the next availability report
        bool ready = false;
        int shown = 0;
    };
    struct ShownAdvertisement {
        std::int32_t adType = kNone;
        double elapsed = 0.0;
        double duration = 0.0;
        int presentedSeconds = -1;  // what the overlay shows now
        bool presentedClosable = false;
    };

    void ShowAdvertisement(std::string_view requestJson);
    void AdvanceLoads(double seconds);
    void AdvanceShowing(double seconds);
    // Ends the shown advertisement: a reward first when a video was watched to the end.
    void EndShowing(bool watchedToTheEnd);
    void Present();
    [[nodiscard]] bool Closable() const;
    [[nodiscard]] Load& LoadOf(std::int32_t adType);
    [[nodiscard]] const Load& LoadOf(std::int32_t adType) const;
    void Post(std::string json);
    void Vibrate(int milliseconds);

    DesktopSdkConfig config_;
    std::shared_ptr<IEventAnalytics> events_;
    std::shared_ptr<IChannelAnalytics> channel_;
    std::unique_ptr<IAdOverlay> overlay_;
    SdkMessageReceiver receiver_;
    std::vector<std::string> outbox_;      // messages waiting for the next Update
    std::vector<std::string> delivering_;  // the ones being delivered (kept to reuse their memory)
    std::array<Load, 2> loads_;
    ShownAdvertisement showing_;
    std::string deviceId_;
    std::mt19937 random_;
    int unfeltVibrations_ = 0;
    int vibrations_ = 0;
};

}  // namespace Zentrik::SDKManager
