/*
 * Sends requests over TLS to a loopback server whose certificates the test issues itself. The
 * fixture writes its authority's certificate to a file, and Request() builds a request that trusts
 * this file and pins the server's serial. The tests then vary the certificate, the request or the
 * server's behaviour, and look at both ends: the response the client returns and what the server
 * recorded. Failures come back as a response with answered false and a text in error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/HttpClient.h"
#include "engine/PendingHttpRequest.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "engine/testing/TestCertificates.h"
#include "support/Eventually.h"
#include "support/TempFolder.h"

namespace {

using engine::HttpRequest;
using engine::testing::CertificateSpec;
using engine::testing::LoopbackHttpsServer;
using engine::testing::TestCertificate;
using engine::testing::TestCertificateAuthority;

// Certificates issued from an empty spec must carry this serial: the tests that expect an answer
// pin it while passing {} to Issue.
constexpr const char* kServerSerial = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";

LoopbackHttpsServer::Answer Hello(const LoopbackHttpsServer::Received&) {
    return {200, "hello", {{"Date", "Thu, 17 Dec 2026 14:05:06 GMT"}}};
}

// A certificate authority of the test, trusted by the client, and a server it certified.
class HttpClientTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so trustFile_ already holds its path inside
    // the temporary folder.
    HttpClientTest() { authority_.WriteCertificate(trustFile_); }

    // The result passes both checks against a default certificate: the chain through trustFile_
    // and the serial through the pin for localhost. Tests change single fields of it, so a
    // different outcome can be traced to that field.
    [[nodiscard]] HttpRequest Request(const LoopbackHttpsServer& server, const std::string& path = "/") const {
        HttpRequest request;
        request.url = server.Url(path);
        request.trustedCertificates = trustFile_.string();
        request.pinnedHost = "localhost";
        request.pinnedSerial = kServerSerial;
        return request;
    }

    TestCertificateAuthority authority_;
    testsupport::TempFolder folder_;
    // Its initialiser reads folder_, so it must stay declared after it.
    std::filesystem::path trustFile_ = folder_.Path() / "ca.pem";
};

TEST_F(HttpClientTest, PostsTheBodyAndReadsTheAnswerAndItsHeaders) {
    LoopbackHttpsServer server(authority_.Issue({}), Hello);
    HttpRequest request = Request(server, "/ctrlInterface");
    request.method = HttpRequest::Method::Post;
    request.body = "abBODY";
    request.contentType = "application/x-www-form-urlencoded";

    const engine::HttpResponse response = engine::HttpClient::Send(request);

    ASSERT_TRUE(response.answered) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello");
    // The server sent the name as "Date", so this lookup also shows that case does not matter.
    EXPECT_EQ(response.Header("date"), "Thu, 17 Dec 2026 14:05:06 GMT");
    EXPECT_FALSE(response.Header("x-missing").has_value());
    const auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/ctrlInterface");
    EXPECT_EQ(received[0].body, "abBODY");
}

// Each certificate the client must refuse, tried 100 times: not one exchange may get through.
TEST_F(HttpClientTest, RefusesEveryBadCertificateOneHundredTimesOutOfOneHundred) {
    CertificateSpec wrongSerial;
    // Only the last digit differs from the pinned serial, so a comparison of a prefix would let it
    // through.
    wrongSerial.serialHex = "0A1B2C3D4E5F60718293A4B5C6D7E8FA";
    CertificateSpec wrongHost;
    wrongHost.commonName = "ads.elsewhere.example";
    wrongHost.dnsNames = {"ads.elsewhere.example"};
    CertificateSpec expired;
    // Valid from 30 days ago until one day ago, so its time is over while chain, host and serial
    // are still right.
    expired.validFromSeconds = -30L * 24 * 3600;
    expired.validToSeconds = -24L * 3600;
    struct Case {
        const char* name;
        TestCertificate certificate;
        const char* reason;  // in the refusal's words
    };
    const Case cases[] = {{"right chain, wrong serial", authority_.Issue(wrongSerial), "not the pinned one"},
                          {"wrong host name", authority_.Issue(wrongHost), "no alternative certificate subject name"},
                          {"expired", authority_.Issue(expired), "certificate has expired"},
                          {"self-signed, not trusted", TestCertificateAuthority::SelfSigned({}), "self-signed"}};
    for (const Case& c : cases) {
        LoopbackHttpsServer server(c.certificate, Hello);
        int refused = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            const engine::HttpResponse response = engine::HttpClient::Send(Request(server));
            // An attempt counts as refused only if no part of a body came back either. The reason
            // is checked separately below, so a refusal for some other cause, such as a failed
            // connection, still fails the test.
            if (!response.answered && response.body.empty()) ++refused;
            if (response.error.find(c.reason) == std::string::npos) ADD_FAILURE() << c.name << ": " << response.error;
        }
        EXPECT_EQ(refused, 100) << c.name;
        // The server lives through the 100 attempts, so an empty list means that the client broke
        // off in the handshake, before it sent a request line or a body.
        EXPECT_TRUE(server.Requests().empty()) << c.name << ": a request crossed a refused connection";
    }
}

TEST_F(HttpClientTest, TheRightCertificateIsAcceptedEveryTime) {
    LoopbackHttpsServer server(authority_.Issue({}), Hello);
    int answered = 0;
    // answered is a bool and adds 0 or 1, so the sum is the number of successes.
    for (int attempt = 0; attempt < 20; ++attempt) answered += engine::HttpClient::Send(Request(server)).answered;
    EXPECT_EQ(answered, 20);
}

TEST_F(HttpClientTest, ThePinCountsOnlyForTheHostItNames) {
    CertificateSpec otherSerial;
    otherSerial.serialHex = "77";
    LoopbackHttpsServer server(authority_.Issue(otherSerial), Hello);
    HttpRequest request = Request(server);
    // The pin still holds kServerSerial, which does not match 77, yet the request succeeds: a pin
    // for another host is not applied. Chain and host name still have to pass.
    request.pinnedHost = "ads.giftcarver.example";  // not the host this certificate names
    EXPECT_TRUE(engine::HttpClient::Send(request).answered);
    request.pinnedHost = "localhost";
    request.pinnedSerial = "00000077";  // leading zeros and case aside, the same serial
    EXPECT_TRUE(engine::HttpClient::Send(request).answered);
}

TEST_F(HttpClientTest, WithoutTheTestAuthorityTheServerIsNotTrusted) {
    LoopbackHttpsServer server(authority_.Issue({}), Hello);
    HttpRequest request = Request(server);
    // The pin still matches here, so this shows that a right serial does not make up for an
    // unknown authority.
    request.trustedCertificates.clear();
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    EXPECT_FALSE(response.answered);
    EXPECT_FALSE(response.error.empty());
}

TEST_F(HttpClientTest, PlainHttpIsNotServed) {
    HttpRequest request;
    // The expected text names the protocol and not a failed connection, so the scheme has to be
    // refused before port 1 is tried.
    request.url = "http://localhost:1/";
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    EXPECT_FALSE(response.answered);
    EXPECT_NE(response.error.find("Unsupported protocol"), std::string::npos) << response.error;
}

TEST_F(HttpClientTest, AnAnswerLongerThanAllowedIsDroppedWhole) {
    LoopbackHttpsServer server(authority_.Issue({}), [](const LoopbackHttpsServer::Received&) {
        // 10 << 20 is 10,485,760 bytes, 160 times the limit of 65,536 set below.
        return LoopbackHttpsServer::Answer{200, std::string(10u << 20, 'x'), {}};
    });
    HttpRequest request = Request(server);
    request.maxAnswerBytes = 64 * 1024;
    // Leaves time for the transfer, so that the size limit ends the exchange and not the time-out.
    request.totalTimeout = std::chrono::seconds(5);
    const engine::HttpResponse response = engine::HttpClient::Send(request);
    EXPECT_FALSE(response.answered);
    // What had arrived before the limit was passed must not be handed over as if it were an
    // answer.
    EXPECT_TRUE(response.body.empty());
    EXPECT_NE(response.error.find("longer than 65536 bytes"), std::string::npos) << response.error;
}

// A server that accepts and never answers: the exchange gives up after its time-out
// of 1,000 ms, before 1.1 s have passed, whether the silence starts before or after TLS.
TEST_F(HttpClientTest, AHungServerEndsTheExchangeWithinItsTimeOut) {
    for (const auto behaviour :
         {LoopbackHttpsServer::Behaviour::HangAfterAccept, LoopbackHttpsServer::Behaviour::HangAfterHandshake}) {
        LoopbackHttpsServer server(authority_.Issue({}), Hello, behaviour);
        // A steady clock does not jump when the system time is set, so the measured span stays
        // true.
        const auto start = std::chrono::steady_clock::now();
        const engine::HttpResponse response = engine::HttpClient::Send(Request(server));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_FALSE(response.answered);
        // Without its first letter the word matches both "Timeout" and "timeout".
        EXPECT_NE(response.error.find("imeout"), std::string::npos) << response.error;
        EXPECT_LT(took, std::chrono::milliseconds(1100));
        // Proves that the client got as far as the server, so the time went into its silence and
        // not into a failed connection.
        EXPECT_GE(server.connections(), 1);
    }
}

TEST_F(HttpClientTest, APendingRequestAnswersOnItsWorkerAndIsPolledWithoutWaiting) {
    LoopbackHttpsServer server(authority_.Issue({}), Hello);
    // Construction alone starts the exchange; the test just polls done(), and response() must be
    // set once that is true.
    engine::PendingHttpRequest pending(Request(server));
    ASSERT_TRUE(testsupport::Eventually([&] { return pending.done(); }));
    ASSERT_NE(pending.response(), nullptr);
    EXPECT_EQ(pending.response()->body, "hello");
}

TEST_F(HttpClientTest, DroppingAPendingRequestToAHungServerCancelsIt) {
    LoopbackHttpsServer server(authority_.Issue({}), Hello, LoopbackHttpsServer::Behaviour::HangAfterHandshake);
    auto pending = std::make_unique<engine::PendingHttpRequest>(Request(server));
    // The server will not answer, so this null check cannot race with a finished exchange.
    EXPECT_EQ(pending->response(), nullptr);
    // Waits until the server has recorded the request, so that the reset below hits an exchange in
    // progress and not one that has yet to start.
    ASSERT_TRUE(testsupport::Eventually([&] { return !server.Requests().empty(); }));
    pending.reset();  // must not leave a worker behind that writes into freed memory
    SUCCEED();
}

}  // namespace
