/*
 * Runs a GET as a coroutine that looks at the pending request once a frame, and builds the network
 * time on top of it. The text form of the time call wraps the instant form, which hands
 * baseRequset a success step that reads the date header. That step finds the response through
 * _webRequest, which WebRequset points at the newest request. The date parser is a chain of small
 * readers, each cutting what it matched off the front of one shared view.
 */
#include "framework/services/WebRequestMonitor.h"

#include <array>
#include <charconv>
#include <chrono>
#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/DeviceFacts.h"
#include "engine/Log.h"
#include "engine/PendingHttpRequest.h"

namespace {

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDays = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// Reads a whole number of `minDigits` to `maxDigits` digits off the front of `text`.
std::optional<int> TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
    std::size_t digits = 0;
    while (digits < text.size() && digits < maxDigits && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Too few digits leave the text untouched. Digits beyond the maximum stay for the next reader,
    // so a day written "123" yields 12 and then fails on the space that must follow.
    if (digits < minDigits) return std::nullopt;
    int value = 0;
    // The callers ask for at most four digits, so the value fits an int and the conversion cannot
    // fail.
    std::from_chars(text.data(), text.data() + digits, value);
    text.remove_prefix(digits);
    return value;
}

bool TakeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// Gives the zero-based position of the first name the text starts with, so "Mar" gives 2 among the
// months. Case matters: "mar" matches nothing.
template <std::size_t N>
std::optional<int> TakeName(std::string_view& text, const std::array<std::string_view, N>& names) {
    for (std::size_t i = 0; i < N; ++i) {
        if (TakeText(text, names[i])) return static_cast<int>(i);
    }
    return std::nullopt;
}

}  // namespace

// The last date is not copied either, so dt stays empty in a copy until it reads an answer of its
// own.
WebRequestMonitor::WebRequestMonitor(const WebRequestMonitor& other)
    : ComponentT(other), HttpAddressGoogle(other.HttpAddressGoogle), reachability(other.reachability) {}

WebRequestMonitor::~WebRequestMonitor() = default;

void WebRequestMonitor::baseRequset(const std::string& http, Callback startWebRequset, Callback finishWebRequset,
                                    Callback Error) {
    // Start runs before the network check, so a caller without a network sees start and then
    // Error.
    if (startWebRequset) startWebRequset();
    const bool reachable = reachability ? reachability() : engine::DeviceFacts::InternetReachable();
    if (!reachable) {
        if (Error) Error();
        engine::Log::Error(kNoNetworkLine);
        return;
    }
    StartCoroutine(WebRequset(http, std::move(finishWebRequset), std::move(Error)));
}

// The parameters are taken by value so that they live in the coroutine's frame; a reference to the
// caller's string could dangle after the first suspension.
engine::Routine WebRequestMonitor::WebRequset(std::string http, Callback netCb, Callback netCbError) {
    engine::HttpRequest request;
    request.url = std::move(http);
    auto pending = std::make_shared<engine::PendingHttpRequest>(std::move(request));
    // The local pointer keeps this request alive across frames even when a later call replaces the
    // member.
    _webRequest = pending;
    while (!pending->done()) co_await engine::NextFrame{};
    if (!pending->response()->answered) {
        if (netCbError) netCbError();
        engine::Log::Error(kRequestErrorLine);
        engine::Log::Warning("WebRequestMonitor: " + pending->response()->error);
        co_return;
    }
    if (netCb) netCb();
}

void WebRequestMonitor::GetGMTUniversalTime(Callback startWebRequset, std::function<void(std::string)> finishWebRequset,
                                            Callback Error) {
    // The explicit function type directs the call to the instant overload below, not back to this
    // one.
    GetGMTUniversalTime(std::move(startWebRequset),
                        std::function<void(Zentrik::LocalDateTime)>(
                            [finish = std::move(finishWebRequset)](Zentrik::LocalDateTime time) {
                                if (finish) finish(UniversalTimeText(time));
                            }),
                        std::move(Error));
}

void WebRequestMonitor::GetGMTUniversalTime(Callback startWebRequset,
                                            std::function<void(Zentrik::LocalDateTime)> finishWebRequset,
                                            Callback Error) {
    // Start and Error run here as they do for a missing network, so a caller showing a wait
    // indicator can still take it down.
    if (HttpAddressGoogle.empty()) {
        if (startWebRequset) startWebRequset();
        engine::Log::Warning("WebRequestMonitor: no network-time address is set; the time is not asked");
        if (Error) Error();
        return;
    }
    baseRequset(
        HttpAddressGoogle, std::move(startWebRequset),
        [this, finish = std::move(finishWebRequset)] {
            // With no finish callback the header is not read, and dt keeps its earlier value.
            if (!finish) return;
            if (const auto time = ReadAnswerDate()) finish(*time);
        },
        std::move(Error));
}

const engine::HttpResponse* WebRequestMonitor::lastResponse() const {
    return _webRequest ? _webRequest->response() : nullptr;
}

std::optional<Zentrik::LocalDateTime> WebRequestMonitor::ReadAnswerDate() {
    const engine::HttpResponse* response = lastResponse();
    const auto header = response != nullptr ? response->Header("date") : std::nullopt;
    if (!header || header->empty()) return std::nullopt;
    // A date that cannot be parsed clears dt, while a missing or empty header, which returned
    // above, leaves the earlier date in place.
    dt = ParseHttpDate(*header);
    if (!dt) engine::Log::Warning("WebRequestMonitor: the answer's date \"" + *header + "\" is not an HTTP date");
    return dt;
}

// The order of the readers is the format itself: each one needs the text its predecessor left, and
// the first mismatch ends the parse. The weekday must be a known name but is not compared with the
// date.
std::optional<Zentrik::LocalDateTime> WebRequestMonitor::ParseHttpDate(std::string_view text) {
    using namespace std::chrono;
    if (!TakeName(text, kDays) || !TakeText(text, ", ")) return std::nullopt;
    const auto day = TakeNumber(text, 1, 2);
    if (!day || !TakeText(text, " ")) return std::nullopt;
    const auto month = TakeName(text, kMonths);
    if (!month || !TakeText(text, " ")) return std::nullopt;
    const auto yearNumber = TakeNumber(text, 4, 4);
    if (!yearNumber || !TakeText(text, " ")) return std::nullopt;
    const auto hour = TakeNumber(text, 2, 2);
    if (!hour || !TakeText(text, ":")) return std::nullopt;
    const auto minute = TakeNumber(text, 2, 2);
    if (!minute || !TakeText(text, ":")) return std::nullopt;
    const auto second = TakeNumber(text, 2, 2);
    if (!second || !TakeText(text, " GMT") || !text.empty()) return std::nullopt;
    // Second 60 is let through for leap seconds; since the parts are added as durations, 23:59:60
    // becomes 00:00:00 of the next day.
    if (*hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
    // TakeName counts from 0 and calendar months from 1, so "Dec" is 11 + 1 = 12.
    const year_month_day date{year{*yearNumber}, std::chrono::month{static_cast<unsigned>(*month + 1)},
                              std::chrono::day{static_cast<unsigned>(*day)}};
    // Rejects days the month does not have, such as 0 or 30 February.
    if (!date.ok()) return std::nullopt;
    return sys_days(date) + hours(*hour) + minutes(*minute) + seconds(*second);
}

std::string WebRequestMonitor::UniversalTimeText(Zentrik::LocalDateTime time) {
    using namespace std::chrono;
    // Rounding down, not towards zero, keeps the time of day non-negative for instants before the
    // epoch too.
    const auto day = floor<days>(time);
    const year_month_day date(day);
    const hh_mm_ss<seconds> clock(floor<seconds>(time - day));
    // Hours 0 and 12 both become 12, and 14 becomes 2. The text carries no morning or afternoon
    // mark, so 02:00 and 14:00 read the same.
    const int hour12 = clock.hours().count() % 12 == 0 ? 12 : static_cast<int>(clock.hours().count() % 12);
    return std::to_string(static_cast<int>(date.year())) + "/" + std::to_string(static_cast<unsigned>(date.month())) +
           "/" + std::to_string(static_cast<unsigned>(date.day())) + "/" + std::to_string(hour12) + "/" +
           std::to_string(clock.minutes().count()) + "/" + std::to_string(clock.seconds().count());
}

void WebRequestMonitor::RegisterComponent(engine::ComponentRegistry& registry) {
    registry.Register<WebRequestMonitor>("WebRequestMonitor");
}
