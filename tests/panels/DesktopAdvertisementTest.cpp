// The desktop game's advertisements end to end: the HUD and the game controller
// over the desktop SDK, whose messages come back through the same bridge a phone's do.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "HudScene.h"
#include "sdk/DesktopSdk.h"
#include "sdk/RecordingAnalytics.h"
#include "support/GuideProgress.h"

namespace {

using Zentrik::SDKManager::DesktopSdk;
using Zentrik::SDKManager::DesktopSdkConfig;
using Zentrik::SDKManager::RecordingAnalytics;

// Frames that UpgradeGiftValue lets pass between refilling the money and tapping, so that the HUD
// runs with the new amount before the press.
constexpr int kButtonCheckFrames = 7;
constexpr int kVideo = 2;
constexpr int kInterstitial = 1;

// The tests' waits are chosen to just outlast these times: 1.1 s for the load delay, 5.1 s for an
// interstitial, 16 s for a video and 3.1 s for the moment it may be closed.
DesktopSdkConfig Settings() {
    DesktopSdkConfig config;
    config.params = R"({"isUseGameAnalytics":1})";
    config.loadDelaySeconds = 1.0;
    config.interstitialSeconds = 5.0;
    config.videoSeconds = 15.0;
    config.closableAfterSeconds = 3.0;
    return config;
}

// A base class rather than members of the fixture: bases are built in the order they are listed,
// so the SDK exists before HudScene's constructor receives it, and it is destroyed after HudScene.
// Inside, analytics must stay above sdk, whose initializer uses it.
struct DesktopParts {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<DesktopSdk> sdk = std::make_shared<DesktopSdk>(Settings(), analytics, analytics);
};

class DesktopAdvertisementTest : private DesktopParts, public hudtest::HudScene {
protected:
    // A player past the guide, whose upgrade buttons are free to use.
    DesktopAdvertisementTest() : HudScene(DesktopParts::sdk) { testsupport::FinishGuideSteps(GuideStep::Selled); }

    [[nodiscard]] DesktopSdk& desktop() const { return *DesktopParts::sdk; }
    [[nodiscard]] int UpgradeVideosPaid() const {
        const auto& events = analytics->DesignEvents();
        return static_cast<int>(std::count(events.begin(), events.end(), "Upgrade_ADS:2"));
    }
    // The money is refilled before each tap, so a price that rises with earlier upgrades does not
    // use up the balance halfway through a run.
    void UpgradeGiftValue(int times) {
        for (int i = 0; i < times; ++i) {
            GameDataUtils::CurrentMoney = BigInteger("1000000000000000000");
            world.RunFrames(kButtonCheckFrames);
            Tap(hud->giftValue.get());
        }
    }
};

TEST_F(DesktopAdvertisementTest, EverySixthUpgradePlaysAVideoThatEndsAndTheTwelfthAsksForTheNext) {
    UpgradeGiftValue(6);
    ASSERT_EQ(desktop().ShownCount(kVideo), 1) << "the sixth upgrade";
    EXPECT_TRUE(supervisor->ADSPlaying());
    RunSeconds(16.0f);
    EXPECT_FALSE(desktop().Showing());
    EXPECT_FALSE(supervisor->ADSPlaying()) << "the video's end came back through the bridge";
    EXPECT_EQ(UpgradeVideosPaid(), 1) << "watched to the end, it paid once";

    // With the 16 s above this makes 61 s since the first video, so the 59 s limit no longer holds
    // back the second one and only the count of upgrades decides.
    RunSeconds(45.0f);  // the HUD asks for at most one video in 59 s
    UpgradeGiftValue(5);
    EXPECT_EQ(desktop().ShownCount(kVideo), 1);
    UpgradeGiftValue(1);
    EXPECT_EQ(desktop().ShownCount(kVideo), 2) << "the twelfth upgrade";
    EXPECT_TRUE(supervisor->ADSPlaying());
}

TEST_F(DesktopAdvertisementTest, APutAwayShowsAnInterstitialOnceOneIsReadyAtMostOneIn59Seconds) {
    GameDataUtils::newPlayerGuideDic.Set("UpgradeBtn", true);
    controller->StartScreenADS();  // what putting a gift away asks for
    EXPECT_EQ(desktop().ShownCount(kInterstitial), 0) << "nothing reported ready yet";

    RunSeconds(1.1f);
    ASSERT_TRUE(supervisor->HasScreenADS());
    controller->StartScreenADS();
    EXPECT_EQ(desktop().ShownCount(kInterstitial), 1);
    EXPECT_TRUE(supervisor->ADSPlaying());
    RunSeconds(5.1f);
    EXPECT_FALSE(supervisor->ADSPlaying());

    // 5.1 + 24 = 29.1 s have passed since the first interstitial started; the 30 s further down
    // bring that to 59.1 s, just past the limit.
    RunSeconds(24.0f);  // 30 s after the first, another one is ready
    ASSERT_TRUE(supervisor->HasScreenADS());
    controller->StartScreenADS();
    EXPECT_EQ(desktop().ShownCount(kInterstitial), 1) << "within 59 s of the first";
    RunSeconds(30.0f);
    controller->StartScreenADS();
    EXPECT_EQ(desktop().ShownCount(kInterstitial), 2);
}

TEST_F(DesktopAdvertisementTest, AVideoClosedEarlyIsPaidAtTheNextInterstitialsEnd) {
    GameDataUtils::newPlayerGuideDic.Set("UpgradeBtn", true);
    RunSeconds(1.1f);
    UpgradeGiftValue(6);
    ASSERT_EQ(desktop().ShownCount(kVideo), 1);
    RunSeconds(3.1f);
    // Only 3.1 of the video's 15 s have played: past the 3 s after which it may be closed, but
    // short of its reward. The frame that follows lets the close reach the supervisor.
    desktop().CloseAdvertisement();
    world.RunFrame();
    EXPECT_FALSE(supervisor->ADSPlaying());
    EXPECT_EQ(UpgradeVideosPaid(), 0) << "closed before its end";

    controller->StartScreenADS();
    ASSERT_EQ(desktop().ShownCount(kInterstitial), 1);
    RunSeconds(5.1f);
    EXPECT_EQ(UpgradeVideosPaid(), 1) << "the pending callback ran at the interstitial's end";
}

}  // namespace
