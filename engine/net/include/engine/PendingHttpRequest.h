#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include "engine/HttpRequest.h"

namespace engine {

// An HTTPS exchange running on a worker thread of its own from construction on.
// The main thread polls done() once a frame and takes the answer; it never waits.
// Destroying it while the exchange runs cancels the exchange and waits for the
// worker, which ends within a fraction of a second.
class PendingHttpRequest {
public:
    explicit PendingHttpRequest(HttpRequest request);
    ~PendingHttpRequest();
    PendingHttpRequest(const PendingHttpRequest&) = delete;
    PendingHttpRequest& operator=(const PendingHttpRequest&) = delete;

    [[nodiscard]] bool done() const { return done_.load(std::memory_order_acquire); }
    // The answer once done(); none before.
    [[nodiscard]] const HttpResponse* response() const { return done() ? &response_ : nullptr; }

private:
    HttpResponse response_;  // written by the worker before done_ is set
    std::atomic<bool> done_{false};
    std::atomic<bool> cancel_{false};
    std::thread worker_;
};

}  // namespace engine
