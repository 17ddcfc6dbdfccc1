/*
 * Tests how WebRequestMonitor gets the time from the Date header of an HTTPS answer, first the
 * parsing and formatting alone, then whole requests. The request tests put the monitor on an
 * object in a World and run frames until a callback or response arrives, since an exchange
 * progresses over frames. Loopback servers play the answering, dateless and hanging cases.
 * Failures found before a request starts are reported inside the call itself, with no frame run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "engine/testing/TestCertificates.h"
#include "framework/services/WebRequestMonitor.h"
#include "support/TrustedTestAuthority.h"

namespace {

using namespace std::chrono_literals;
using engine::LogLevel;
using engine::testing::LoopbackHttpsServer;

TEST(WebRequestMonitorDateTest, TheTextHasTheTwelveHourClockAndNoLeadingZeros) {
    struct Case {
        const char* header;
        const char* text;
    };
    // Hour 14 becomes 2, 23 becomes 11, and both midnight and noon become 12. Minutes and seconds
    // lose their zeros too, so 05:06 ends in 5/6. The day is accepted with one digit or with a
    // leading zero.
    const Case cases[] = {{"Thu, 17 Dec 2026 14:05:06 GMT", "2026/12/17/2/5/6"},
                          {"Fri, 1 Jan 2027 00:00:00 GMT", "2027/1/1/12/0/0"},
                          {"Sat, 29 Feb 2028 12:30:59 GMT", "2028/2/29/12/30/59"},
                          {"Mon, 06 Mar 2028 23:59:09 GMT", "2028/3/6/11/59/9"}};
    for (const Case& c : cases) {
        const auto time = WebRequestMonitor::ParseHttpDate(c.header);
        ASSERT_TRUE(time.has_value()) << c.header;
        EXPECT_EQ(WebRequestMonitor::UniversalTimeText(*time), c.text);
    }
}

TEST(WebRequestMonitorDateTest, RefusesWhatIsNotAnHttpDate) {
    // Nearly every entry spoils one part of a valid date: no zone, a day the month lacks, a wrong
    // month name, hour 24, no weekday, text after the end. The last is a bare number.
    for (const char* header : {"", "Thu, 17 Dec 2026 14:05:06", "Thu, 31 Feb 2026 14:05:06 GMT",
                               "Thu, 17 Dez 2026 14:05:06 GMT", "Thu, 17 Dec 2026 24:05:06 GMT",
                               "17 Dec 2026 14:05:06 GMT", "Thu, 17 Dec 2026 14:05:06 GMT extra", "1766000000"}) {
        EXPECT_FALSE(WebRequestMonitor::ParseHttpDate(header).has_value()) << header;
    }
}

// The monitor on a scene object, asking a loopback HTTPS server the test trusts.
class WebRequestMonitorTest : public ::testing::Test {
protected:
    WebRequestMonitorTest() {
        // Replaces the network check, so the result does not depend on the connection of the
        // machine that runs the tests.
        monitor_.reachability = [] { return true; };
    }

    // Runs frames until `done` or about 10 s of frames; each frame of the loop is timed.
    template <typename Done>
    void RunFramesUntil(Done&& done) {
        // Running out of frames is not reported here; the loop just ends and the caller's next
        // check has to notice that the condition never came true.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            const auto start = std::chrono::steady_clock::now();
            world_.RunFrame();
            // Measured before the sleep, so the 5 ms pause does not count as frame time.
            slowestFrame_ = std::max(slowestFrame_, std::chrono::steady_clock::now() - start);
            std::this_thread::sleep_for(5ms);
        }
    }

    testsupport::TrustedTestAuthority authority_;
    engine::World world_;
    // Initialised from world_, so it must stay declared after it. The reference is dead once a
    // test destroys the object.
    WebRequestMonitor& monitor_ = world_.CreateGameObject("GameController").AddComponent<WebRequestMonitor>();
    std::chrono::steady_clock::duration slowestFrame_{};
};

TEST_F(WebRequestMonitorTest, ReadsTheTimeFromTheDateHeaderAlsoOfA404) {
    for (const int status : {200, 404}) {
        LoopbackHttpsServer server(authority_.Issue({}), [status](const auto&) {
            return LoopbackHttpsServer::Answer{status, "", {{"Date", "Thu, 17 Dec 2026 14:05:06 GMT"}}};
        });
        monitor_.HttpAddressGoogle = server.Url("/");
        bool started = false;
        std::string text;
        monitor_.GetGMTUniversalTime([&] { started = true; }, [&](std::string time) { text = std::move(time); },
                                     [] { ADD_FAILURE() << "the error callback ran"; });
        // Checked before any frame runs: the start callback is called inside GetGMTUniversalTime.
        EXPECT_TRUE(started);
        RunFramesUntil([&] { return !text.empty(); });
        EXPECT_EQ(text, "2026/12/17/2/5/6") << status;
        // The parsed time is also kept in dt, besides being passed to the callback as text.
        ASSERT_TRUE(monitor_.dt.has_value());
        EXPECT_EQ(WebRequestMonitor::UniversalTimeText(*monitor_.dt), "2026/12/17/2/5/6");
    }
}

TEST_F(WebRequestMonitorTest, AnAnswerWithoutADateRunsNeitherCallback) {
    LoopbackHttpsServer server(authority_.Issue({}), [](const auto&) { return LoopbackHttpsServer::Answer{}; });
    monitor_.HttpAddressGoogle = server.Url("/");
    int callbacks = 0;
    monitor_.GetGMTUniversalTime(
        nullptr, [&](Zentrik::LocalDateTime) { ++callbacks; }, [&] { ++callbacks; });
    RunFramesUntil([&] { return monitor_.lastResponse() != nullptr; });
    // The response is already there; these extra frames give a wrongly sent callback the chance to
    // show up before the count is checked.
    world_.RunFrames(3);
    EXPECT_NE(monitor_.lastResponse(), nullptr);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(WebRequestMonitorTest, AHungServerEndsInTheErrorCallbackAndNoFrameWaits) {
    engine::LogCapture log;
    // The connection is set up but no answer follows, so the error callback can only come from the
    // request giving up by itself.
    LoopbackHttpsServer server(authority_.Issue({}), nullptr, LoopbackHttpsServer::Behaviour::HangAfterHandshake);
    monitor_.HttpAddressGoogle = server.Url("/");
    bool failed = false;
    monitor_.GetGMTUniversalTime(
        nullptr, [](std::string) { ADD_FAILURE() << "the time came"; }, [&] { failed = true; });
    RunFramesUntil([&] { return failed; });
    EXPECT_TRUE(failed);
    EXPECT_TRUE(log.Contains(LogLevel::Error, WebRequestMonitor::kRequestErrorLine));
    // A frame that waited for the exchange would take its whole second.
    EXPECT_LT(slowestFrame_, 500ms);
}

TEST_F(WebRequestMonitorTest, WithoutNetworkOrAddressTheErrorRunsAtOnce) {
    engine::LogCapture log;
    monitor_.HttpAddressGoogle = "https://localhost:1/";
    monitor_.reachability = [] { return false; };
    int errors = 0;
    monitor_.GetGMTUniversalTime(
        nullptr, [](std::string) {}, [&] { ++errors; });
    // No frame has run since the call, so the error callback came from within it.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, WebRequestMonitor::kNoNetworkLine));

    monitor_.HttpAddressGoogle.clear();
    monitor_.GetGMTUniversalTime(
        nullptr, [](std::string) {}, [&] { ++errors; });
    EXPECT_EQ(errors, 2);
    EXPECT_EQ(monitor_.lastResponse(), nullptr) << "no request was made";
}

TEST_F(WebRequestMonitorTest, DestroyingTheObjectWhileARequestHangsLeavesNothingRunning) {
    LoopbackHttpsServer server(authority_.Issue({}), nullptr, LoopbackHttpsServer::Behaviour::HangAfterHandshake);
    monitor_.HttpAddressGoogle = server.Url("/");
    monitor_.GetGMTUniversalTime(
        nullptr, [](std::string) {}, [] {});
    // Lets one frame pass with the request pending, so the object is destroyed in the middle of an
    // exchange.
    world_.RunFrame();
    world_.DestroyImmediate(monitor_.gameObject());
    world_.RunFrames(2);
    // No value is compared: the test passes by getting here and taking down server and world
    // without a crash or an endless wait.
    SUCCEED();
}

}  // namespace
