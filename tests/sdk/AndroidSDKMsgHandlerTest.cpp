/*
 * Checks how JSON messages from the SDK side reach receivers registered by name, and how calls
 * travel the other way. The fixture attaches the handler to a game object in a small world,
 * connects it to a recording backend and keeps what a receiver gets as text. A test registers its
 * receivers first, then hands raw JSON to ReceiveMessage, which picks the receiver by the
 * "function" field. The outcome is read from three places: the received texts, the captured error
 * lines and the receiver count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "sdk/AndroidSDKMsgHandler.h"
#include "sdk/RecordingSdkBackend.h"

namespace {

using engine::LogLevel;
using Zentrik::SDKManager::AndroidSDKMsgHandler;
using Zentrik::SDKManager::RecordingSdkBackend;

class AndroidSDKMsgHandlerTest : public ::testing::Test {
protected:
    // The constructor body runs after the members below are initialized, so both bridge and sdk
    // exist by now.
    AndroidSDKMsgHandlerTest() { bridge.UseSdk(sdk); }

    // Registers a receiver under `name` that keeps the messages it gets.
    void Listen(std::string_view name) {
        bridge.DeployReceiveFunc(name, [this](const engine::Json& message) { received.push_back(message.dump()); });
    }

    engine::World world;
    // The component belongs to a game object of the world, so world has to be declared before this
    // reference.
    AndroidSDKMsgHandler& bridge = world.CreateGameObject("SDKSupervisor").AddComponent<AndroidSDKMsgHandler>();
    std::shared_ptr<RecordingSdkBackend> sdk = std::make_shared<RecordingSdkBackend>();
    std::vector<std::string> received;
    engine::LogCapture log;
};

TEST_F(AndroidSDKMsgHandlerTest, ARegisteredReceiverGetsTheParsedMessage) {
    Listen("receivedAdMsg");
    bridge.ReceiveMessage(R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":1})");
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":1})");
}

TEST_F(AndroidSDKMsgHandlerTest, RegisteringANameTwiceKeepsTheFirstReceiver) {
    Listen("receivedAdMsg");
    int second = 0;
    // The second receiver counts in a variable of its own, so the message sent below shows which
    // of the two was kept.
    bridge.DeployReceiveFunc("receivedAdMsg", [&second](const engine::Json&) { ++second; });

    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "-------------------  receivedAdMsg  配置方法已存在 -------------------"));
    bridge.ReceiveMessage(R"({"function":"receivedAdMsg"})");
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(bridge.ReceiverCount(), 1u);
}

TEST_F(AndroidSDKMsgHandlerTest, ANullReceiverIsRefused) {
    bridge.DeployReceiveFunc("receivedAdMsg", nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "-------------------  receivedAdMsg  配置方法的回调不能为空 -------------------"));
    EXPECT_EQ(bridge.ReceiverCount(), 0u);
}

TEST_F(AndroidSDKMsgHandlerTest, AMessageForNoReceiverLogsItWithTheCountOfReceivers) {
    Listen("receivedAdMsg");
    const std::string json = R"({"function":"somethingElse","msgType":1})";
    bridge.ReceiveMessage(json);

    EXPECT_TRUE(received.empty());
    // The expected line repeats the whole message, the name that was looked up and the receiver
    // count, which is 1 because of Listen above.
    const std::string line = "-------------------  没有配置 该方法的回调  " + json +
                             " Funcname somethingElse _funcCollection 1 -------------------";
    EXPECT_EQ(log.Count(LogLevel::Error, line), 1u);
}

TEST_F(AndroidSDKMsgHandlerTest, DeployFuncCallsTheSdkAndMayRegisterTheAnswersReceiver) {
    bridge.DeployFunc("cc", {std::string(R"({"adType":1,"adPlace":0})")});
    // This form also takes a receiver and registers it under the method's name. The call above
    // passes none, so two calls leave just one receiver.
    bridge.DeployFunc("showConsent", [](const engine::Json&) {}, {});
    ASSERT_EQ(sdk->Calls().size(), 2u);
    EXPECT_EQ(sdk->Calls()[0].method, "cc");
    EXPECT_EQ(sdk->Calls()[1].method, "showConsent");
    EXPECT_EQ(bridge.ReceiverCount(), 1u);
}

// Every message is outside input: none of these may crash, reach a receiver or register anything.
TEST_F(AndroidSDKMsgHandlerTest, MessagesThatAreNotObjectsNamingAReceiverAreLoggedAndDropped) {
    Listen("receivedAdMsg");
    // 100000 nested arrays would exhaust the stack of a parser that recurses without a depth
    // limit.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The name comes first and is valid here, so a handler that acted before the whole text was
    // accepted would reach the receiver.
    const std::string deepObject = R"({"function":"receivedAdMsg","x":)" + deep + "}";
    // 10 << 20 is 10485760 characters of padding: size alone is no reason to drop a message,
    // unlike depth.
    const std::string huge = R"({"function":"receivedAdMsg","pad":")" + std::string(10 << 20, 'x') + "\"}";
    struct Case {
        const char* what;
        std::string json;
        bool reachesReceiver;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"not JSON", "receivedAdMsg", false},
        {"cut short", R"({"function":"receivedAdMsg")", false},
        {"an array", R"(["receivedAdMsg"])", false},
        {"a text", R"("receivedAdMsg")", false},
        {"a number", "12", false},
        {"null", "null", false},
        {"function is a number", R"({"function":7})", false},
        {"function is an object", R"({"function":{"name":"receivedAdMsg"}})", false},
        {"no function", R"({"msgType":0})", false},
        {"nested too deep", deep, false},
        {"an object with a part nested too deep", deepObject, false},
        {"two documents", R"({"function":"receivedAdMsg"}{})", false},
        {"invalid UTF-8", "{\"function\":\"receivedAdMsg\xff\"}", false},
        // A large but well-formed message is still a message.
        {"ten megabytes", huge, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One handler serves all the cases, so the texts and log lines of the previous case are
        // cleared to judge each message alone.
        received.clear();
        log.Clear();
        bridge.ReceiveMessage(c.json);
        EXPECT_EQ(received.size(), c.reachesReceiver ? 1u : 0u);
        if (!c.reachesReceiver) EXPECT_FALSE(log.Records().empty()) << "a dropped message is logged";
        EXPECT_EQ(bridge.ReceiverCount(), 1u);
    }
}

}  // namespace
