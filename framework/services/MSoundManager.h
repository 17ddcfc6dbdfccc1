#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioPlayback.h"

namespace engine {
class AudioClip;
}

namespace Zentrik {
class LogicScheduler;
}

namespace Zentrik::SoundManager {

// A clip of the folder "sound" and the last playback started for its name.
struct SoundDemoAudioData {
    std::shared_ptr<const engine::AudioClip> audioclip;
    engine::AudioPlayback audio;
};

// The framework's sound front: the clips of "sound" by name, played as sound
// effects (at most one per 0.03 s), music or interface sounds through the engine's
// audio manager, and the global, music and sound volumes kept in the preference
// store. The settings' music switch turns the music and the sounds off and on
// here; the volumes saved are put back when the game starts. Class-wide; main thread only.
class MSoundManager {
public:
    static constexpr std::string_view kSoundFolder = "sound";
    // The preference keys of the three volumes (floats, 0 to 1).
    static constexpr std::string_view kGlobalVolumeKey = "GlobalVolume";
    static constexpr std::string_view kMusicVolumeKey = "GlobalBGM";
    static constexpr std::string_view kSoundVolumeKey = "GlobalSound";
    // A sound effect requested this soon after the last one is dropped.
    static constexpr float kSoundGapSeconds = 0.03f;

    static inline std::map<std::string, SoundDemoAudioData, std::less<>> soundDemoAudioDatas;
    static inline bool isPlay = true;  // sound effects are allowed now

    // Loads every clip of "sound" into the table.
    static void AddAllSoundDemoAudioData();
    static void AddSoundDemoAudioData(std::string_view _strID, std::shared_ptr<const engine::AudioClip> _dataAudioClip);

    // A sound effect; an unknown name is logged, one within 0.03 s of the last is dropped.
    static void PlaySound(std::string_view _strID, float vol = 1.0f);
    // Looping music; nothing (logged) for an unknown name.
    static void PlayMusic(std::string_view _strID, float vol = 1.0f);
    static void PlayUISound(std::string_view _strID, float vol = 1.0f);

    // Set a volume of the audio manager and save it.
    static void GlobalVolumeChanged(float _value);
    static void GlobalMusicVolumeChanged(float _value);
    static void GlobalSoundVolumeChanged(float _value);
    static void SwitchBGM(float value) { GlobalMusicVolumeChanged(value); }
    static void SwitchSound(float value) { GlobalSoundVolumeChanged(value); }
    // All three volumes to 0, or to 1, each saved.
    static void StopAllSound();
    static void OpenAllSound();
    // While the saved music volume is 1: the music volume to 0, or to 1, not saved.
    static void StopMusic();
    static void OpenMusic();
    [[nodiscard]] static bool isAlMusicVolumeOn();
    [[nodiscard]] static bool isAllVolumeOn();

    // ---- the settings' music switch ----
    // Whether the game's music and sounds are heard: neither volume is saved as 0 (a first run hears them).
    [[nodiscard]] static bool IsGameSoundOn();
    // Music and sound volumes both to 1 or both to 0, saved.
    static void SetGameSoundOn(bool on);
    // Puts the saved volumes into the audio manager (a volume never saved stays at 1).
    static void ApplySavedVolumes();

    // The scheduler the throttle runs on (the game controller's); none: no throttle.
    static void UseScheduler(LogicScheduler* scheduler) { scheduler_ = scheduler; }
    // Forgets the clips, the throttle and the scheduler (tests, a new run).
    static void Reset();

private:
    [[nodiscard]] static SoundDemoAudioData* Find(std::string_view _strID);
    [[nodiscard]] static float SavedVolume(std::string_view key);

    static inline LogicScheduler* scheduler_ = nullptr;
};

}  // namespace Zentrik::SoundManager
