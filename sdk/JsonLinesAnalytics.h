#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "sdk/IChannelAnalytics.h"
#include "sdk/IEventAnalytics.h"

namespace Zentrik::SDKManager {

// Both analytics services of the desktop: every event becomes one JSON line
// appended to "analytics.jsonl" in the data folder, e.g.
//   {"time":"2026-12-25T03:58:00Z","service":"event","type":"design","event":"Offline_X1","dimension01":"newPlayer"}
// A file that would grow past its bound (kMaxFileBytes) is moved to "analytics.1.jsonl"
// (replacing the older one) and a new one begun, so the two never hold more than
// twice that. No key is ever written: a start line only says which service began.
class JsonLinesAnalytics final : public IEventAnalytics, public IChannelAnalytics {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{4} << 20;
    static constexpr std::string_view kFileName = "analytics.jsonl";
    static constexpr std::string_view kOlderFileName = "analytics.1.jsonl";

    explicit JsonLinesAnalytics(std::filesystem::path dataDirectory, Clock clock = {},
                                std::uintmax_t maxFileBytes = kMaxFileBytes);

    void Initialize(std::string_view gameKey, std::string_view secretKey) override;
    void Start(std::string_view appKey, std::string_view channel) override;
    [[nodiscard]] bool Started() const override { return eventStarted_ || channelStarted_; }
    void SetCustomDimension01(std::string_view dimension) override;
    void AddDesignEvent(std::string_view eventId) override;
    void AddDesignEvent(std::string_view eventId, float value) override;

    [[nodiscard]] std::filesystem::path File() const { return directory_ / kFileName; }
    // Lines that could not be written (a full disk, a read-only folder); each failure is logged once.
    [[nodiscard]] int LostLines() const { return lostLines_; }

private:
    // Appends one line (a JSON object's text) to the file, rotating it first when it would grow too large.
    void Append(std::string_view service, std::string_view type, std::string_view fieldsJson);
    void RotateIfFull(std::uintmax_t nextLineBytes);

    std::filesystem::path directory_;
    Clock clock_;
    std::uintmax_t maxFileBytes_;
    std::string dimension_;  // written with each design event
    bool eventStarted_ = false;
    bool channelStarted_ = false;
    int lostLines_ = 0;
};

}  // namespace Zentrik::SDKManager
