#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/services/TimeHelper.h"

namespace engine {
class ComponentRegistry;
class PendingHttpRequest;
struct HttpResponse;
}  // namespace engine

// The framework's small web helper: an HTTPS GET run on a worker thread and
// polled once a frame by a routine, with start, success and error callbacks; on
// top of it the current time read from the "date" header of a web server's
// answer. The frame never waits for the network. Main thread only.
class WebRequestMonitor final : public engine::ComponentT<WebRequestMonitor> {
public:
    using Callback = std::function<void()>;

    static constexpr std::string_view kNoNetworkLine = "该设备无网络连接";
    static constexpr std::string_view kRequestErrorLine = "----------- 请求出错网络超时 系统错误 ---------------";

    WebRequestMonitor() = default;
    // A copy takes the address; a request in flight stays with the original.
    WebRequestMonitor(const WebRequestMonitor& other);
    ~WebRequestMonitor() override;

    // The address whose answers carry the time (a setting; empty: the time is never asked).
    std::string HttpAddressGoogle;
    // The last date read from a "date" header.
    std::optional<Zentrik::LocalDateTime> dt;
    // Whether the device could reach the internet; the device's own answer unless a test sets another.
    std::function<bool()> reachability;

    // GET `http`: `startWebRequset` at once, then `finishWebRequset` when any HTTP
    // answer came, or `Error` (logged) when there is no network or no answer.
    void baseRequset(const std::string& http, Callback startWebRequset, Callback finishWebRequset, Callback Error);
    // The frame-stepped routine behind baseRequset.
    engine::Routine WebRequset(std::string http, Callback netCb, Callback netCbError);
    // The network time as "yyyy/M/d/h/m/s" in UTC (the hour on the 12-hour clock); an
    // answer without a readable "date" header runs neither the finish nor the error callback.
    void GetGMTUniversalTime(Callback startWebRequset, std::function<void(std::string)> finishWebRequset,
                             Callback Error);
    // The same as the instant itself.
    void GetGMTUniversalTime(Callback startWebRequset, std::function<void(Zentrik::LocalDateTime)> finishWebRequset,
                             Callback Error);

    // The answer of the last request once it came; none before and while it runs.
    [[nodiscard]] const engine::HttpResponse* lastResponse() const;

    // An HTTP date ("Thu, 17 Dec 2026 14:05:06 GMT"); none when it is not one.
    [[nodiscard]] static std::optional<Zentrik::LocalDateTime> ParseHttpDate(std::string_view text);
    // "2026/12/17/2/5/6" for 17 December 2026, 14:05:06 UTC.
    [[nodiscard]] static std::string UniversalTimeText(Zentrik::LocalDateTime time);

    static void RegisterComponent(engine::ComponentRegistry& registry);

private:
    // The success step of the time forms: the date of the last answer, read and kept in dt.
    [[nodiscard]] std::optional<Zentrik::LocalDateTime> ReadAnswerDate();

    std::shared_ptr<engine::PendingHttpRequest> _webRequest;
};
