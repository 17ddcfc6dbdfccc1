// Putting a gift away shows an interstitial over the desktop SDK once the SDK has
// reported one ready and the guide's upgrade step is done, at most one in 59 s.
#include <gtest/gtest.h>

#include <memory>

#include "data/GameDataUtils.h"
#include "engine/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/GameController.h"
#include "game/SpliteGameController.h"
#include "panels/UIShowGift.h"
#include "sdk/DesktopSdk.h"
#include "sdk/RecordingAnalytics.h"
#include "support/BoothStage.h"
#include "support/HudTaps.h"

namespace {

using testsupport::BoothStage;
using Zentrik::SDKManager::DesktopSdk;
using Zentrik::SDKManager::DesktopSdkConfig;

constexpr int kInterstitial = 1;

DesktopSdkConfig Settings() {
    DesktopSdkConfig config;
    config.params = R"({"isUseGameAnalytics":1})";
    // Has to be longer than one put-away (about 3 s), so that the first finds nothing ready, and
    // shorter than the roughly 11 s that pass before the second.
    config.loadDelaySeconds = 10.0;
    config.interstitialSeconds = 5.0;
    return config;
}

class PutAwayInterstitialTest : public ::testing::Test {
protected:
    PutAwayInterstitialTest() {
        testsupport::StopIncomeCredit(scene.stage);
        // Marks the upgrade step as done from the start, so that a put-away without an
        // interstitial cannot be put down to the guide.
        GameDataUtils::newPlayerGuideDic.Set("UpgradeBtn", true);
    }

    // The cutting game's gift revealed and put away, until it stands on its booth (about 3 s).
    void PutAGiftAway() {
        engine::GameObject* gift = scene.stage.cutting().awardObject();
        ASSERT_NE(gift, nullptr);
        AwardGiftJsonData data = BoothStage::Record({"", Config::awardModelID, 12345, "3FA9F5"});
        // Keeps the name up to the first bracket: "Gift(Clone)" gives "Gift". Without a bracket,
        // find returns npos and the whole name stays.
        data.name = gift->name().substr(0, gift->name().find('('));
        GameController& controller = scene.stage.controller();
        // An earlier put-away leaves the state at show. Without this reset, the wait at the end
        // would be met at once, before the gift has landed.
        controller.state = State::cutting;
        auto* panel = dynamic_cast<UIShowGift*>(controller.OpenUIShowGift(data, *gift));
        ASSERT_NE(panel, nullptr);
        scene.stage.RunSeconds(0.7f);
        const engine::Rect area = panel->putAway->GetComponent<engine::ui::RectTransform>()->screenRect();
        engine::InputInjector::TapAt({area.x + area.width * 0.5f, area.y + area.height * 0.5f});
        ASSERT_TRUE(scene.stage.RunUntil([&] { return controller.state == State::show; }, 5 * 60)) << "landed";
    }
    [[nodiscard]] int Interstitials() const { return desktop->ShownCount(kInterstitial); }
    [[nodiscard]] int InterstitialEvents() const {
        int count = 0;
        for (const std::string& event : analytics->DesignEvents()) count += event == "InterADS_appear:1";
        return count;
    }

    // Members are built in the order they are declared, and each of these three needs the one
    // before it: the SDK takes the analytics and the scene takes the SDK.
    std::shared_ptr<Zentrik::SDKManager::RecordingAnalytics> analytics =
        std::make_shared<Zentrik::SDKManager::RecordingAnalytics>();
    std::shared_ptr<DesktopSdk> desktop = std::make_shared<DesktopSdk>(Settings(), analytics, analytics);
    BoothStage scene{5, {}, BoothStage::kFewCubes, desktop};
};

TEST_F(PutAwayInterstitialTest, OnlyOnceTheSdkReportedOneReadyAndAtMostOneIn59Seconds) {
    PutAGiftAway();
    EXPECT_EQ(Interstitials(), 0) << "the SDK has reported none ready yet";

    // About 3 s for the first put-away and these 8 s make 11 s, just past the 10 s load.
    scene.stage.RunSeconds(8.0f);
    ASSERT_TRUE(scene.stage.supervisor->HasScreenADS());
    PutAGiftAway();
    EXPECT_EQ(Interstitials(), 1);
    EXPECT_EQ(InterstitialEvents(), 1);
    EXPECT_TRUE(scene.stage.supervisor->ADSPlaying());
    scene.stage.RunSeconds(5.0f);
    EXPECT_FALSE(scene.stage.supervisor->ADSPlaying()) << "its end came back through the bridge";

    // Longer than the 10 s load, so the next put-away is held back by the spacing and not by a
    // missing interstitial.
    scene.stage.RunSeconds(12.0f);
    ASSERT_TRUE(scene.stage.supervisor->HasScreenADS()) << "the next one is ready";
    PutAGiftAway();
    EXPECT_EQ(Interstitials(), 1) << "within 59 s of the first";

    // About 5 + 12 + 3 = 20 s have passed since the first showing; 38 s more and a 3 s put-away
    // make 61 s, just over the limit.
    scene.stage.RunSeconds(38.0f);
    PutAGiftAway();
    EXPECT_EQ(Interstitials(), 2) << "59 s on";
}

}  // namespace
