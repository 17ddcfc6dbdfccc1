/*
 * Keeps in memory what both analytics services are told, so a test can drive the code under test
 * and then compare the record. Events of both forms go into one list in call order, while the
 * keys, the channel and the dimension hold just the latest value.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sdk/IChannelAnalytics.h"
#include "sdk/IEventAnalytics.h"

namespace Zentrik::SDKManager {

// Both analytics services as a record of what they were told, for tests.
class RecordingAnalytics final : public IEventAnalytics, public IChannelAnalytics {
public:
    void Initialize(std::string_view gameKey, std::string_view secretKey) override;
    void Start(std::string_view appKey, std::string_view channel) override;
    // Events are recorded whether or not a service was started: it shows what the supervisor sent.
    [[nodiscard]] bool Started() const override { return eventStarted_ || channelStarted_; }
    void SetCustomDimension01(std::string_view dimension) override { dimension_ = dimension; }
    // Recorded without "=", which tells it from an event sent with a value.
    void AddDesignEvent(std::string_view eventId) override { designEvents_.emplace_back(eventId); }
    void AddDesignEvent(std::string_view eventId, float value) override;

    // A reference to the live list: later events show up in it, and Clear empties it.
    [[nodiscard]] const std::vector<std::string>& DesignEvents() const { return designEvents_; }
    [[nodiscard]] const std::string& CustomDimension() const { return dimension_; }
    [[nodiscard]] bool EventServiceStarted() const { return eventStarted_; }
    [[nodiscard]] bool ChannelServiceStarted() const { return channelStarted_; }
    [[nodiscard]] const std::string& GameKey() const { return gameKey_; }
    [[nodiscard]] const std::string& AppKey() const { return appKey_; }
    [[nodiscard]] const std::string& Channel() const { return channel_; }
    // Forgets the events alone; started flags, keys and dimension stay, so a test can begin a new
    // phase without starting the services again.
    void Clear() { designEvents_.clear(); }

private:
    std::vector<std::string> designEvents_;
    std::string dimension_;
    std::string gameKey_, appKey_, channel_;
    bool eventStarted_ = false;
    bool channelStarted_ = false;
};

}  // namespace Zentrik::SDKManager
