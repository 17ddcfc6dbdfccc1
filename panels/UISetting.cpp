/*
 * Shows two switches whose real values live in the sound manager and the vibration setting. A
 * click writes the opposite of the stored value to its service, then ShowState reads both services
 * back and redraws both switches. The fields isMusic and isVibration only record what was last
 * drawn; no decision is taken from them.
 */
#include "panels/UISetting.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/services/MSoundManager.h"
#include "framework/services/VibrationSetting.h"
#include "framework/ui/FindWidget.h"
#include "panels/DialogSupport.h"

namespace {

using Zentrik::SoundManager::MSoundManager;

constexpr std::string_view kClosePath = "BG/close";
constexpr std::string_view kMusicPath = "BG/music";
constexpr std::string_view kVibrationPath = "BG/vibration";
constexpr std::string_view kMusicTextPath = "BG/music/musicText";
constexpr std::string_view kVibrationTextPath = "BG/vibration/vibrationText";
constexpr std::string_view kMusicSwitchPath = "BG/music/Switch";
constexpr std::string_view kVibrationSwitchPath = "BG/vibration/Switch";
// The state text's colour: green on, grey off.
constexpr engine::Color kOnColor{0.18f, 0.62f, 0.33f, 1.0f};
constexpr engine::Color kOffColor{0.55f, 0.5f, 0.45f, 1.0f};

// The text and the picture are handled separately, so a switch that lacks one of them still shows
// its state through the other.
void ShowSwitch(engine::ui::Text* text, engine::ui::Image* picture, bool on) {
    if (text != nullptr) {
        text->SetText(std::string(on ? UISetting::kOnText : UISetting::kOffText));
        text->SetColor(on ? kOnColor : kOffColor);
    }
    if (picture != nullptr) picture->SetSpritePath(std::string(on ? UISetting::kOnSwitch : UISetting::kOffSwitch));
}

}  // namespace

void UISetting::Awake() {
    FindWidgets();
    DialogSupport::OnClick(close.get(), WeakAs<UISetting>(), &UISetting::OnCloseClick);
    DialogSupport::OnClick(music.get(), WeakAs<UISetting>(), &UISetting::OnMusicClick);
    DialogSupport::OnClick(vibration.get(), WeakAs<UISetting>(), &UISetting::OnVibrationClick);
    ShowState();
    gameObject().SetActive(false);
}

void UISetting::FindWidgets() {
    // T is deduced from the field passed in, so the kind of widget searched for follows the
    // field's declaration in the header.
    const auto find = [this]<typename T>(std::string_view path, engine::WeakRef<T>& field) {
        field = Zentrik::UIBase::FindWidget<T>(transform(), path, "UISetting", "the settings go without it");
    };
    find(kClosePath, close);
    find(kMusicPath, music);
    find(kVibrationPath, vibration);
    find(kMusicTextPath, musicText);
    find(kVibrationTextPath, vibrationText);
    find(kMusicSwitchPath, musicSwitch);
    find(kVibrationSwitchPath, vibrationSwitch);
}

// Reads the stored values instead of flipping the fields, so the panel cannot drift from the
// settings.
void UISetting::ShowState() {
    isMusic = MSoundManager::IsGameSoundOn();
    isVibration = Zentrik::VibrationSetting::IsOn();
    ShowSwitch(musicText.get(), musicSwitch.get(), isMusic);
    ShowSwitch(vibrationText.get(), vibrationSwitch.get(), isVibration);
}

void UISetting::OnCloseClick() {
    DialogSupport::PlayButtonSound();
    OnBack();
}

// The close button ends here too; it only adds the click sound.
bool UISetting::OnBack() {
    DialogSupport::CloseCurrentPanel();
    return true;
}

void UISetting::OnMusicClick() {
    // The press is heard only when the sound comes back on.
    MSoundManager::SetGameSoundOn(!MSoundManager::IsGameSoundOn());
    DialogSupport::PlayButtonSound();
    ShowState();
}

void UISetting::OnVibrationClick() {
    DialogSupport::PlayButtonSound();
    // The new value comes from the service and not from isVibration. If it is on, IsOn() gives
    // true, false is stored, and ShowState then draws kOffText and kOffSwitch.
    Zentrik::VibrationSetting::Set(!Zentrik::VibrationSetting::IsOn());
    ShowState();
}

void UISetting::OnReInit() {
    BaseView::OnReInit();
    // The settings may have changed since the last drawing, so both switches are drawn anew.
    ShowState();
}

void UISetting::OnExit() { BaseView::OnExit(); }
