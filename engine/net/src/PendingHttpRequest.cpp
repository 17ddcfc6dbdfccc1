/*
 * Runs the blocking Send on a worker thread; the release store of done_ publishes the finished
 * response_ to the polling thread.
 */
#include "engine/PendingHttpRequest.h"

#include <utility>

#include "engine/HttpClient.h"

namespace engine {

// worker_ is the last member, so the others are initialised before the thread touches them.
PendingHttpRequest::PendingHttpRequest(HttpRequest request)
    : worker_([this, request = std::move(request)] {
          response_ = HttpClient::Send(request, &cancel_);
          done_.store(true, std::memory_order_release);
      }) {}

PendingHttpRequest::~PendingHttpRequest() {
    cancel_.store(true);
    if (worker_.joinable()) worker_.join();
}

}  // namespace engine
