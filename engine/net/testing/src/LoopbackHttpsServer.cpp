/*
 * Runs a small HTTPS server inside a test program. The constructor loads the certificate, binds a
 * port and starts the acceptor thread, which gives each accepted connection a detached thread
 * running Serve. Serve does the handshake, reads one request, records it and writes the handler's
 * answer, or hangs where the chosen behaviour says so. mutex_ guards the recorded requests and
 * serving_, the count of connection threads. The destructor sets stopping_, wakes the hanging
 * threads and waits for that count to reach zero before the members go.
 */
#include "engine/testing/LoopbackHttpsServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>

namespace engine::testing {
namespace {

// The most a test request may carry before the server gives up on it.
constexpr std::size_t kMaxRequestBytes = std::size_t{1} << 20;

// The BIO reads straight from `text` without copying it, so the string must outlive the BIO.
std::unique_ptr<BIO, decltype(&BIO_free)> MemoryBio(const std::string& text) {
    return {BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free};
}

std::string ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// The request head and as much body as its Content-Length asks for; false when the peer left early.
bool ReadRequest(SSL* ssl, LoopbackHttpsServer::Received& received) {
    std::string data;
    char chunk[4096];
    std::size_t headEnd = std::string::npos;
    std::size_t wanted = 0;
    for (;;) {
        // The head is parsed once, on the turn its closing blank line is found; `data` may already
        // hold part of the body by then.
        if (headEnd == std::string::npos) {
            headEnd = data.find("\r\n\r\n");
            if (headEnd != std::string::npos) {
                std::size_t lineEnd = data.find("\r\n");
                const std::string requestLine = data.substr(0, lineEnd);
                const std::size_t space = requestLine.find(' ');
                received.method = requestLine.substr(0, space);
                // Takes what lies between the first and the last space: in "GET /a HTTP/1.1" these
                // are at 3 and 6, so two characters from 4 on give "/a".
                received.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
                while (lineEnd < headEnd) {
                    // The last header line ends exactly at headEnd, where the blank-line mark
                    // begins, and that ends the loop.
                    const std::size_t next = data.find("\r\n", lineEnd + 2);
                    const std::string line = data.substr(lineEnd + 2, next - lineEnd - 2);
                    const std::size_t colon = line.find(':');
                    if (colon != std::string::npos) {
                        std::string value = line.substr(colon + 1);
                        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
                        received.headers.emplace_back(line.substr(0, colon), value);
                        std::string name = line.substr(0, colon);
                        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                        if (name == "content-length") wanted = std::stoul(value);
                    }
                    lineEnd = next;
                }
            }
        }
        // The 4 is the length of the blank-line mark. With headEnd at 50 and a Content-Length of
        // 10 the request is whole from 64 bytes on; bytes beyond that are ignored.
        if (headEnd != std::string::npos && data.size() >= headEnd + 4 + wanted) {
            received.body = data.substr(headEnd + 4, wanted);
            return true;
        }
        // The limit counts head and body together and is tested between reads, so `data` can pass
        // it by one chunk at most.
        if (data.size() > kMaxRequestBytes) return false;
        const int got = SSL_read(ssl, chunk, sizeof chunk);
        // A closed connection, a TLS error and the socket's receive time-out all end up here.
        if (got <= 0) return false;
        data.append(chunk, static_cast<std::size_t>(got));
    }
}

void WriteAll(SSL* ssl, const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        // SSL_write takes its length as an int; pieces of at most 64 KiB keep the cast in range.
        const int wrote =
            SSL_write(ssl, text.data() + sent, static_cast<int>(std::min<std::size_t>(text.size() - sent, 1 << 16)));
        if (wrote <= 0) return;  // the client hung up (as one refusing a long answer does)
        sent += static_cast<std::size_t>(wrote);
    }
}

}  // namespace

// Defined here so that the header needs no OpenSSL. The type must be complete before the
// constructor and destructor, which may have to delete it.
struct LoopbackHttpsServer::Tls {
    std::unique_ptr<SSL_CTX, decltype(&SSL_CTX_free)> context{SSL_CTX_new(TLS_server_method()), SSL_CTX_free};
};

LoopbackHttpsServer::LoopbackHttpsServer(TestCertificate certificate, Handler handler, Behaviour behaviour)
    : tls_(std::make_unique<Tls>()), handler_(std::move(handler)), behaviour_(behaviour) {
    // A client that hangs up mid-answer must not end the test program.
    std::signal(SIGPIPE, SIG_IGN);
    auto certificateBio = MemoryBio(certificate.certificatePem);
    auto keyBio = MemoryBio(certificate.keyPem);
    X509* x509 = PEM_read_bio_X509(certificateBio.get(), nullptr, nullptr, nullptr);
    EVP_PKEY* key = PEM_read_bio_PrivateKey(keyBio.get(), nullptr, nullptr, nullptr);
    const bool loaded = x509 != nullptr && key != nullptr && SSL_CTX_use_certificate(tls_->context.get(), x509) == 1 &&
                        SSL_CTX_use_PrivateKey(tls_->context.get(), key) == 1;
    // The SSL_CTX holds references of its own, so ours are given up whether loading worked or not;
    // both functions accept null.
    X509_free(x509);
    EVP_PKEY_free(key);
    if (!loaded) throw std::runtime_error("the test server's certificate did not load");

    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, and getsockname then tells which one it was.
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 64) != 0) {
        ::close(listener_);
        throw std::runtime_error("the test server found no port");
    }
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last: the loop needs the listening socket, and a constructor that throws earlier
    // leaves no thread behind.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpsServer::~LoopbackHttpsServer() {
    {
        // Set under the mutex so that a thread in WaitForStop cannot test the flag, miss the
        // notification and then sleep on.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    // The acceptor has to end first. After that nothing raises serving_ any more, so the zero
    // awaited below is final.
    if (acceptor_.joinable()) acceptor_.join();
    std::unique_lock lock(mutex_);
    stop_.wait(lock, [this] { return serving_ == 0; });
    lock.unlock();
    ::close(listener_);
}

std::string LoopbackHttpsServer::Url(const std::string& path) const {
    return "https://localhost:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpsServer::Received> LoopbackHttpsServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpsServer::AcceptLoop() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit lets the loop look at stopping_ regularly; a plain accept could block
        // with no client coming.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int socket = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0) continue;
        ++connections_;
        // Never block a connection for long: the test ends the server when it is done.
        timeval timeout{2, 0};
        ::setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        ::setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
        {
            // Counted before the thread starts; otherwise the destructor could see zero while a
            // new thread is about to use this object.
            std::lock_guard lock(mutex_);
            ++serving_;
        }
        std::thread([this, socket] {
            Serve(socket);
            ::close(socket);
            std::lock_guard lock(mutex_);
            --serving_;
            // Notifying with the lock held keeps the destructor from seeing zero and destroying
            // stop_ before this call is over.
            stop_.notify_all();
        }).detach();
    }
}

void LoopbackHttpsServer::WaitForStop() {
    std::unique_lock lock(mutex_);
    stop_.wait(lock, [this] { return stopping_.load(); });
}

void LoopbackHttpsServer::Serve(int socket) {
    // The client's handshake gets no reply, so the client stays in its connecting phase until it
    // gives up.
    if (behaviour_ == Behaviour::HangAfterAccept) {
        WaitForStop();
        return;
    }
    std::unique_ptr<SSL, decltype(&SSL_free)> ssl(SSL_new(tls_->context.get()), SSL_free);
    SSL_set_fd(ssl.get(), socket);
    if (SSL_accept(ssl.get()) != 1) {
        ERR_clear_error();  // a client that refused our certificate
        return;
    }
    Received received;
    if (!ReadRequest(ssl.get(), received)) return;
    {
        // Recorded before the answer is written, so a test that has its answer finds the request
        // in Requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(received);
    }
    if (behaviour_ == Behaviour::HangAfterHandshake) {
        WaitForStop();
        return;
    }
    // The handler runs on the connection's thread, so with several clients it can run several
    // times at once. An empty handler gives status 200 and no body.
    const Answer answer = handler_ ? handler_(received) : Answer{};
    std::string text = "HTTP/1.1 " + std::to_string(answer.status) + " " + ReasonPhrase(answer.status) + "\r\n";
    for (const auto& [name, value] : answer.headers) text += name + ": " + value + "\r\n";
    text += "Content-Length: " + std::to_string(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
    text += answer.body;
    WriteAll(ssl.get(), text);
    SSL_shutdown(ssl.get());
    ERR_clear_error();
}

}  // namespace engine::testing
