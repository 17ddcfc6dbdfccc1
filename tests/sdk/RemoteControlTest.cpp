/*
 * Checks the exchange with the ad-control server that decides the isBT flag: the signed request,
 * the judging of the answer, and the timer that asks until it gets an answer or gives up. The
 * first fixture replaces the network with a list of answers and calls GetBTConf directly, so each
 * step is repeatable. The timer tests let the worker thread tick every millisecond and wait for
 * stopped(). The last group uses real HTTPS against a loopback server, which adds certificate
 * pinning, the length limit and cancelling. Throughout, isBT is -1 until a readable answer has
 * been judged.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RemoteControlAnswers.h"
#include "engine/LogCapture.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "engine/testing/TestCertificates.h"
#include "sdk/RemoteControl.h"
#include "support/Eventually.h"
#include "support/TrustedTestAuthority.h"

namespace {

using namespace std::chrono_literals;
using engine::LogLevel;
using engine::testing::LoopbackHttpsServer;
using Zentrik::SDKManager::RemoteControl;

constexpr const char* kDevice = "DEVICE-1";
constexpr const char* kPackage = "com.giftcarver.game";
// The test authority's default certificate has to carry this serial, since the pinned HTTPS test
// issues one without naming any.
constexpr const char* kSerial = "0A1B2C3D4E5F60718293A4B5C6D7E8F9";

RemoteControl::DeviceFacts Facts() { return {kDevice, kPackage, "Gift Carver"}; }

RemoteControlSettings Settings(std::string address = "https://localhost/ctrlInterface") {
    RemoteControlSettings settings;
    settings.adControlAddress = std::move(address);
    // Taken from the class that plays the server, so both sides sign with the same key.
    settings.signingKey = testsupport::RemoteControlAnswers{}.signingKey;
    settings.pinnedSerial = kSerial;
    return settings;
}

// A remote control whose exchange is a list of answers the test gives, one per request.
class RemoteControlTest : public ::testing::Test {
protected:
    // Started with a first tick far away, so that only the test's own ticks ask.
    RemoteControl& Control(std::vector<std::optional<std::string>> answers, bool hasMarker = true) {
        // Prepares a started control that gets the n-th answer for its n-th request.
        answers_ = std::move(answers);
        control_ = std::make_unique<RemoteControl>(Settings());
        control_->SetPoster([this](const std::string&, const std::string& body) -> std::optional<std::string> {
            // The poster can run on the control's worker thread, so the list of bodies is shared
            // and needs the lock.
            std::lock_guard lock(mutex_);
            bodies_.push_back(body);
            const std::size_t index = bodies_.size() - 1;
            // Requests beyond the list get no answer, as if the server could not be reached.
            return index < answers_.size() ? answers_[index] : std::nullopt;
        });
        control_->Start(Facts(), hasMarker, std::chrono::hours(1));
        return *control_;
    }
    std::size_t Requests() {
        std::lock_guard lock(mutex_);
        return bodies_.size();
    }

    testsupport::RemoteControlAnswers server_;
    std::mutex mutex_;
    std::vector<std::optional<std::string>> answers_;
    std::vector<std::string> bodies_;
    // Declared last so that it is destroyed first: its poster uses the mutex and the lists above.
    std::unique_ptr<RemoteControl> control_;
};

TEST_F(RemoteControlTest, TheRequestCarriesTheFiveKeysSignedWithTheKey) {
    RemoteControl& control = Control({std::nullopt});
    // Runs one tick on the test's own thread, so its result can be read right after the call.
    control.GetBTConf();
    ASSERT_EQ(Requests(), 1u);
    const auto request = testsupport::RemoteControlAnswers::DecodeRequest(bodies_[0]);
    ASSERT_TRUE(request.has_value()) << bodies_[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : request->items()) {
        keys.push_back(key);
        EXPECT_TRUE(value.is_string()) << key;
    }
    // ordered_json keeps the order of the text, so this compares the order of the keys as well as
    // their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"deviceId", "packageName", "timestamp", "appName", "sign"}));
    EXPECT_EQ((*request)["deviceId"], kDevice);
    EXPECT_EQ((*request)["appName"], "Gift Carver");
    // The sign is computed again from the other four fields and the key, so a field changed after
    // signing would be noticed.
    EXPECT_TRUE(server_.SignedByUs(*request));
    // No character outside the upper-case hexadecimal digits may occur.
    EXPECT_EQ((*request)["sign"].get<std::string>().find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

struct AnswerCase {
    const char* name;
    std::optional<std::string> answer;
    // -1 means that nothing was decided. Other values come from an accepted answer, or are 0 for
    // an answer that was refused.
    std::int32_t isBT;            // afterwards
    // Counts only requests that got no answer or an empty one. An unreadable answer is still an
    // answer.
    std::int32_t failedRequests;  // afterwards
    // True while the timer is to go on, which is the case only after a missing or empty answer.
    bool asksAgain;
    const char* logLine;  // an error line that must have been written; empty: none asked for
};

TEST_F(RemoteControlTest, EachAnswerLeavesTheFlagAndTheCountersWhole) {
    const testsupport::RemoteControlAnswers& s = server_;
    using testsupport::RemoteControlAnswers;
    // The config is signed in upper case and its sign then lowered, so only the letter case
    // differs from a valid answer.
    nlohmann::ordered_json lowerSign = s.Config(kDevice, kPackage, 1);
    std::string sign = lowerSign["sign"];
    for (char& c : sign) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    lowerSign["sign"] = sign;
    nlohmann::ordered_json textStamp = s.Config(kDevice, kPackage, 1);
    // The sign covers the decimal digits of the time stamp, so a number and the same digits as
    // text fit the same sign.
    textStamp["timestamp"] = "1766000000000";
    nlohmann::ordered_json badSign = s.Config(kDevice, kPackage, 1);
    badSign["sign"] = std::string(32, 'A');
    nlohmann::ordered_json hugeFlag = s.Config(kDevice, kPackage, 1);
    // 1e12 does not fit the 32-bit flag, so it has to be refused and not cut down to some other
    // number.
    hugeFlag["isBT"] = 1e12;
    nlohmann::ordered_json flagAsObject = s.Config(kDevice, kPackage, 1);
    flagAsObject["isBT"] = nlohmann::ordered_json::object();
    std::string deep;
    for (int level = 0; level < 200; ++level) deep += "[";
    const auto wrap = [](const nlohmann::ordered_json& config, int result = 1) {
        return RemoteControlAnswers::Wrap(nlohmann::ordered_json{{"result", result}, {"config", config}});
    };

    // There are three groups. Without an answer the flag stays -1, one failure is counted and
    // asking goes on. A readable config ends the asking and sets the flag, to the sent number if
    // device, package and sign fit and to 0 if not. An answer that cannot be read also ends the
    // asking, but leaves -1 and writes an error.
    const AnswerCase cases[] = {
        {"no answer", std::nullopt, -1, 1, true, ""},
        {"an empty answer", std::string(), -1, 1, true, ""},
        {"granted", s.Grant(kDevice, kPackage), 1, 0, false, ""},
        {"refused", s.Grant(kDevice, kPackage, 0), 0, 0, false, ""},
        {"another number is kept as sent", s.Grant(kDevice, kPackage, 7), 7, 0, false, ""},
        {"the sign in lower case", wrap(lowerSign), 1, 0, false, ""},
        {"the package name in other letter case", s.Grant(kDevice, "COM.GiftCarver.GAME"), 1, 0, false, ""},
        {"the time stamp as text", wrap(textStamp), 1, 0, false, ""},
        {"another device", s.Grant("DEVICE-2", kPackage), 0, 0, false, ""},
        {"another package", s.Grant(kDevice, "com.other.game"), 0, 0, false, ""},
        {"a wrong sign", wrap(badSign), 0, 0, false, ""},
        {"two characters", std::string("ab"), -1, 0, false, "de error ab"},
        {"not Base64", std::string("ab{\"result\":1}"), -1, 0, false, "DeRespStr"},
        {"not JSON", RemoteControlAnswers::Wrap(std::string("result=1")), -1, 0, false, "not a JSON object"},
        {"a JSON array", RemoteControlAnswers::Wrap(std::string("[1]")), -1, 0, false, "not a JSON object"},
        {"nested too deep", RemoteControlAnswers::Wrap(deep), -1, 0, false, "not a JSON object"},
        {"result 0", wrap(s.Config(kDevice, kPackage, 1), 0), -1, 0, false, "result 0"},
        {"result as an object", RemoteControlAnswers::Wrap(std::string("{\"result\":{}}")), -1, 0, false, "result"},
        {"no config", RemoteControlAnswers::Wrap(std::string("{\"result\":1}")), -1, 0, false, "no \"config\""},
        {"a flag too large", wrap(hugeFlag), -1, 0, false, "not readable"},
        {"a flag that is an object", wrap(flagAsObject), -1, 0, false, "not readable"},
    };
    for (const AnswerCase& c : cases) {
        // A new capture for each case keeps an error line of one answer from satisfying the check
        // of the next.
        engine::LogCapture log;
        RemoteControl& control = Control({c.answer});
        control.GetBTConf();
        EXPECT_EQ(control.isBT.load(), c.isBT) << c.name;
        EXPECT_EQ(control.reqBTFailTimes.load(), c.failedRequests) << c.name;
        EXPECT_EQ(!control.stopped(), c.asksAgain) << c.name;
        EXPECT_EQ(Requests(), 1u) << c.name;
        if (c.logLine[0] != '\0') {
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.logLine)) << c.name;
        }
        // The poster picks the answer by the number of bodies. Without this the next case would
        // ask for index 1 of a list of one and get no answer.
        bodies_.clear();
    }
}

TEST_F(RemoteControlTest, TheMarkerDirectoryDecidesWhetherAGrantedFlagShows) {
    RemoteControl& withoutMarker = Control({server_.Grant(kDevice, kPackage)}, false);
    withoutMarker.GetBTConf();
    // The grant is stored even without the marker. Only IsShowBT combines the two.
    EXPECT_EQ(withoutMarker.isBT.load(), 1);
    EXPECT_FALSE(withoutMarker.IsShowBT());

    // Starts the answer list at index 0 again for the second control.
    bodies_.clear();
    // This replaces the fixture's control, so the reference withoutMarker must not be used from
    // here on.
    RemoteControl& withMarker = Control({server_.Grant(kDevice, kPackage)}, true);
    EXPECT_FALSE(withMarker.IsShowBT()) << "nothing is shown before the server answered";
    withMarker.GetBTConf();
    EXPECT_TRUE(withMarker.IsShowBT());
}

TEST_F(RemoteControlTest, AfterAnAnswerTheNextTickAsksNothing) {
    // The second answer would turn the flag to 0, so a flag still at 1 shows that it was never
    // fetched.
    RemoteControl& control = Control({server_.Grant(kDevice, kPackage), server_.Grant(kDevice, kPackage, 0)});
    control.GetBTConf();
    control.GetBTConf();
    EXPECT_EQ(Requests(), 1u);
    EXPECT_EQ(control.isBT.load(), 1);
}

TEST(RemoteControlTimerTest, ThreeEmptyAnswersMakeExactlyThreeRequestsAndTheFourthTickStopsTheTimer) {
    // Atomic because the poster runs on the worker thread, and declared before the control so that
    // it is still there when the worker ends.
    std::atomic<int> requests{0};
    RemoteControl control(Settings());
    control.SetPoster([&](const std::string&, const std::string&) -> std::optional<std::string> {
        ++requests;
        return std::string();
    });
    // First delay and interval are both 1 ms, so the ticks follow each other quickly.
    control.Start(Facts(), true, 1ms, 1ms);
    ASSERT_TRUE(testsupport::Eventually([&] { return control.stopped(); }));
    // Leaves time for about thirty more ticks, in which a timer that had not really stopped would
    // ask again.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(requests.load(), 3);
    EXPECT_EQ(control.reqBTFailTimes.load(), 3);
    EXPECT_EQ(control.isBT.load(), -1);
}

TEST(RemoteControlTimerTest, ADeviceIdThatIsNotUtf8EndsTheAskingWithoutARequest) {
    engine::LogCapture log;
    std::atomic<int> requests{0};
    RemoteControl control(Settings());
    control.SetPoster([&](const std::string&, const std::string&) -> std::optional<std::string> {
        ++requests;
        return std::nullopt;
    });
    RemoteControl::DeviceFacts facts = Facts();
    // The bytes FF and FE occur in no valid UTF-8 text, so the request's JSON cannot be made from
    // this id.
    facts.deviceId = "\xff\xfe";
    control.Start(facts, true, 1ms, 1ms);
    ASSERT_TRUE(testsupport::Eventually([&] { return control.stopped(); }));
    EXPECT_EQ(requests.load(), 0);
    // Nothing was sent, so this does not count as a failed request. The error appears once because
    // the first tick already ends the asking.
    EXPECT_EQ(control.reqBTFailTimes.load(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error, "GetBTConf: the request was not built"), 1u);
}

TEST(RemoteControlTimerTest, WithoutAnAddressNoRequestIsMade) {
    std::atomic<int> requests{0};
    RemoteControlSettings unset = Settings();
    unset.adControlAddress.clear();
    RemoteControl control(unset);
    control.SetPoster([&](const std::string&, const std::string&) -> std::optional<std::string> {
        ++requests;
        return std::nullopt;
    });
    control.Start(Facts(), true, 1ms, 1ms);
    // There is no request to wait for, so the test gives a wrongly started timer time to ask
    // before it looks.
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(requests.load(), 0);
    EXPECT_TRUE(control.stopped());
}

// The real exchange against a loopback HTTPS server that plays the ad-control
// server with the test's key and a certificate authority made by the test.
class RemoteControlServerTest : public ::testing::Test {
protected:
    // Plays the server: a request that cannot be decoded or carries a wrong sign gets 403, others
    // a grant for the device and package they name. A granted flag thus shows that the signing
    // worked in both directions.
    LoopbackHttpsServer::Answer Answer(const LoopbackHttpsServer::Received& received) const {
        const auto request = testsupport::RemoteControlAnswers::DecodeRequest(received.body);
        if (!request || !answers_.SignedByUs(*request)) return {403, "", {}};
        return {200, answers_.Grant((*request)["deviceId"], (*request)["packageName"]), {}};
    }

    testsupport::TrustedTestAuthority authority_;
    testsupport::RemoteControlAnswers answers_;
};

TEST_F(RemoteControlServerTest, TheServerGrantsTheFlagOverPinnedHttps) {
    engine::LogCapture log;
    // The default certificate has the pinned serial, so the connection is accepted.
    LoopbackHttpsServer server(authority_.Issue({}), [this](const auto& received) { return Answer(received); });
    RemoteControl control(Settings(server.Url("/ctrlInterface")));
    control.Start(Facts(), true, 1ms, 1ms);
    // The exchange runs on the worker thread, so the test waits for the timer to stop before it
    // reads the results.
    ASSERT_TRUE(testsupport::Eventually([&] { return control.stopped(); }));
    EXPECT_EQ(control.isBT.load(), 1);
    EXPECT_TRUE(control.IsShowBT());
    const auto received = server.Requests();
    // One request is enough: the grant ends the asking even though the next tick would be due
    // after 1 ms.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/ctrlInterface");
    bool formType = false;
    for (const auto& [name, value] : received[0].headers) {
        formType = formType || (name == "Content-Type" && value == "application/x-www-form-urlencoded");
    }
    EXPECT_TRUE(formType);
    // The key takes part in making each sign, so the whole log is searched to make sure it was not
    // written along the way.
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.message.find(answers_.signingKey), std::string::npos) << record.message;
    }
}

TEST_F(RemoteControlServerTest, AServerWithAnotherSerialIsNeverAskedAndTheKeyNeverLogged) {
    engine::LogCapture log;
    engine::testing::CertificateSpec otherSerial;
    // Differs from the pinned serial only in its last digit, and comes from the same authority, so
    // the pin alone decides.
    otherSerial.serialHex = "0A1B2C3D4E5F60718293A4B5C6D7E8FA";
    LoopbackHttpsServer server(authority_.Issue(otherSerial),
                               [this](const auto& received) { return Answer(received); });
    RemoteControl control(Settings(server.Url("/ctrlInterface")));
    control.Start(Facts(), true, 1ms, 1ms);
    ASSERT_TRUE(testsupport::Eventually([&] { return control.stopped(); }));
    // A refused certificate counts as no answer, so the control tries three times and then gives
    // up.
    EXPECT_EQ(control.reqBTFailTimes.load(), 3);
    EXPECT_EQ(control.isBT.load(), -1);
    // The server saw no request at all: the serial is checked before the body with device id and
    // sign is sent.
    EXPECT_TRUE(server.Requests().empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "HttpPost: the server's certificate is not the pinned one"), 3u);
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.message.find(answers_.signingKey), std::string::npos) << record.message;
    }
}

TEST_F(RemoteControlServerTest, ATenMegabyteAnswerIsDroppedAndCountsAsNoAnswer) {
    engine::LogCapture log;
    LoopbackHttpsServer server(authority_.Issue({}), [](const auto&) {
        // Two characters to skip, then 10485760 letters that are valid Base64, so it is the length
        // and not the content that gets the answer dropped.
        return LoopbackHttpsServer::Answer{200, "ab" + std::string(10u << 20, 'A'), {}};
    });
    RemoteControl control(Settings(server.Url("/ctrlInterface")));
    control.Start(Facts(), true, 1ms, 1ms);
    // Up to three large answers may be transferred before the timer stops, so this wait is given
    // 20 seconds.
    ASSERT_TRUE(testsupport::Eventually([&] { return control.stopped(); }, 20s));
    EXPECT_EQ(control.reqBTFailTimes.load(), 3);
    EXPECT_EQ(control.isBT.load(), -1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "HttpPost: the answer is longer than"));
}

TEST_F(RemoteControlServerTest, GoingAwayWhileTheServerHangsCancelsTheRequestInFlight) {
    // The server finishes the handshake and then stays silent, so the request would remain open if
    // nothing cancelled it.
    LoopbackHttpsServer server(authority_.Issue({}), nullptr, LoopbackHttpsServer::Behaviour::HangAfterHandshake);
    auto control = std::make_unique<RemoteControl>(Settings(server.Url("/ctrlInterface")));
    control->Start(Facts(), true, 1ms, 1ms);
    // Waits until the server has the request, so that the control is destroyed in the middle of an
    // exchange and not before it.
    ASSERT_TRUE(testsupport::Eventually([&] { return !server.Requests().empty(); }));
    control.reset();  // the worker is gone before the object is: nothing of it may run on
    // Still one: the cancelled request was not followed by another attempt.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
