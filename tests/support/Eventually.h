#pragma once

#include <chrono>
#include <thread>

namespace testsupport {

// Whether `condition` became true within `timeout` of real time, checked every few
// milliseconds: for things that run on their own clock (a sound device).
template <typename Condition>
[[nodiscard]] bool Eventually(Condition&& condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace testsupport
