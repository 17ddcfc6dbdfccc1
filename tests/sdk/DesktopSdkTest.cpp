#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataTestSupport.h"
#include "engine/Haptics.h"
#include "engine/JsonText.h"
#include "sdk/DesktopSdk.h"
#include "sdk/RecordingAnalytics.h"

namespace {

using Zentrik::SDKManager::DesktopSdk;
using Zentrik::SDKManager::DesktopSdkConfig;
using Zentrik::SDKManager::IAdOverlay;
using Zentrik::SDKManager::RecordingAnalytics;

// Time advances in fixed steps of a sixtieth of a second, so the tests do not depend on the real
// clock.
constexpr float kFrame = 1.0f / 60.0f;

// What the overlay was told, for the test to read.
struct OverlayRecord {
    bool shown = false;
    std::int32_t adType = 0;
    // Stays -1 until the first Present, which tells a shown overlay from one that was given a
    // countdown.
    int secondsLeft = -1;
    bool closable = false;
    // The callback the SDK handed to Show. Calling it plays the player's tap on the close control.
    std::function<void()> close;
};

class RecordingOverlay final : public IAdOverlay {
public:
    // The SDK owns the overlay, so the record lives in the fixture, where the test can read it.
    explicit RecordingOverlay(OverlayRecord& record) : record_(record) {}
    void Show(std::int32_t adType, std::function<void()> onClose) override {
        // Each Show starts the record afresh in the order of its fields, which also replaces the
        // close callback of an earlier advertisement.
        record_ = {true, adType, -1, false, std::move(onClose)};
    }
    void Present(int secondsLeft, bool closable) override {
        record_.secondsLeft = secondsLeft;
        record_.closable = closable;
    }
    // Only the flag changes, so the type and the last countdown can still be read after the end.
    void Hide() override { record_.shown = false; }

private:
    OverlayRecord& record_;
};

class DesktopSdkTest : public ::testing::Test {
protected:
    // Short round times keep the frame counts small. A video (6 s) outlasts an interstitial (4 s),
    // and both outlast the 2 s before closing is allowed.
    static DesktopSdkConfig Settings() {
        DesktopSdkConfig config;
        config.loadDelaySeconds = 1.0;
        config.interstitialSeconds = 4.0;
        config.videoSeconds = 6.0;
        config.closableAfterSeconds = 2.0;
        return config;
    }

    // Builds an SDK wired to the fixture's overlay record and message list. Each call makes a
    // separate SDK, as a new start of the game would.
    std::unique_ptr<DesktopSdk> Make(DesktopSdkConfig config) {
        // One recording object fills both analytics parameters.
        auto sdk = std::make_unique<DesktopSdk>(std::move(config), analytics, analytics);
        sdk->UseOverlay(std::make_unique<RecordingOverlay>(overlay));
        sdk->SetMessageReceiver([this](std::string_view json) {
            auto parsed = engine::ParseJson(json);
            // A failed ASSERT leaves only this lambda, so a bad message is reported and not stored
            // while the test goes on.
            ASSERT_TRUE(parsed && parsed->is_object()) << json;
            EXPECT_EQ((*parsed)["function"], "receivedAdMsg");
            // The name is the same for each message, so it is checked once here and removed to
            // keep the expected texts short.
            parsed->erase("function");
            messages.push_back(parsed->dump());
        });
        return sdk;
    }

    void RunSeconds(DesktopSdk& sdk, double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole
        // number loses none: 0.9 s gives 54 frames and 2.05 s gives 123.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) sdk.Update(kFrame);
    }
    void Request(DesktopSdk& sdk, int adType) {
        // The argument is the JSON text a game would send, for example {"adType":2,"adPlace":0}.
        sdk.Call("cc", {R"({"adType":)" + std::to_string(adType) + R"(,"adPlace":0})"});
    }

    testsupport::GameDataFixture data;
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    OverlayRecord overlay;
    std::vector<std::string> messages;
};

TEST_F(DesktopSdkTest, AdvertisementsAreReportedReadyAfterTheLoadDelay) {
    auto sdk = Make(Settings());
    RunSeconds(*sdk, 0.9);
    EXPECT_TRUE(messages.empty());
    // 54 + 12 = 66 frames make 1.1 s, past the load delay of 1 s. The spare tenth absorbs the
    // rounding of the summed float steps.
    RunSeconds(*sdk, 0.2);
    EXPECT_EQ(messages, (std::vector<std::string>{R"({"msgType":0,"adType":1,"hasAd":1})",
                                                  R"({"msgType":0,"adType":2,"hasAd":1})"}));
    RunSeconds(*sdk, 5.0);
    EXPECT_EQ(messages.size(), 2u) << "each report comes once";
}

TEST_F(DesktopSdkTest, AFillRateOfZeroNeverHasOneAndSaysSoAfterEveryLoad) {
    DesktopSdkConfig config = Settings();
    config.fillRate = 0.0;
    auto sdk = Make(config);
    // 2.05 s covers two load delays of 1 s. A load that finds nothing is followed by another, so
    // both types report twice.
    RunSeconds(*sdk, 2.05);
    EXPECT_EQ(messages, (std::vector<std::string>{
                            R"({"msgType":0,"adType":1,"hasAd":0})", R"({"msgType":0,"adType":2,"hasAd":0})",
                            R"({"msgType":0,"adType":1,"hasAd":0})", R"({"msgType":0,"adType":2,"hasAd":0})"}));
    messages.clear();
    Request(*sdk, 2);
    // One frame passes before the messages are read, so the answer may come from the call or from
    // the next Update.
    sdk->Update(kFrame);
    EXPECT_EQ(messages, std::vector<std::string>{R"({"msgType":2,"adType":2,"adPlayStatus":0})"})
        << "a request without a ready advertisement ends at once";
    EXPECT_FALSE(overlay.shown);
}

TEST_F(DesktopSdkTest, AVideoWatchedToTheEndPaysThenEnds) {
    auto sdk = Make(Settings());
    RunSeconds(*sdk, 1.1);
    messages.clear();
    Request(*sdk, 2);
    EXPECT_TRUE(overlay.shown);
    EXPECT_EQ(overlay.adType, 2);
    EXPECT_EQ(overlay.secondsLeft, 6);
    EXPECT_FALSE(overlay.closable);
    // After 2.05 s closing is allowed, and the remaining 3.95 s are shown rounded up as 4.
    RunSeconds(*sdk, 2.05);
    EXPECT_TRUE(overlay.closable) << "the close control shows after a few seconds";
    EXPECT_EQ(overlay.secondsLeft, 4);
    // Now 6.05 s have passed, just beyond the video's 6 s. The reward has to come before the end
    // in the list below.
    RunSeconds(*sdk, 4.0);
    EXPECT_FALSE(overlay.shown);
    EXPECT_EQ(messages, (std::vector<std::string>{R"({"msgType":1,"adType":2,"reward":1})",
                                                  R"({"msgType":2,"adType":2,"adPlayStatus":0})"}));
}

TEST_F(DesktopSdkTest, AVideoClosedEarlyPaysNothing) {
    struct Case {
        const char* what;
        bool closedEarlySetting;
    };
    for (const Case& c : {Case{"the player taps close", false}, Case{"the setting closes it", true}}) {
        SCOPED_TRACE(c.what);
        DesktopSdkConfig config = Settings();
        config.closedEarly = c.closedEarlySetting;
        auto sdk = Make(config);
        RunSeconds(*sdk, 1.1);
        // Drops the two ready reports of the load, so that only the answers to the request are
        // compared.
        messages.clear();
        Request(*sdk, 2);
        overlay.close();  // before the close control shows: ignored
        EXPECT_TRUE(sdk->Showing());
        // 2.1 s is past the 2 s limit but far from the video's 6 s, so an end here is an early
        // one.
        RunSeconds(*sdk, 2.1);
        // In the second case nobody taps: the setting alone has to end the video.
        if (!c.closedEarlySetting) overlay.close();
        sdk->Update(kFrame);
        EXPECT_FALSE(sdk->Showing());
        EXPECT_FALSE(overlay.shown);
        // The end is still reported, but there is no msgType 1 before it.
        EXPECT_EQ(messages, std::vector<std::string>{R"({"msgType":2,"adType":2,"adPlayStatus":0})"});
        messages.clear();
    }
}

TEST_F(DesktopSdkTest, AnInterstitialEndsWithoutRewardAndLoadsTheNextOne) {
    auto sdk = Make(Settings());
    RunSeconds(*sdk, 1.1);
    messages.clear();
    Request(*sdk, 1);
    // The interstitial ends at 4 s, so 4.05 s shows its end while the next load still has most of
    // its 1 s to go.
    RunSeconds(*sdk, 4.05);
    EXPECT_EQ(messages, std::vector<std::string>{R"({"msgType":2,"adType":1,"adPlayStatus":0})"});
    // 5.05 s after the request, the new load that began at the end has had its full second.
    RunSeconds(*sdk, 1.0);
    EXPECT_EQ(messages.back(), R"({"msgType":0,"adType":1,"hasAd":1})");
}

TEST_F(DesktopSdkTest, ARequestWhileOneShowsLeavesTheShownOneToEnd) {
    auto sdk = Make(Settings());
    RunSeconds(*sdk, 1.1);
    messages.clear();
    Request(*sdk, 1);
    // The video is ready too, so it is the showing interstitial that keeps this request from being
    // played.
    Request(*sdk, 2);
    sdk->Update(kFrame);
    EXPECT_EQ(sdk->ShowingType(), 1);
    EXPECT_TRUE(messages.empty()) << "no end is reported while the interstitial shows";
    RunSeconds(*sdk, 4.0);
    // The refused request gets no end of its own, not even after the interstitial is over.
    EXPECT_EQ(messages, std::vector<std::string>{R"({"msgType":2,"adType":1,"adPlayStatus":0})"});
}

TEST_F(DesktopSdkTest, RequestsThatAreNotAdvertisementsAreRefused) {
    auto sdk = Make(Settings());
    RunSeconds(*sdk, 1.1);
    messages.clear();
    // Cut-short text, an array, a type that is text, type 0 and 300 open brackets. Advertisements
    // are loaded at this point, so a refusal is not due to an empty stock.
    for (const std::string& request : {std::string("{"), std::string("[]"), std::string(R"({"adType":"x"})"),
                                       std::string(R"({"adType":0,"adPlace":0})"), std::string(300, '[')}) {
        sdk->Call("cc", {request});
    }
    // An argument that is no text, then no argument at all: Call has to check the list before it
    // reads from it.
    sdk->Call("cc", {std::int32_t{2}});
    sdk->Call("cc", {});
    sdk->Update(kFrame);
    EXPECT_FALSE(sdk->Showing());
    // A malformed request is dropped without an end message, unlike a valid request that finds no
    // advertisement ready.
    EXPECT_TRUE(messages.empty());
}

TEST_F(DesktopSdkTest, TheDeviceIdIsMadeOnceAndKept) {
    const std::string first = Make(Settings())->CallString("de");
    EXPECT_EQ(first.size(), 32u);
    // This is a different SDK object, so an equal id must come from storage outside the first one.
    EXPECT_EQ(Make(Settings())->CallString("de"), first) << "a later start reads the kept id";
    EXPECT_EQ(Make(Settings())->CallInt("nh"), 0);
}

TEST_F(DesktopSdkTest, TheConfigurationIsTheParamsField) {
    DesktopSdkConfig config = Settings();
    config.params = R"({"bannerHeight":90})";
    EXPECT_EQ(Make(config)->ReadStringField("params"), R"({"bannerHeight":90})");
    EXPECT_EQ(Make(Settings())->ReadStringField("params"), "");
}

class CountingMotor final : public engine::HapticMotor {
public:
    // Haptics takes ownership of the motor, so the rumbles are written to a list that belongs to
    // the test and outlives it.
    explicit CountingMotor(std::vector<int>& rumbles) : rumbles_(rumbles) {}
    bool Rumble(int milliseconds) override {
        rumbles_.push_back(milliseconds);
        return true;
    }

private:
    std::vector<int>& rumbles_;
};

TEST_F(DesktopSdkTest, VibrationsRumbleWhereThereIsAMotorAndAreCountedWhereThereIsNone) {
    auto sdk = Make(Settings());
    // Haptics is shared by the whole program, so the test first makes sure no motor is installed.
    engine::Haptics::Install(nullptr);
    sdk->Call("vibrator", {std::int32_t{40}});
    EXPECT_EQ(sdk->UnfeltVibrations(), 1);

    std::vector<int> rumbles;
    engine::Haptics::Install(std::make_unique<CountingMotor>(rumbles));
    sdk->Call("vibrator", {std::int32_t{40}});
    // Without an argument the vibration lasts 50 ms, the second value expected below.
    sdk->Call("vibrator", {});
    // The motor holds a reference to the local list and must be gone before that list is
    // destroyed.
    engine::Haptics::Install(nullptr);
    EXPECT_EQ(rumbles, (std::vector<int>{40, 50}));
    // All three calls count as vibrations. Only the first, made without a motor, counts as unfelt.
    EXPECT_EQ(sdk->Vibrations(), 3);
    EXPECT_EQ(sdk->UnfeltVibrations(), 1);
}

// ---------------------------------------------------------------- the settings file

TEST(DesktopSdkConfigTest, SettingsAreReadAndBadOnesRefused) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // Accepted: an empty object, and params given as an object or as JSON text. Refused: a fill
    // rate outside 0 to 1, times that are negative or huge, values of the wrong type, and unknown
    // names such as the misspelt "vidoeSeconds", which would otherwise be ignored silently.
    const Case cases[] = {
        {"{}", true},
        {R"({"params":{"bannerHeight":90},"ads":{"fillRate":0.5,"loadDelaySeconds":0,"closedEarly":true}})", true},
        {R"({"params":"{\"bannerHeight\":90}"})", true},
        {R"({"ads":{"fillRate":1.5}})", false},
        {R"({"ads":{"fillRate":-0.1}})", false},
        {R"({"ads":{"videoSeconds":-1}})", false},
        {R"({"ads":{"videoSeconds":1e308}})", false},
        {R"({"ads":{"videoSeconds":"15"}})", false},
        {R"({"ads":{"closedEarly":1}})", false},
        {R"({"ads":{"vidoeSeconds":15}})", false},
        {R"({"adverts":{}})", false},
        {R"({"params":12})", false},
        {R"([])", false},
        {"not json", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh text per case, so that a problem left by one cannot be taken for the next. It
        // must be filled exactly when the settings are refused.
        std::string problem;
        const auto config = DesktopSdkConfig::Parse(c.text, problem);
        EXPECT_EQ(config.has_value(), c.accepted);
        EXPECT_EQ(problem.empty(), c.accepted);
    }
    std::string problem;
    const auto config = DesktopSdkConfig::Parse(
        R"({"params":{"bannerHeight":90},"ads":{"fillRate":0.5,"closableAfterSeconds":1,"closedEarly":true}})",
        problem);
    ASSERT_TRUE(config);
    // Params written as an object are kept as their compact JSON text, the form ReadStringField
    // hands out.
    EXPECT_EQ(config->params, R"({"bannerHeight":90})");
    EXPECT_DOUBLE_EQ(config->fillRate, 0.5);
    EXPECT_DOUBLE_EQ(config->closableAfterSeconds, 1.0);
    EXPECT_TRUE(config->closedEarly);
    EXPECT_DOUBLE_EQ(config->videoSeconds, DesktopSdkConfig{}.videoSeconds) << "unset settings keep their default";
}

}  // namespace
