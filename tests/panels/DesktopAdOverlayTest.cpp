// The desktop advertisement as the player sees it: drawn in a real window over
// the game, checked pixel by pixel, and its close control tapped.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataTestSupport.h"
#include "engine/InputInjector.h"
#include "engine/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "panels/DesktopAdOverlay.h"
#include "render/RenderWindowFixture.h"
#include "sdk/DesktopSdk.h"
#include "sdk/RecordingAnalytics.h"

namespace {

using engine::Color;
using rendertest::PixelAt;
using rendertest::SameColor;
using Zentrik::SDKManager::DesktopSdk;
using Zentrik::SDKManager::DesktopSdkConfig;

const Color kGame{0.1f, 0.7f, 0.2f};  // what the game's camera shows behind the advertisement
const Color kCard = Color(0x2F / 255.0f, 0x6B / 255.0f, 0xD8 / 255.0f);
const Color kPicture = Color(0xF2 / 255.0f, 0xC9 / 255.0f, 0x4C / 255.0f);
const Color kCloseButton = Color::white();

class DesktopAdOverlayTest : public rendertest::RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped()) return;
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(GIFTCARVER_CONTENT_DIR);
        engine::ui::EventSystem::Attach(world());
        AddCamera({0, 0, -10}, {0, 0, 0}, kGame);
        DesktopSdkConfig config;
        config.loadDelaySeconds = 0.0;
        config.videoSeconds = 15.0;
        config.closableAfterSeconds = 3.0;
        auto analytics = std::make_shared<Zentrik::SDKManager::RecordingAnalytics>();
        sdk = std::make_unique<DesktopSdk>(config, analytics, analytics);
        auto view = std::make_unique<DesktopAdOverlay>(world());
        overlay = view.get();
        sdk->UseOverlay(std::move(view));
        sdk->SetMessageReceiver([](std::string_view) {});
        sdk->Update(1.0f / 60);  // the load delay of 0 reports both kinds ready
    }
    void TearDown() override {
        sdk.reset();
        engine::ui::EventSystem::Reset();
        RenderWindowTest::TearDown();
        if (!previousRoot_.empty()) engine::Resources::SetRoot(previousRoot_);
    }

    // Runs `seconds` of advertisement and one window frame, and gives what it drew.
    engine::Image After(float seconds) {
        sdk->Update(seconds);
        return Frame();
    }
    [[nodiscard]] engine::Rect CloseArea() const {
        engine::Transform* close = overlay->Root()->transform().Find("Close");
        return close->gameObject().GetComponent<engine::ui::RectTransform>()->screenRect();
    }

    testsupport::GameDataFixture data;
    std::unique_ptr<DesktopSdk> sdk;
    DesktopAdOverlay* overlay = nullptr;
    std::filesystem::path previousRoot_;
};

TEST_F(DesktopAdOverlayTest, AVideoCoversTheGameWithItsLabelCountdownAndLaterItsCloseControl) {
    const engine::Image before = Frame();
    EXPECT_TRUE(SameColor(PixelAt(before, 270, 480), kGame)) << "no advertisement yet";

    sdk->Call("cc", {std::string(R"({"adType":2,"adPlace":0})")});
    const engine::Image shown = After(1.0f / 60);
    const float w = static_cast<float>(shown.width());
    const float h = static_cast<float>(shown.height());
    const float unit = w / 1080.0f;  // the overlay's canvas is laid out for 1080 wide
    // The shade over the whole game, the card, its picture.
    const Color corner = PixelAt(shown, 5, 5);
    EXPECT_LT(corner.g, 0.15f) << "the game shows through the shade";
    EXPECT_TRUE(SameColor(PixelAt(shown, w / 2 - 420 * unit, h / 2 - 560 * unit), kCard, 0.04f));
    EXPECT_TRUE(SameColor(PixelAt(shown, w / 2 - 370 * unit, h / 2 - 120 * unit), kPicture, 0.04f));
    // The close control waits for the first seconds.
    EXPECT_FALSE(overlay->Root()->transform().Find("Close")->gameObject().activeSelf());
    auto* countdown =
        overlay->Root()->transform().Find("Card/Countdown")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(countdown->text(), "15 秒后获得奖励");
    auto* title = overlay->Root()->transform().Find("Card/Title")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(title->text(), "奖励视频");
    auto* closeLabel = overlay->Root()->transform().Find("Close/Label")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(closeLabel->text(), "放弃奖励") << "closing a video early costs its reward";
    // The label is drawn: dark text pixels on the yellow picture, along its middle row.
    int labelPixels = 0;
    for (float x = w / 2 - 200 * unit; x < w / 2 + 200 * unit; x += 1.0f) {
        const Color c = PixelAt(shown, x, h / 2 + 100 * unit);
        labelPixels += c.r < 0.5f && c.g < 0.5f;
    }
    EXPECT_GT(labelPixels, 10) << "the title is written on the picture";

    const engine::Image closable = After(3.0f);
    EXPECT_EQ(countdown->text(), "12 秒后获得奖励");
    const engine::Rect close = CloseArea();
    EXPECT_TRUE(SameColor(PixelAt(closable, close.x + 4, close.y + 4), kCloseButton, 0.05f));
    closable.SavePng(::testing::TempDir() + "desktop-ad-overlay.png");

    engine::InputInjector::TapAt({close.x + close.width / 2, close.y + close.height / 2});
    Frame();
    Frame();
    EXPECT_FALSE(sdk->Showing()) << "the tap closed it";
    const engine::Image after = After(1.0f / 60);
    EXPECT_TRUE(SameColor(PixelAt(after, 270, 480), kGame)) << "the game shows again";
}

}  // namespace
