#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/testing/TestCertificates.h"

namespace engine::testing {

// An HTTPS server on 127.0.0.1 for tests, with a certificate the test made. Each
// connection is served on its own thread: one request, one answer, closed.
class LoopbackHttpsServer {
public:
    struct Received {
        std::string method;
        std::string target;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
    };
    struct Answer {
        int status = 200;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
    };
    // How the server treats a connection.
    enum class Behaviour {
        Answer,              // reads the request, answers with the handler's answer
        HangAfterAccept,     // accepts the connection and never says a word
        HangAfterHandshake,  // finishes the TLS handshake, reads the request, never answers
    };
    using Handler = std::function<Answer(const Received&)>;

    LoopbackHttpsServer(TestCertificate certificate, Handler handler, Behaviour behaviour = Behaviour::Answer);
    ~LoopbackHttpsServer();
    LoopbackHttpsServer(const LoopbackHttpsServer&) = delete;
    LoopbackHttpsServer& operator=(const LoopbackHttpsServer&) = delete;

    [[nodiscard]] int port() const { return port_; }
    // "https://localhost:PORT" followed by `path`.
    [[nodiscard]] std::string Url(const std::string& path) const;
    // Requests read whole so far, and the connections accepted.
    [[nodiscard]] std::vector<Received> Requests() const;
    [[nodiscard]] int connections() const { return connections_.load(); }

private:
    struct Tls;
    void AcceptLoop();
    void Serve(int socket);
    void WaitForStop();

    std::unique_ptr<Tls> tls_;
    Handler handler_;
    Behaviour behaviour_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    std::vector<Received> requests_;
    int serving_ = 0;  // connections being served, each on a detached thread
    std::thread acceptor_;
};

}  // namespace engine::testing
