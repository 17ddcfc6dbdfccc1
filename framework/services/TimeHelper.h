#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <optional>
#include <ratio>
#include <string_view>

namespace Zentrik {

// A local date and time is kept as the instant itself on the device clock; its calendar fields
// in the device's time zone are read with TimeHelper::LocalCalendar and built with
// TimeHelper::FromLocalCalendar. Holding the instant, not the wall-clock reading, keeps
// differences and the seconds-since-1970 conversions right across daylight-saving changes.
using LocalDateTime = std::chrono::system_clock::time_point;
using TimeSpan = LocalDateTime::duration;
// Time stamps of the saves are read in 100-nanosecond ticks.
using TimeTicks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

// Whether `ticks` lie strictly inside the range of a clock that counts `Span`s. The bounds are
// compared in the coarser of the two units, so nothing overflows whichever the clock counts:
// libstdc++'s system clock counts nanoseconds, libc++'s microseconds, whose range is wider
// than 64 bits of ticks.
template <typename Span>
[[nodiscard]] constexpr bool TicksFitSpan(TimeTicks ticks) {
    if constexpr (std::ratio_less_equal_v<typename Span::period, TimeTicks::period>) {
        constexpr auto kMax = std::chrono::duration_cast<TimeTicks>(Span::max());
        constexpr auto kMin = std::chrono::duration_cast<TimeTicks>(Span::min());
        return ticks > kMin && ticks < kMax;
    } else {
        const auto span = std::chrono::duration_cast<Span>(ticks);
        return span > Span::min() && span < Span::max();
    }
}

// The logic frame rate and the small date and time conversions of the game.
class TimeHelper {
public:
    // Logic frames per second; the engine's target frame rate too.
    static constexpr std::int32_t GameIndex = 60;

    // Seconds to logic frames: the product with GameIndex is taken in single precision and rounded
    // up (0.03 s -> 2, 1.1 s -> 66). Zero or negative durations give 0 or a negative count.
    [[nodiscard]] static std::int32_t TotalCaculateLogicFrameCount(float duration);

    // Milliseconds since 1970-01-01 00:00 UTC, fraction cut off.
    [[nodiscard]] static std::int64_t GetTimeStamp();
    [[nodiscard]] static LocalDateTime GetCurrentTime();
    [[nodiscard]] static LocalDateTime CaculateFinishTime(TimeSpan span);
    // Whole seconds elapsed since `span`, a millisecond stamp as GetTimeStamp gives.
    [[nodiscard]] static std::int32_t CaculateGapTime(std::int64_t span);

    // The date and time of a stamp given as decimal text of whole seconds since 1970-01-01 UTC.
    // The text is read as that many seconds of 100-nanosecond ticks (so "" reads as 1970-01-01);
    // text that is not a whole number, or lies beyond the clock's range, is logged and gives nothing.
    [[nodiscard]] static std::optional<LocalDateTime> GetTime(std::string_view timeStamp);
    // Whole seconds from 1970-01-01 00:00 UTC to `time`, fraction cut off; the inverse of GetTime.
    [[nodiscard]] static std::int64_t ConvertDateTimeInt(LocalDateTime time);

    // Calendar fields of `time` in the device's time zone (std::tm conventions: years since 1900,
    // months from 0).
    [[nodiscard]] static std::tm LocalCalendar(LocalDateTime time);
    // The moment the device's time zone shows the given calendar fields; tm_isdst is ignored and
    // worked out from the zone's rules, fields out of range are normalised as std::mktime does.
    [[nodiscard]] static LocalDateTime FromLocalCalendar(std::tm fields);
};

}  // namespace Zentrik
