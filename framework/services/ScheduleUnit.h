#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Zentrik {

// One pending piece of work of the logic scheduler.
struct ScheduleUnit {
    // The entry runs in the first pass whose frame index is at least this.
    std::int32_t endFrameIndex = 0;
    std::function<void()> callback;
    // "" for an unnamed entry; a non-empty key names at most one pending entry.
    std::string key;
};

}  // namespace Zentrik
