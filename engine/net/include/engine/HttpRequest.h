#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// One HTTPS exchange as the game asks for it. Only https addresses are served;
// the platform's chain and host-name checks are always on.
struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    std::string url;
    std::string body;         // sent as is with a POST
    std::string contentType;  // the POST's content type
    std::chrono::milliseconds connectTimeout{1000};
    std::chrono::milliseconds totalTimeout{1000};
    // A longer answer ends the exchange as a failure instead of filling memory.
    std::size_t maxAnswerBytes = std::size_t{1} << 20;
    // When the server's certificate names `pinnedHost`, its serial number must be
    // `pinnedSerial` (hexadecimal, any case); empty: no pin.
    std::string pinnedHost;
    std::string pinnedSerial;
    // A PEM file of the certificate authorities to trust instead of the platform's;
    // empty: the platform's, or the file named by SSL_CERT_FILE where that is set.
    std::string trustedCertificates;
};

// What came back: an HTTP answer of any status, or why none came.
struct HttpResponse {
    bool answered = false;  // an HTTP answer arrived whole
    long status = 0;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // in arrival order, names as sent
    std::string error;                                         // why there is no answer, for a log line

    // The value of the first header named `name` (letter case aside); none when absent.
    [[nodiscard]] std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace engine
