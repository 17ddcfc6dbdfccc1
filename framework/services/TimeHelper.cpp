/*
 * Converts between seconds and logic frames, and between clock instants, numeric stamps and local
 * calendar fields. Current time comes from the system clock through GetCurrentTime, so elapsed
 * times follow any change made to the device clock.
 */
#include "framework/services/TimeHelper.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "engine/Log.h"

namespace Zentrik {

std::int32_t TimeHelper::TotalCaculateLogicFrameCount(float duration) {
    // Single precision on purpose: 1.1f * 60 is exactly 66 in float but just above it in double.
    const float frames = static_cast<float>(GameIndex) * duration;
    // Rounding up gives a short delay at least one frame: 0.01 s is 0.6 frames and becomes 1.
    return static_cast<std::int32_t>(std::ceil(frames));
}

std::int64_t TimeHelper::GetTimeStamp() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(GetCurrentTime().time_since_epoch()).count();
}

LocalDateTime TimeHelper::GetCurrentTime() { return std::chrono::system_clock::now(); }

LocalDateTime TimeHelper::CaculateFinishTime(TimeSpan span) { return GetCurrentTime() + span; }

std::int32_t TimeHelper::CaculateGapTime(std::int64_t span) {
    // Division cuts toward zero: 1999 ms elapsed gives 1, and a stamp 500 ms ahead gives 0.
    return static_cast<std::int32_t>((GetTimeStamp() - span) / 1000);
}

std::optional<LocalDateTime> TimeHelper::GetTime(std::string_view timeStamp) {
    // Seven zeros multiply by ten million in text: "12" becomes 120000000 ticks, or 12 s. A
    // product too large for 64 bits then shows up as a parse error.
    const std::string tickText = std::string(timeStamp) + "0000000";
    std::int64_t tickCount = 0;
    const char* const end = tickText.data() + tickText.size();
    const auto [stop, error] = std::from_chars(tickText.data(), end, tickCount);
    const TimeTicks ticks(tickCount);
    // The end check rejects trailing text: for "12a" parsing stops at the letter without an error.
    if (error != std::errc() || stop != end || !TicksFitSpan<TimeSpan>(ticks)) {
        engine::Log::Error("TimeHelper::GetTime: not a time stamp in seconds: \"" + std::string(timeStamp) + "\"");
        return std::nullopt;
    }
    return LocalDateTime(std::chrono::duration_cast<TimeSpan>(ticks));
}

std::int64_t TimeHelper::ConvertDateTimeInt(LocalDateTime time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}

std::tm TimeHelper::LocalCalendar(LocalDateTime time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm fields{};
    // localtime_r fills the caller's struct, not a buffer shared with other calls.
    localtime_r(&seconds, &fields);
    return fields;
}

LocalDateTime TimeHelper::FromLocalCalendar(std::tm fields) {
    // mktime may rewrite the fields it is given, which here is the by-value copy.
    fields.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&fields));
}

}  // namespace Zentrik
