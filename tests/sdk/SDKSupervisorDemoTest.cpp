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
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "engine/testing/LoopbackHttpsServer.h"
#include "sdk/DayStatistics.h"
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
    SDKSupervisorDemoTest() {
        SDKSupervisorDemo::ResetClassState();
        SDKSupervisorDemo::sdkLogic = backend;
    }
    ~SDKSupervisorDemoTest() override { SDKSupervisorDemo::ResetClassState(); }

    SDKSupervisorDemo& CreateSupervisor() {
        return world.CreateGameObject("SDKSupervisor").AddComponent<SDKSupervisorDemo>();
    }
    // A message of the SDK, delivered in the next frame as the phone's SDK delivers it.
    void Deliver(std::string json) {
        backend->PostMessage(std::move(json));
        world.RunFrame();
    }

    testsupport::GameDataFixture data;
    std::shared_ptr<RecordingSdkBackend> backend = std::make_shared<RecordingSdkBackend>();
    engine::World world;
};

TEST_F(SDKSupervisorDemoTest, CreationLogsFirstThenLoadsTheGameData) {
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
    const auto alive = supervisor.WeakAs<SDKSupervisorDemo>();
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
        for (int type = 0; type <= 2; ++type) supervisor.SetADSState(type, true);
        supervisor.SetADSPlaying(false);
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
    CreateSupervisor().ShowADS(
        2, 0, [] {}, nlohmann::ordered_json{{"from", "offline"}});
    const auto requests = backend->AdRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].json, R"({"adType":2,"adPlace":0,"eventJsonStr":{"from":"offline"}})");
}

TEST_F(SDKSupervisorDemoTest, DesignEventsAreDroppedUntilTheAnalyticsAreSetUp) {
    SDKSupervisorDemo::GADesignEvent_NoKey("InterADS_appear:1");
    EXPECT_TRUE(backend->DesignEvents().empty());

    CreateSupervisor();
    SDKSupervisorDemo::GADesignEvent_NoKey("InterADS_appear:1");
    ASSERT_EQ(backend->DesignEvents().size(), 1u);
    EXPECT_EQ(backend->DesignEvents()[0], "InterADS_appear:1");
}

// The game controller counts the cool-down down every frame; here the test stands in for it.
TEST_F(SDKSupervisorDemoTest, OneVibrationStartsPerCoolDownAndRequestsInsideItAreDropped) {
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

// ---------------------------------------------------------------- the advertisement messages

constexpr const char* kVideoReward = R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1})";
constexpr const char* kNoVideoReward = R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":0})";
constexpr const char* kVideoEnded = R"({"function":"receivedAdMsg","msgType":2,"adType":2,"adPlayStatus":0})";
constexpr const char* kInterstitialEnded = R"({"function":"receivedAdMsg","msgType":2,"adType":1,"adPlayStatus":0})";

TEST_F(SDKSupervisorDemoTest, ARewardRunsTheFinishCallbackOnce) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    int paid = 0;
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [&paid] { ++paid; });
    ASSERT_TRUE(supervisor.ADSPlaying());

    Deliver(kVideoReward);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(supervisor.ADSPlaying());
    Deliver(kVideoReward);
    EXPECT_EQ(paid, 1) << "a second reward message runs nothing";
}

TEST_F(SDKSupervisorDemoTest, NoRewardKeepsTheVideoPlayingUntilItsPlayStatusEnds) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    int paid = 0;
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [&paid] { ++paid; });

    Deliver(kNoVideoReward);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(supervisor.ADSPlaying());
    Deliver(kVideoEnded);
    EXPECT_EQ(paid, 0) << "the end of a video pays nothing";
    EXPECT_FALSE(supervisor.ADSPlaying());
}

TEST_F(SDKSupervisorDemoTest, AClosedUnrewardedVideosCallbackRunsAtTheNextInterstitialsEnd) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    int paid = 0;
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [&paid] { ++paid; });
    Deliver(kVideoEnded);
    ASSERT_EQ(paid, 0);

    supervisor.ShowADS(SDKSupervisorDemo::kInterstitial, 0);
    Deliver(kInterstitialEnded);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(supervisor.ADSPlaying());
    Deliver(kInterstitialEnded);
    EXPECT_EQ(paid, 1);
}

TEST_F(SDKSupervisorDemoTest, AvailabilitySetsTheReadyFlagOfItsType) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    Deliver(R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":1})");
    EXPECT_TRUE(supervisor.HasScreenADS());
    Deliver(R"({"function":"receivedAdMsg","msgType":"0","adType":"2","hasAd":"1"})");
    EXPECT_TRUE(supervisor.HasVideoADS()) << "numbers may come as numeric text";
    supervisor.ShowADS(SDKSupervisorDemo::kInterstitial, 0);
    EXPECT_FALSE(supervisor.HasScreenADS());
    EXPECT_TRUE(supervisor.ADSPlaying());
    Deliver(R"({"function":"receivedAdMsg","msgType":0,"adType":2,"hasAd":0})");
    EXPECT_FALSE(supervisor.HasVideoADS());
}

TEST_F(SDKSupervisorDemoTest, AMessageIsDispatchedInTheFrameItArrivesOnce) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    backend->PostMessage(R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":1})");
    EXPECT_FALSE(supervisor.HasScreenADS()) << "not before the frame";
    world.RunFrame();
    EXPECT_TRUE(supervisor.HasScreenADS());
    supervisor.SetHasScreenADS(false);
    world.RunFrame();
    EXPECT_FALSE(supervisor.HasScreenADS()) << "delivered once";
}

// What the advertisement state is made of, to see that a bad message changes none of it.
struct AdState {
    bool playing, banner, screen, video;
    int paid;
    bool operator==(const AdState&) const = default;
};

TEST_F(SDKSupervisorDemoTest, BadAdvertisementMessagesAreLoggedAndChangeNothing) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    int paid = 0;
    supervisor.ShowADS(SDKSupervisorDemo::kRewardedVideo, 0, [&paid] { ++paid; });
    supervisor.SetHasScreenADS(true);
    const auto state = [&] {
        return AdState{supervisor.ADSPlaying(), supervisor.HasBanner(), supervisor.HasScreenADS(),
                       supervisor.HasVideoADS(), paid};
    };
    const AdState before = state();
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    const std::string cases[] = {
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":"yes"})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":true})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":[1]})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1.5})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1e300})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":99999999999999999999999})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":4294967297})",
        R"({"function":"receivedAdMsg","msgType":4294967297,"adType":2,"reward":1})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":{"x":1},"reward":1})",
        R"({"function":"receivedAdMsg","msgType":"1 ","adType":"2x","reward":1})",
        R"({"function":"receivedAdMsg","msgType":2,"adType":1,"adPlayStatus":null})",
        R"({"function":"receivedAdMsg","msgType":0,"adType":1,"hasAd":-1e40})",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":)" + deep + "}",
        R"([{"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1}])",
        R"({"function":"receivedAdMsg","msgType":1,"adType":2,"reward":1)",
    };
    engine::LogCapture log;
    for (const std::string& json : cases) {
        SCOPED_TRACE(json.substr(0, 100));
        log.Clear();
        Deliver(json);
        EXPECT_EQ(state(), before);
        EXPECT_FALSE(log.Records().empty()) << "a dropped message is logged";
    }
    Deliver(kVideoReward);
    EXPECT_EQ(paid, 1) << "the bridge still works after them";
}

TEST_F(SDKSupervisorDemoTest, FocusGainAndPauseAreToldToTheSdkLossAndResumeAreNot) {
    CreateSupervisor();
    backend->Clear();
    world.SendApplicationFocus(false);
    world.SendApplicationPause(false);
    EXPECT_TRUE(backend->Calls().empty());
    world.SendApplicationFocus(true);
    world.SendApplicationPause(true);
    ASSERT_EQ(backend->Calls().size(), 2u);
    EXPECT_EQ(backend->Calls()[0].method, "jj");
    EXPECT_EQ(backend->Calls()[1].method, "ii");
}

TEST_F(SDKSupervisorDemoTest, RemovingTheBannerAsksTheSdk) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    backend->Clear();
    supervisor.RemoveADS();
    ASSERT_EQ(backend->Calls().size(), 1u);
    EXPECT_EQ(backend->Calls()[0].method, "dd");
    EXPECT_EQ(std::get<std::string>(backend->Calls()[0].args.at(0)), R"({"adType":0})");
}

// ---------------------------------------------------------------- the SDK configuration and analytics

TEST_F(SDKSupervisorDemoTest, TheConfigurationGivesTheBannerHeightAndStartsTheServicesItNames) {
    backend->SetTextAnswer("params", R"({"bannerHeight":"120","isUseUmeng":1,"umengAppkey":"umeng-app-key",)"
                                     R"("umengChannel":"desktop","isUseGameAnalytics":1,)"
                                     R"("gameAnalyticsGamekey":"game-key-1","gameAnalyticsSecretkey":"secret-key-2",)"
                                     R"("isCommonLog":1})");
    engine::LogCapture log;
    const SDKSupervisorDemo& supervisor = CreateSupervisor();

    EXPECT_EQ(supervisor.GetBannerHeight(), 120);
    const auto& analytics = backend->Analytics();
    EXPECT_TRUE(analytics.ChannelServiceStarted());
    EXPECT_EQ(analytics.AppKey(), "umeng-app-key");
    EXPECT_EQ(analytics.Channel(), "desktop");
    EXPECT_TRUE(analytics.EventServiceStarted());
    EXPECT_EQ(analytics.GameKey(), "game-key-1");
    EXPECT_EQ(analytics.CustomDimension(), "newPlayer");

    SDKSupervisorDemo::GADesignEvent_NoKey("Offline_X1");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Offline_X1   ----------测试数据-------------"));
    for (const auto& record : log.Records()) {
        EXPECT_EQ(record.message.find("secret-key-2"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("game-key-1"), std::string::npos) << record.message;
        EXPECT_EQ(record.message.find("umeng-app-key"), std::string::npos) << record.message;
    }
}

TEST_F(SDKSupervisorDemoTest, AConfigurationThatIsNoObjectIsLoggedAndTheRunHasNone) {
    backend->SetTextAnswer("params", R"(["bannerHeight",120])");
    engine::LogCapture log;
    const SDKSupervisorDemo& supervisor = CreateSupervisor();
    EXPECT_FALSE(SDKSupervisorDemo::configParams.has());
    EXPECT_EQ(supervisor.GetBannerHeight(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "GetConfigParam"));
}

TEST_F(SDKSupervisorDemoTest, KeyedEventsSendTheTablesTextAndTheirArguments) {
    CreateSupervisor();
    GameDataUtils::statisticsDatas["TestKey"].KeyValue = "T";
    engine::LogCapture log;
    SDKSupervisorDemo::GADesignEvent("TestKey", {"a", "b"});
    SDKSupervisorDemo::GADesignEvent("NoSuchKey", {"a"});
    EXPECT_EQ(backend->DesignEvents(), std::vector<std::string>{"T:a:b"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchKey   ----------错误不存在 key -------------a"));
}

TEST_F(SDKSupervisorDemoTest, TheFirstRunStoresItsDayAndSendsNoDayEvent) {
    SDKSupervisorDemo::clock = [] { return std::chrono::system_clock::now(); };
    CreateSupervisor();
    const std::string today = SDKSupervisorDemo::getCurDayString();
    EXPECT_EQ(engine::PlayerPrefs::GetString(Zentrik::SDKManager::DayStatistics::kBirthDayKey), today);
    EXPECT_EQ(engine::PlayerPrefs::GetString(Zentrik::SDKManager::DayStatistics::kCurrentDayKey), today);
    EXPECT_TRUE(SDKSupervisorDemo::isNewPlayer());
    EXPECT_TRUE(backend->DesignEvents().empty());
}

TEST_F(SDKSupervisorDemoTest, ReadsTheSdkConfigurationOnceAtCreation) {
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
    backend->SetTextAnswer("de", "SDK-DEVICE-4");
    EXPECT_EQ(supervisor.GetDeviceId(), "SDK-DEVICE-3");
    ASSERT_NE(supervisor.remoteControl, nullptr);
    EXPECT_EQ(supervisor.remoteControl->facts().deviceId, "SDK-DEVICE-3");
    EXPECT_EQ(supervisor.remoteControl->facts().identifier, "com.giftcarver.game");
}

TEST_F(SDKSupervisorDemoTest, WithoutAnSdkDeviceIdTheMachinesHashedIdIsUsed) {
    SDKSupervisorDemo& supervisor = CreateSupervisor();
    const std::string id = supervisor.GetDeviceId();
    if (id.empty()) GTEST_SKIP() << "this machine has no machine id";
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789ABCDEF"), std::string::npos);
}

TEST_F(SDKSupervisorDemoTest, TheMarkerDirectoryIsAskedOfTheSdk) {
    EXPECT_FALSE(CreateSupervisor().remoteControl->hasBTDir());
    EXPECT_FALSE(SDKSupervisorDemo::_ins->IsShowBT());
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
    const testsupport::TrustedTestAuthority authority;
    testsupport::RemoteControlAnswers answers;
    engine::testing::LoopbackHttpsServer server(authority.Issue({}), [&answers](const auto& received) {
        const auto request = testsupport::RemoteControlAnswers::DecodeRequest(received.body);
        if (!request || !answers.SignedByUs(*request)) return engine::testing::LoopbackHttpsServer::Answer{403, "", {}};
        return engine::testing::LoopbackHttpsServer::Answer{
            200, answers.Grant((*request)["deviceId"], (*request)["packageName"]), {}};
    });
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
    EXPECT_TRUE(testsupport::Eventually([&] { return supervisor.IsShowBT(); }, std::chrono::seconds(15)));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(testsupport::RemoteControlAnswers::DecodeRequest(server.Requests()[0].body)->at("deviceId"),
              "SDK-DEVICE-5");
    for (const auto& record : log.Records()) EXPECT_EQ(record.message.find(answers.signingKey), std::string::npos);
}

}  // namespace
