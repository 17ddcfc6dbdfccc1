/*
 * Takes one clock reading at construction and subtracts it from a fresh one on each query, so
 * logging neither stops nor restarts the measurement.
 */
#include "framework/services/TimerCounter.h"

#include <array>
#include <charconv>
#include <utility>

#include "engine/FloatChars.h"
#include "engine/Log.h"

namespace Zentrik {
namespace {

// Fifteen significant digits: a duration never needs more, and the line stays short.
[[nodiscard]] std::string MillisecondText(double milliseconds) {
    std::array<char, 64> text{};
    const auto result =
        engine::FloatToChars(text.data(), text.data() + text.size(), milliseconds, std::chars_format::general, 15);
    // The end pointer sets the string's length, so the unused zeros of the buffer stay out.
    return std::string(text.data(), result.ptr);
}

}  // namespace

TimerCounter::TimerCounter(std::string logTag, float threshold)
    : logTag(std::move(logTag)), orginTime(TimeHelper::GetCurrentTime()), threshold(threshold) {}

double TimerCounter::ElapsedMilliseconds() const {
    // The double-based duration keeps fractions: 1500 microseconds give 1.5.
    return std::chrono::duration<double, std::milli>(TimeHelper::GetCurrentTime() - orginTime).count();
}

void TimerCounter::Log() const {
    engine::Log::Warning("Invoke:" + logTag + " 耗时:" + MillisecondText(ElapsedMilliseconds()) + "毫秒");
}

}  // namespace Zentrik
