// Without an HTTPS client (and, in the web build, without threads) an exchange
// is done as soon as it is made: it fails at once.
#include "engine/PendingHttpRequest.h"

#include "engine/HttpClient.h"

namespace engine {

PendingHttpRequest::PendingHttpRequest(HttpRequest request) {
    response_ = HttpClient::Send(request, &cancel_);
    done_.store(true, std::memory_order_release);
}

PendingHttpRequest::~PendingHttpRequest() = default;

}  // namespace engine
