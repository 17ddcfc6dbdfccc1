/*
 * Keeps a static table of clips by name and passes play and volume requests on to the engine's
 * audio manager. The play methods look their name up through Find, so the table has to be filled
 * first; a name that isn't there is logged and nothing plays. A volume set through the Changed
 * methods goes to the audio manager and the preference store together, while StopMusic and
 * OpenMusic leave the store alone. ApplySavedVolumes carries the stored values back to the audio
 * manager.
 */
#include "framework/services/MSoundManager.h"

#include <utility>

#include "engine/AudioClip.h"
#include "engine/AudioManager.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "framework/services/LogicScheduler.h"

namespace Zentrik::SoundManager {

namespace {

constexpr float kOn = 1.0f;
constexpr float kOff = 0.0f;

[[nodiscard]] engine::AudioManager& Audio() { return engine::AudioManager::Instance(); }

}  // namespace

void MSoundManager::AddAllSoundDemoAudioData() {
    for (auto& clip : engine::AudioClip::LoadAll(kSoundFolder)) {
        // The name is taken before the call because arguments are evaluated in no fixed order:
        // inside the call, clip could already be moved from when name() runs.
        const std::string name = clip->name();
        AddSoundDemoAudioData(name, std::move(clip));
    }
}

void MSoundManager::AddSoundDemoAudioData(std::string_view _strID,
                                          std::shared_ptr<const engine::AudioClip> _dataAudioClip) {
    // try_emplace leaves an existing entry as it is. The new clip has already been moved into the
    // temporary, so for a duplicate name this reference to it is dropped here.
    if (!soundDemoAudioDatas.try_emplace(std::string(_strID), SoundDemoAudioData{std::move(_dataAudioClip), {}})
             .second) {
        engine::Log::Error("MSoundManager: two sound clips named \"" + std::string(_strID) + "\"; the first is kept");
    }
}

// The pointer leads into a map node, so it survives later inserts but not Reset, which clears the
// table.
SoundDemoAudioData* MSoundManager::Find(std::string_view _strID) {
    const auto found = soundDemoAudioDatas.find(_strID);
    return found != soundDemoAudioDatas.end() ? &found->second : nullptr;
}

void MSoundManager::PlaySound(std::string_view _strID, float vol) {
    SoundDemoAudioData* entry = Find(_strID);
    if (entry == nullptr) {
        engine::Log::Error("音乐列表不存在Key:" + std::string(_strID));
        return;
    }
    // Tested after the lookup, so an unknown name is logged even while the gap is running.
    if (!isPlay) return;
    entry->audio = Audio().PlaySound(entry->audioclip, vol);
    // Without a scheduler nothing would set isPlay back to true, so the gap must not be started.
    if (scheduler_ == nullptr) return;
    isPlay = false;
    scheduler_->Schedule([] { isPlay = true; }, kSoundGapSeconds);
}

void MSoundManager::PlayMusic(std::string_view _strID, float vol) {
    SoundDemoAudioData* entry = Find(_strID);
    if (entry == nullptr) {
        engine::Log::Error("MSoundManager: no music clip \"" + std::string(_strID) + "\"");
        return;
    }
    entry->audio = Audio().PlayMusic(entry->audioclip, vol);
}

void MSoundManager::PlayUISound(std::string_view _strID, float vol) {
    SoundDemoAudioData* entry = Find(_strID);
    if (entry == nullptr) {
        engine::Log::Error("MSoundManager: no interface sound \"" + std::string(_strID) + "\"");
        return;
    }
    entry->audio = Audio().PlayUISound(entry->audioclip, vol);
}

void MSoundManager::GlobalVolumeChanged(float _value) {
    Audio().SetGlobalVolume(_value);
    engine::PlayerPrefs::SetFloat(kGlobalVolumeKey, _value);
}

void MSoundManager::GlobalMusicVolumeChanged(float _value) {
    Audio().SetMusicVolume(_value);
    engine::PlayerPrefs::SetFloat(kMusicVolumeKey, _value);
}

void MSoundManager::GlobalSoundVolumeChanged(float _value) {
    Audio().SetSoundVolume(_value);
    engine::PlayerPrefs::SetFloat(kSoundVolumeKey, _value);
}

void MSoundManager::StopAllSound() {
    // The zeros overwrite the stored volumes: a music volume of 0.4 is lost here, and OpenAllSound
    // brings it back as 1.
    GlobalVolumeChanged(kOff);
    GlobalMusicVolumeChanged(kOff);
    GlobalSoundVolumeChanged(kOff);
}

void MSoundManager::OpenAllSound() {
    GlobalVolumeChanged(kOn);
    GlobalMusicVolumeChanged(kOn);
    GlobalSoundVolumeChanged(kOn);
}

void MSoundManager::StopMusic() {
    // The test reads the stored volume, not the one now in force. With 1 stored, StopMusic mutes
    // and leaves the 1 in place, so OpenMusic passes the same test and restores it. With 0.5
    // stored, both do nothing.
    if (isAlMusicVolumeOn()) Audio().SetMusicVolume(kOff);
}

void MSoundManager::OpenMusic() {
    if (isAlMusicVolumeOn()) Audio().SetMusicVolume(kOn);
}

bool MSoundManager::isAlMusicVolumeOn() { return engine::PlayerPrefs::GetFloat(kMusicVolumeKey) == kOn; }

bool MSoundManager::isAllVolumeOn() { return engine::PlayerPrefs::GetFloat(kGlobalVolumeKey) == kOn; }

float MSoundManager::SavedVolume(std::string_view key) {
    // HasKey tells a volume that was never saved from one saved as 0, which must stay silent.
    return engine::PlayerPrefs::HasKey(key) ? engine::PlayerPrefs::GetFloat(key) : kOn;
}

bool MSoundManager::IsGameSoundOn() {
    // Both have to be above 0: music 0.5 with sound 0 counts as off.
    return SavedVolume(kMusicVolumeKey) > kOff && SavedVolume(kSoundVolumeKey) > kOff;
}

void MSoundManager::SetGameSoundOn(bool on) {
    SwitchBGM(on ? kOn : kOff);
    SwitchSound(on ? kOn : kOff);
}

void MSoundManager::ApplySavedVolumes() {
    Audio().SetGlobalVolume(SavedVolume(kGlobalVolumeKey));
    Audio().SetMusicVolume(SavedVolume(kMusicVolumeKey));
    Audio().SetSoundVolume(SavedVolume(kSoundVolumeKey));
}

void MSoundManager::Reset() {
    // Stored preferences and the volumes in the audio manager are left as they are.
    soundDemoAudioDatas.clear();
    isPlay = true;
    scheduler_ = nullptr;
}

}  // namespace Zentrik::SoundManager
