#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/RemoteControlSettings.h"
#include "engine/WorkerTimer.h"

namespace Zentrik::SDKManager {

// The ad-control server's per-device "BT" flag. A timer on a worker thread asks
// the server with a signed request, first 2 s after Start, then every 5 s, until
// a non-empty answer came or three requests went unanswered. The flag counts only
// on a device that carries the marker directory (IsShowBT). Without an address,
// a signing key and a pinned serial no request is made at all.
//
// isBT and reqBTFailTimes are written by the worker and read by the main thread,
// so they are atomics: plain integers shared so would be a data race. Everything
// else the worker reads is written before the timer starts.
class RemoteControl {
public:
    // Sends `body` to `url` and answers the answer's text; none when no answer came.
    using Poster = std::function<std::optional<std::string>(const std::string& url, const std::string& body)>;

    static constexpr std::chrono::milliseconds kFirstTick{2000};
    static constexpr std::chrono::milliseconds kTickPeriod{5000};
    static constexpr std::chrono::milliseconds kRequestTimeout{1000};
    // More unanswered requests than this end the asking for the run.
    static constexpr std::int32_t kMaxFailedRequests = 2;
    static constexpr std::int32_t kNoAnswerYet = -1;
    // An answer longer than this is no answer of ours.
    static constexpr std::size_t kMaxAnswerBytes = 64 * 1024;
    // Where the marker directory lies, directly under the device's external storage.
    static constexpr std::string_view kMarkerDirectory = "/kq_bt";

    // Who is asking: the device id, the app's package name and its product name.
    struct DeviceFacts {
        std::string deviceId;
        std::string identifier;
        std::string productName;
    };

    explicit RemoteControl(RemoteControlSettings settings);
    ~RemoteControl();
    RemoteControl(const RemoteControl&) = delete;
    RemoteControl& operator=(const RemoteControl&) = delete;

    // Replaces the HTTPS exchange (tests); call before Start.
    void SetPoster(Poster poster) { poster_ = std::move(poster); }

    // Keeps the facts and starts the timer (nothing starts without the settings).
    void Start(DeviceFacts facts, bool hasBTDir, std::chrono::milliseconds firstTick = kFirstTick,
               std::chrono::milliseconds period = kTickPeriod);
    // One tick of the timer: at most one request. Runs on the timer's worker.
    void GetBTConf();
    // The signed POST of `data` to `url` over pinned HTTPS; none (logged) when no answer came.
    [[nodiscard]] std::optional<std::string> HttpPost(const std::string& url, const std::string& data) const;

    // The server granted the flag and the marker directory exists.
    [[nodiscard]] bool IsShowBT() const { return hasBTDir_ && isBT.load() == 1; }
    [[nodiscard]] bool hasBTDir() const { return hasBTDir_; }
    // No tick will ask again.
    [[nodiscard]] bool stopped() const { return configJobTimer_.stopped(); }
    [[nodiscard]] const DeviceFacts& facts() const { return facts_; }

    // -1 until the server answered, then its flag (0 when the answer was not for us).
    std::atomic<std::int32_t> isBT{kNoAnswerYet};
    // Requests that got no answer.
    std::atomic<std::int32_t> reqBTFailTimes{0};

private:
    // The request body: the five keys, signed, wrapped; none (logged) when it cannot be built.
    [[nodiscard]] std::optional<std::string> RequestBody() const;
    // The flag an answer's text grants; none (logged) when the text is not a signed answer.
    [[nodiscard]] std::optional<std::int32_t> FlagOfAnswer(std::string_view text) const;

    RemoteControlSettings settings_;
    DeviceFacts facts_;
    bool hasBTDir_ = false;
    Poster poster_;
    std::atomic<bool> cancel_{false};  // set when we go away: a request in flight ends at once
    engine::WorkerTimer configJobTimer_;
};

}  // namespace Zentrik::SDKManager
