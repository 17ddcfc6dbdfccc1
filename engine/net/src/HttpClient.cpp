/*
 * Carries out one blocking HTTPS exchange with libcurl and reports it as an HttpResponse. Send
 * ties the request, the response and the cancel flag together in an Exchange on its stack, and
 * libcurl hands that to the callbacks, which collect headers and body, watch for cancelling and
 * check the certificate pin. The size limit and the pin leave a flag in the Exchange when they
 * stop the transfer, and FailureText turns it into the message. A failed exchange drops what had
 * arrived, so the caller gets a whole answer or an error text.
 */
#include "engine/HttpClient.h"

#include <curl/curl.h>
#include <openssl/bn.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "PinnedSerial.h"

namespace engine {
namespace {

// curl_global_init is not thread-safe: the first exchange of the run does it, once.
bool CurlReady() {
    static std::once_flag once;
    // A failed start is remembered too: the lambda does not run again, and each later Send fails
    // at once.
    static bool ready = false;
    std::call_once(once, [] { ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; });
    return ready;
}

// Shared by the callbacks of one transfer. It owns nothing and points at objects that live as long
// as the Send call, so it must not outlast that call.
struct Exchange {
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* cancel = nullptr;
    HttpResponse* response = nullptr;
    bool tooLong = false;
    bool pinRefused = false;
};

// The ex_data slot of an SSL_CTX that points at its exchange, for the verify callback.
int ExchangeSlot() {
    // The index is valid for the whole process, so it is reserved once and used with each SSL_CTX.
    static const int slot = SSL_CTX_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
    return slot;
}

// Runs for every certificate of the chain after OpenSSL's own check of it: a leaf that
// passed the chain check and names the pinned host must carry the pinned serial.
int VerifyWithPin(int preverifyOk, X509_STORE_CTX* store) {
    // Depth 0 is the leaf. Certificates above it, and those that already failed, keep OpenSSL's
    // verdict.
    if (preverifyOk != 1 || X509_STORE_CTX_get_error_depth(store) != 0) return preverifyOk;
    auto* ssl = static_cast<SSL*>(X509_STORE_CTX_get_ex_data(store, SSL_get_ex_data_X509_STORE_CTX_idx()));
    auto* exchange =
        ssl != nullptr ? static_cast<Exchange*>(SSL_CTX_get_ex_data(SSL_get_SSL_CTX(ssl), ExchangeSlot())) : nullptr;
    X509* leaf = X509_STORE_CTX_get_current_cert(store);
    // Without the exchange the pin cannot be looked up, so the handshake fails instead of going on
    // unpinned.
    if (exchange == nullptr || leaf == nullptr) return 0;
    const HttpRequest& request = *exchange->request;
    if (request.pinnedHost.empty()) return 1;
    if (X509_check_host(leaf, request.pinnedHost.data(), request.pinnedHost.size(), 0, nullptr) != 1) return 1;
    if (SerialMatches(leaf, request.pinnedSerial)) return 1;
    exchange->pinRefused = true;
    X509_STORE_CTX_set_error(store, X509_V_ERR_APPLICATION_VERIFICATION);
    return 0;
}

// libcurl calls this with the SSL_CTX before the handshake. SSL_CTX_set_verify sets mode and
// callback together, so SSL_VERIFY_PEER has to be named again here or the peer check would be
// lost.
CURLcode PrepareTls(CURL*, void* sslContext, void* userData) {
    auto* context = static_cast<SSL_CTX*>(sslContext);
    SSL_CTX_set_ex_data(context, ExchangeSlot(), userData);
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, VerifyWithPin);
    return CURLE_OK;
}

// The limit is tested before appending, so the body cannot grow past it. With a limit of 10 and 8
// bytes held, a piece of 2 is taken and a piece of 3 ends the transfer.
size_t CollectBody(char* data, size_t size, size_t count, void* userData) {
    auto& exchange = *static_cast<Exchange*>(userData);
    const size_t bytes = size * count;
    std::string& body = exchange.response->body;
    if (body.size() + bytes > exchange.request->maxAnswerBytes) {
        exchange.tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    body.append(data, bytes);
    return bytes;
}

// libcurl passes one whole header line per call, line end included. The split is at the first
// colon, so "X-Time: 10:30" gives "X-Time" and "10:30"; the blank line that closes the head has no
// colon and is skipped.
size_t CollectHeader(char* data, size_t size, size_t count, void* userData) {
    auto& exchange = *static_cast<Exchange*>(userData);
    const std::string_view line(data, size * count);
    const size_t colon = line.find(':');
    if (line.starts_with("HTTP/")) {
        exchange.response->headers.clear();  // a new answer (after "100 Continue") starts afresh
    } else if (colon != std::string_view::npos) {
        auto trimmed = [](std::string_view text) {
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
            while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
            return std::string(text);
        };
        exchange.response->headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    // A count other than the one passed in would make libcurl end the transfer.
    return size * count;
}

// A result other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which FailureText
// reports as "cancelled".
int WatchCancel(void* userData, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto& exchange = *static_cast<Exchange*>(userData);
    return exchange.cancel != nullptr && exchange.cancel->load() ? 1 : 0;
}

std::string TrustedCertificates(const HttpRequest& request) {
    if (!request.trustedCertificates.empty()) return request.trustedCertificates;
    // OpenSSL's own convention for a replaced trust store; libcurl does not read it by itself.
    const char* fromEnvironment = std::getenv("SSL_CERT_FILE");
    return fromEnvironment != nullptr ? fromEnvironment : "";
}

struct CurlHandleDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// The flags are looked at first, because libcurl's own code for those two cases tells only that
// writing or the handshake failed.
std::string FailureText(CURLcode code, const char* details, const Exchange& exchange) {
    if (exchange.tooLong) {
        return "the answer is longer than " + std::to_string(exchange.request->maxAnswerBytes) + " bytes";
    }
    if (exchange.pinRefused) return "the server's certificate is not the pinned one (serial number differs)";
    if (code == CURLE_ABORTED_BY_CALLBACK) return "cancelled";
    std::string text = curl_easy_strerror(code);
    if (details != nullptr && details[0] != '\0') text += ": " + std::string(details);
    return text;
}

}  // namespace

// Blocks the calling thread until the exchange ends. `cancel` may be null; then the exchange
// cannot be cancelled from outside and the time-outs bound it.
HttpResponse HttpClient::Send(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (!CurlReady()) {
        response.error = "the network library did not start";
        return response;
    }
    std::unique_ptr<CURL, CurlHandleDeleter> handle(curl_easy_init());
    if (!handle) {
        response.error = "no network handle";
        return response;
    }
    Exchange exchange{&request, cancel, &response};
    char details[CURL_ERROR_SIZE] = {};
    CURL* curl = handle.get();

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs without SIGALRM: we are not the main thread
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, PrepareTls);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &exchange);
    // A redirect is not followed but comes back as the answer, with its 3xx status and headers.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, details);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, CollectBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &exchange);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, CollectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &exchange);
    // libcurl calls the progress function only with NOPROGRESS off; without this line cancelling
    // would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, WatchCancel);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &exchange);
    const std::string trusted = TrustedCertificates(request);
    if (!trusted.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, trusted.c_str());

    // libcurl copies neither this list nor the body given as POSTFIELDS, so both must stay alive
    // until curl_easy_perform returns.
    std::unique_ptr<curl_slist, CurlListDeleter> headers;
    if (request.method == HttpRequest::Method::Post) {
        if (!request.contentType.empty()) {
            headers.reset(curl_slist_append(nullptr, ("Content-Type: " + request.contentType).c_str()));
        }
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // Without an explicit size libcurl would measure the body as a C string and stop at its
        // first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK) {
        response.error = FailureText(result, details, exchange);
        response.body.clear();
        response.headers.clear();
        return response;
    }
    // A status such as 404 or 500 gets here too: libcurl counts it as a success unless told
    // otherwise.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    response.answered = true;
    return response;
}

}  // namespace engine
