/*
 * Drives the settings dialog as a player would, by tapping buttons and pressing Escape, then
 * compares labels, audio volumes and the current panel. Open() leads from the HUD into the dialog,
 * and Current() reads the window switch to tell which panel is on top. Sound and vibration state
 * lives outside the dialog, so it can be checked across a close and a second opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/AudioManager.h"
#include "engine/InputInjector.h"
#include "engine/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/services/MSoundManager.h"
#include "framework/services/VibrationSetting.h"
#include "framework/ui/WindowSwitch.h"
#include "panels/HudScene.h"
#include "panels/UISetting.h"

namespace {

using Zentrik::SoundManager::MSoundManager;

class UISettingTest : public hudtest::HudScene {
protected:
    // Volumes sit in a process-wide singleton, so they are applied again after each test. This
    // destructor runs before HudScene's, while the scene still exists.
    ~UISettingTest() override { MSoundManager::ApplySavedVolumes(); }

    UISetting& Open() {
        Tap(hud->settingButton.get());
        auto* settings = dynamic_cast<UISetting*>(controller->uISetting.get());
        EXPECT_NE(settings, nullptr) << "the gear button opens the settings";
        return *settings;
    }
    // No current panel gives an empty string, so a comparison fails readably instead of
    // dereferencing null.
    [[nodiscard]] static std::string Current() {
        const auto* current = Zentrik::UIBase::WindowSwitch::instance()->CurPanel();
        return current != nullptr ? current->name : std::string();
    }
};

TEST_F(UISettingTest, TheSwitchesShowTheirStateAndReallySwitchSoundAndVibration) {
    UISetting& settings = Open();
    EXPECT_EQ(Current(), "UISettingPanel");
    EXPECT_EQ(settings.musicText->text(), "开");
    EXPECT_EQ(settings.vibrationText->text(), "开");

    Tap(settings.music.get());
    EXPECT_EQ(settings.musicText->text(), "关");
    EXPECT_EQ(settings.musicSwitch->spritePath(), UISetting::kOffSwitch);
    EXPECT_EQ(engine::AudioManager::Instance().musicVolume(), 0.0f);
    EXPECT_EQ(engine::AudioManager::Instance().soundVolume(), 0.0f) << "the game's sounds go quiet too";
    Tap(settings.vibration.get());
    EXPECT_EQ(settings.vibrationText->text(), "关");
    EXPECT_FALSE(Zentrik::VibrationSetting::IsOn());

    Tap(settings.close.get());
    EXPECT_EQ(Current(), "UIMainPanel");
    // Opening again tells a kept setting from a label that merely starts at 开.
    UISetting& again = Open();
    EXPECT_EQ(again.musicText->text(), "关") << "shown as kept";
    Tap(again.music.get());
    EXPECT_EQ(engine::AudioManager::Instance().soundVolume(), 1.0f);
    EXPECT_EQ(again.musicText->text(), "开");
}

TEST_F(UISettingTest, EscapeClosesTheTopDialogButNeverTheHud) {
    Open();
    engine::InputInjector::KeyPress(engine::KeyCode::Escape);
    // The injected key takes effect only while frames run, so the panel is read after two of them.
    world.RunFrames(2);
    EXPECT_EQ(Current(), "UIMainPanel");
    engine::InputInjector::KeyPress(engine::KeyCode::Escape);
    world.RunFrames(2);
    EXPECT_EQ(Current(), "UIMainPanel");
    EXPECT_TRUE(hud->gameObject().activeSelf());
}

}  // namespace
