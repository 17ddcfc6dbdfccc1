// The HTTPS client of a platform without libcurl and OpenSSL (the web build):
// every exchange fails at once with the reason, so the game runs without its servers.
#include "engine/HttpClient.h"

namespace engine {

HttpResponse HttpClient::Send(const HttpRequest& /*request*/, const std::atomic<bool>* /*cancel*/) {
    HttpResponse response;
    response.error = "this platform has no HTTPS client";
    return response;
}

}  // namespace engine
