#pragma once

#include <string>

#include "framework/services/TimeHelper.h"

namespace Zentrik {

// A stopwatch for timing log lines: started when created, read by Log().
class TimerCounter {
public:
    explicit TimerCounter(std::string logTag, float threshold = 0.0f);

    // Milliseconds since creation, on the local clock.
    [[nodiscard]] double ElapsedMilliseconds() const;
    // Writes "Invoke:<logTag> 耗时:<milliseconds>毫秒" at warning level.
    void Log() const;

    std::string logTag;
    LocalDateTime orginTime;
    // Kept for callers that pass one; no line is held back by it.
    float threshold;
};

}  // namespace Zentrik
