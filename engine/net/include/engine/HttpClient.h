#pragma once

#include <atomic>

#include "engine/HttpRequest.h"

namespace engine {

// Runs one HTTPS exchange to its end, blocking the calling thread for at most the
// request's time-outs. Call it on a worker thread, never on the main thread: the
// frame must not wait for a network (PendingHttpRequest runs one on its own thread).
// `cancel`, when given and set, ends the exchange early as a failure.
class HttpClient {
public:
    [[nodiscard]] static HttpResponse Send(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);
};

}  // namespace engine
