/*
 * Drives the supervisor component through its whole life in a small engine world: creation,
 * advertisement requests, events, vibration, configuration, device id and the remote-control flag.
 * Answers that creation reads are placed in the recording backend first; the supervisor is then
 * added to a game object, and the test reads back what reached the backend or the log. The SDK
 * object, the instance pointer and the cool-down are static, so they outlive a single test and
 * have to be reset around it. The last test replaces the settings table and talks to a real HTTPS
 * server on the loopback address.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "RemoteControlAnswers.h"
#include "data/CuttingState.h"
#include "data/DataTestSupport.h"
#include "data/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/LogCapture.h"
#include "engine/World.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "sdk/RecordingSdkBackend.h"
#include "sdk/SDKSupervisorDemo.h"
#include "support/Eventually.h"
#include "support/TrustedTestAuthority.h"

namespace {

using engine::LogLevel;
using Zentrik::SDKManager::RecordingSdkBackend;
using Zentrik::SDKManager::SDKSupervisorDemo;

// A supervisor created the way the loading scene creates it, over the minimal tables
// and a recording SDK the test reads back.
class SDKSupervisorDemoTest : public ::testing::Test {
protected:
    // Members are initialised before this body runs, so the backend already exists here. The reset
    // has to come first, because sdkLogic is itself part of the static state and the new backend
    // must be what creation finds.
    SDKSupervisorDemoTest() {
        SDKSupervisorDemo::ResetClassState();
        SDKSupervisorDemo::sdkLogic = backend;
    }
    // Runs before the members are destroyed, so the statics are reset while the world, the backend
    // and the data tables still exist.
    ~SDKSupervisorDemoTest() override { SDKSupervisorDemo::ResetClassState(); }

    SDKSupervisorDemo& CreateSupervisor() {
        return world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
    }

    // Declaration order matters: the world is declared last and therefore destroyed first, while
    // the backend and the game data its objects use are still there.
    testsupport::GameDataFixture data;
    std::shared_ptr<RecordingSdkBackend> backend = std::make_shared<RecordingSdkBackend>();
    engine::World world;
};

TEST_F(SDKSupervisorDemoTest, CreationLogsFirstThenLoadsTheGameData) {
    // The capture has to start before creation, since the test is about the very first record.
    engine::LogCapture log;
    SDKSupervisorDemo& supervisor = CreateSupervisor();

    const auto records = log.Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().level, LogLevel::Error);
    EXPECT_EQ(records.front().message, "SDKSupervisorDemo");
    EXPECT_EQ(SDKSupervisorDemo::_ins, &supervisor);
    EXPECT_EQ(SDKSupervisorDemo::sdkLogic, backend) << "an SDK object put in place before creation is kept";
    EXPECT_TRUE(SDKSupervisorDemo::isInitSDK);
    EXPECT_FALSE(GameDataUtils::otherConfigDic.empty()) << "the data manager's start-up load ran";
    EXPECT_FALSE(GameDataUtils::_awardGiftUserData.empty());
}

TEST_F(SDKSupervisorDemoTest, WithoutAnSdkObjectTheRecordingStandInIsUsed) {
    // Takes away the backend the fixture installed, so creation has to supply its own. The request
    // is then looked up in that new object, not in the fixture's.
    SDKSupervisorDemo::sdkLogic.reset();
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    ASSERT_NE(SDKSupervisorDemo::sdkLogic, nullptr);
    supervisor.ShowADS(SDKSupervisorDemo::kInterstitial, 0);
    auto* standIn = dynamic_cast<RecordingSdkBackend*>(SDKSupervisorDemo::sdkLogic.get());
    ASSERT_NE(standIn, nullptr);
    EXPECT_EQ(standIn->AdRequests().size(), 1u);
}

TEST_F(SDKSupervisorDemoTest, SurvivesTheSceneChange) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    // A weak handle can be asked whether the object still lives without touching it, which a plain
    // reference could not do after a destruction.
    const auto alive = supervisor.WeakAs<SDKSupervisorDemo>();
    // Serves as the control: it has to disappear, which proves that the scene's objects really
    // were destroyed and that the supervisor was spared.
    world.CreateGameObject("LoadingScreen");

    world.DestroySceneObjects();

    EXPECT_TRUE(alive.alive());
    EXPECT_EQ(world.Find("LoadingScreen"), nullptr);
    EXPECT_EQ(SDKSupervisorDemo::_ins, &supervisor);
}

TEST_F(SDKSupervisorDemoTest, StartsWithNoAdvertisementReadyOrPlaying) {
    const SDKSupervisorDemo& supervisor = CreateSupervisor();
    EXPECT_FALSE(supervisor.ADSPlaying());
    EXPECT_FALSE(supervisor.HasBanner());
    EXPECT_FALSE(supervisor.HasScreenADS());
    EXPECT_FALSE(supervisor.HasVideoADS());
    EXPECT_EQ(supervisor.AdPlace(), 0);
    EXPECT_EQ(supervisor.GetNotchHeight(), 0);
    EXPECT_EQ(supervisor.GetBannerHeight(), 0);
}

TEST_F(SDKSupervisorDemoTest, NotchHeightIsTheSdksAnswer) {
    backend->SetIntAnswer("nh", 84);
    EXPECT_EQ(CreateSupervisor().GetNotchHeight(), 84);
}

// One request type and the flags expected afterwards, counted from a start where all three types
// are ready and nothing is playing.
struct AdRequestCase {
    int adType;
    bool bannerAfter, screenAfter, videoAfter, playingAfter;
};

TEST_F(SDKSupervisorDemoTest, ARequestClearsItsTypesReadyFlagAndIsSentToTheSdk) {
    const AdRequestCase cases[] = {
        {0, false, true, true, false},  // a banner leaves "playing" alone
        {1, true, false, true, true},
        {2, true, true, false, true},
        {7, true, true, true, false},  // no such type: only sent
    };
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    for (const AdRequestCase& c : cases) {
        SCOPED_TRACE("adType " + std::to_string(c.adType));
        // One supervisor serves all the cases, so each case first restores the same start. For
        // type 1, the flags go from ready, ready, ready to ready, cleared, ready, and playing
        // turns true.
        for (int type = 0; type <= 2; ++type) supervisor.SetADSState(type, true);
        supervisor.SetADSPlaying(false);
        // Without this the requests of earlier cases would pile up and the count of one below
        // would fail from the second case on.
        backend->Clear();

        supervisor.ShowADS(c.adType, 3);

        EXPECT_EQ(supervisor.HasBanner(), c.bannerAfter);
        EXPECT_EQ(supervisor.HasScreenADS(), c.screenAfter);
        EXPECT_EQ(supervisor.HasVideoADS(), c.videoAfter);
        EXPECT_EQ(supervisor.ADSPlaying(), c.playingAfter);
        EXPECT_EQ(supervisor.AdPlace(), 3);
        const auto requests = backend->AdRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].adType, c.adType);
        EXPECT_EQ(requests[0].adPlace, 3);
    }
}

TEST_F(SDKSupervisorDemoTest, EventDataTravelsNestedInTheRequest) {
    // The whole text is compared, so key order counts; ordered_json keeps keys in the order they
    // were inserted. The event data must appear as a nested object, not as an escaped string.
    CreateSupervisor().ShowADS(
        2, 0, [] {}, nlohmann::ordered_json{{"from", "offline"}});
    const auto requests = backend->AdRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].json, R"({"adType":2,"adPlace":0,"eventJsonStr":{"from":"offline"}})");
}

TEST_F(SDKSupervisorDemoTest, DesignEventsAreDroppedUntilTheAnalyticsAreSetUp) {
    // The backend is already installed at this point, so an empty list means the event was
    // dropped, not that there was nothing to record it. The same call after creation gets through,
    // and the dropped event is not sent later.
    SDKSupervisorDemo::GADesignEvent_NoKey("InterADS_appear:1");
    EXPECT_TRUE(backend->DesignEvents().empty());

    CreateSupervisor();
    SDKSupervisorDemo::GADesignEvent_NoKey("InterADS_appear:1");
    ASSERT_EQ(backend->DesignEvents().size(), 1u);
    EXPECT_EQ(backend->DesignEvents()[0], "InterADS_appear:1");
}

// The game controller counts the cool-down down every frame; here the test stands in for it.
TEST_F(SDKSupervisorDemoTest, OneVibrationStartsPerCoolDownAndRequestsInsideItAreDropped) {
    // The cool-down is static, so it is set to zero before and after. The first call is sent and
    // sets 0.08; the second finds 0.08 left and is dropped. Taking off 0.1 leaves about -0.02, so
    // the call with 30 is sent and the total becomes two.
    CuttingState::codeDownTime = 0.0f;
    SDKSupervisorDemo::Vibrator(50);
    SDKSupervisorDemo::Vibrator(50);
    ASSERT_EQ(backend->Calls().size(), 1u);
    EXPECT_EQ(backend->Calls()[0].method, "vibrator");
    EXPECT_EQ(std::get<std::int32_t>(backend->Calls()[0].args.at(0)), 50);
    EXPECT_FLOAT_EQ(CuttingState::codeDownTime, 0.08f);

    CuttingState::codeDownTime -= 0.1f;  // 0.1 s later
    SDKSupervisorDemo::Vibrator(30);
    EXPECT_EQ(backend->Calls().size(), 2u);
    CuttingState::codeDownTime = 0.0f;
}

TEST_F(SDKSupervisorDemoTest, ReadsTheSdkConfigurationOnceAtCreation) {
    // The answer must be in place before creation, which is when the configuration is read. The
    // capture also spans creation, so a secret key written to the log while reading would be found
    // by the loop at the end.
    backend->SetTextAnswer("params", R"({"bannerHeight":88,"gameAnalyticsSecretkey":"GA-SECRET-KEY-9"})");
    engine::LogCapture log;
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    EXPECT_EQ(supervisor.GetBannerHeight(), 88);
    EXPECT_EQ(SDKSupervisorDemo::configParams.GetGameAnalyticsSecretkey(), "GA-SECRET-KEY-9");
    for (const auto& record : log.Records()) EXPECT_EQ(record.message.find("GA-SECRET"), std::string::npos);
}

TEST_F(SDKSupervisorDemoTest, WithoutConfigurationTheBannerHeightIsZero) {
    EXPECT_EQ(CreateSupervisor().GetBannerHeight(), 0);
}

TEST_F(SDKSupervisorDemoTest, TheDeviceIdIsTheSdksAndKeptOnceKnown) {
    backend->SetTextAnswer("de", "SDK-DEVICE-3");
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    // Changing the answer after creation shows whether the id is kept: a supervisor that asked
    // again would return the second one.
    backend->SetTextAnswer("de", "SDK-DEVICE-4");
    EXPECT_EQ(supervisor.GetDeviceId(), "SDK-DEVICE-3");
    ASSERT_NE(supervisor.remoteControl, nullptr);
    EXPECT_EQ(supervisor.remoteControl->facts().deviceId, "SDK-DEVICE-3");
    EXPECT_EQ(supervisor.remoteControl->facts().identifier, "com.giftcarver.game");
}

TEST_F(SDKSupervisorDemoTest, WithoutAnSdkDeviceIdTheMachinesHashedIdIsUsed) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    const std::string id = supervisor.GetDeviceId();
    // The fallback depends on the host, so a machine without an id skips the format check. Where
    // there is one, it must be 32 upper-case hexadecimal digits, that is 128 bits.
    if (id.empty()) GTEST_SKIP() << "this machine has no machine id";
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(SDKSupervisorDemoTest, TheMarkerDirectoryIsAskedOfTheSdk) {
    EXPECT_FALSE(CreateSupervisor().remoteControl->hasBTDir());
    EXPECT_FALSE(SDKSupervisorDemo::_ins->IsShowBT());
    // The first supervisor is removed at once, so that the second is created alone and asks the
    // SDK again, now with the marker entry present.
    world.DestroyImmediate(SDKSupervisorDemo::_ins->gameObject());
    backend->AddExternalStorageEntry("/kq_bt");
    EXPECT_TRUE(CreateSupervisor().remoteControl->hasBTDir());
}

TEST_F(SDKSupervisorDemoTest, TheShippedSettingsAskNoServer) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    ASSERT_NE(supervisor.remoteControl, nullptr);
    EXPECT_TRUE(supervisor.remoteControl->stopped());
}

// The whole road on the shipped timing: the table names a loopback server that plays the
// ad-control server with the test's key; about 2 s after creation the flag is granted.
TEST_F(SDKSupervisorDemoTest, TheTableNamedServerGrantsTheFlagTwoSecondsAfterCreation) {
    // The order of these three locals matters: the server needs a certificate from the authority,
    // and its handler holds a reference to the answers, so both must outlive it.
    const testsupport::TrustedTestAuthority authority;
    testsupport::RemoteControlAnswers answers;
    engine::testing::LoopbackHttpsServer server(authority.Issue({}), [&answers](const auto& received) {
        const auto request = testsupport::RemoteControlAnswers::DecodeRequest(received.body);
        // A request that can't be decoded or carries a wrong signature gets 403 and no grant, so
        // the flag can turn on only if the supervisor signed with the key from the table.
        if (!request || !answers.SignedByUs(*request)) return engine::testing::LoopbackHttpsServer::Answer{403, "", {}};
        return engine::testing::LoopbackHttpsServer::Answer{
            200, answers.Grant((*request)["deviceId"], (*request)["packageName"]), {}};
    });
    // Written after the server has started, because its address is known only then, and before
    // creation, which loads the tables.
    testsupport::WriteJson(data.Configs() / "RemoteControl.json",
                           nlohmann::ordered_json{{"adControlAddress", server.Url("/ctrlInterface")},
                                                  {"signingKey", answers.signingKey},
                                                  {"pinnedSerial", engine::testing::CertificateSpec{}.serialHex},
                                                  {"networkTimeAddress", ""}});
    backend->SetTextAnswer("de", "SDK-DEVICE-5");
    backend->AddExternalStorageEntry("/kq_bt");
    engine::LogCapture log;

    SDKSupervisorDemo& supervisor = CreateSupervisor();
    EXPECT_FALSE(supervisor.IsShowBT());
    // Polls for up to 15 seconds although about two are expected, which leaves room for a slow
    // machine. The check just before it shows that the flag was still off right after creation.
    EXPECT_TRUE(testsupport::Eventually([&] { return supervisor.IsShowBT(); }, std::chrono::seconds(15)));
    // Exactly one request: once the flag is granted, there must have been no repeat.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(testsupport::RemoteControlAnswers::DecodeRequest(server.Requests()[0].body)->at("deviceId"),
              "SDK-DEVICE-5");
    for (const auto& record : log.Records()) EXPECT_EQ(record.message.find(answers.signingKey), std::string::npos);
}

}  // namespace
