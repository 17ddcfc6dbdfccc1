#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioGroup.h"
#include "engine/AudioPlayback.h"

namespace engine {

class AudioClip;
class AudioDevice;

// Where the audio manager sends its sound.
enum class AudioOutput {
    // The system's sound device; SDL's "dummy" driver when there is none; a
    // silent stand-in when even that cannot be opened. The driver named by
    // SDL_AUDIODRIVER when that is set; otherwise a sound server (PipeWire,
    // PulseAudio) or ALSA, ALSA only where the system lists a sound card.
    Automatic,
    // SDL's "dummy" driver, for runs without a window: sounds are accepted and
    // dropped, no sound device is opened. The silent stand-in when it cannot be opened.
    Dummy,
    // The silent stand-in: nothing is heard, a sound "plays" for its clip's length.
    Silent,
};

// The game's audio: plays clips and holds the three volumes. A sound's heard
// volume is global × its group's volume (music or sound) × its own volume;
// changing a volume changes the sounds already playing. Main thread only.
class AudioManager {
public:
    explicit AudioManager(AudioOutput output = AudioOutput::Automatic);
    ~AudioManager();
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The manager audio sources play through; its device opens on first use
    // (the application opens it with its window) and stays open for the rest of the run.
    [[nodiscard]] static AudioManager& Instance();
    // The output Instance() opens; Automatic unless set. Only before the instance is open.
    static void SetInstanceOutput(AudioOutput output);
    [[nodiscard]] static bool instanceOpen();
    // Closes the instance's device (its mixing thread ends) and frees its clips.
    // Only when the program ends, after every world that plays sound is gone.
    static void CloseInstance();

    // "pulseaudio", "alsa", "dummy", … or "silent" for the stand-in.
    [[nodiscard]] const std::string& driverName() const;
    [[nodiscard]] bool silent() const;

    // ---- volumes, each 0..1 (values outside are clamped) ----
    [[nodiscard]] float globalVolume() const { return globalVolume_; }
    void SetGlobalVolume(float volume);
    [[nodiscard]] float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    [[nodiscard]] float soundVolume() const { return soundVolume_; }
    void SetSoundVolume(float volume);
    // What a sound of `group` at its own `volume` is heard at.
    [[nodiscard]] float EffectiveVolume(AudioGroup group, float volume) const;

    // ---- playing ----
    // Starts `clip`; a handle that is not playing when there is no clip or every
    // channel is busy (logged). `loop` repeats it until stopped.
    AudioPlayback Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group, float volume, bool loop);
    AudioPlayback PlaySound(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f) {
        return Play(clip, AudioGroup::Sound, volume, false);
    }
    // Music loops.
    AudioPlayback PlayMusic(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f) {
        return Play(clip, AudioGroup::Music, volume, true);
    }
    AudioPlayback PlayUISound(const std::shared_ptr<const AudioClip>& clip, float volume = 1.0f) {
        return Play(clip, AudioGroup::Sound, volume, false);
    }

    [[nodiscard]] bool IsPlaying(const AudioPlayback& playback);
    void Stop(const AudioPlayback& playback);
    // The sound's own volume (0..1).
    void SetPlaybackVolume(const AudioPlayback& playback, float volume);
    // A muted sound plays on unheard.
    void SetPlaybackMuted(const AudioPlayback& playback, bool muted);
    void StopAll();
    // Sounds still playing.
    [[nodiscard]] int playingCount();

    // How many sounds can play at once.
    static constexpr int kChannelCount = 32;

private:
    struct Voice {
        std::uint64_t id;
        int channel;
        AudioGroup group;
        float volume;
        bool muted;
        std::shared_ptr<const AudioClip> clip;  // the device reads its samples while it plays
    };

    [[nodiscard]] Voice* Find(const AudioPlayback& playback);
    void ApplyVolume(const Voice& voice);
    void ApplyVolumes();
    void DropFinished();

    // The manager Instance() made (destroyed only by CloseInstance), and the output it opens with (SetInstanceOutput).
    static inline AudioManager* instance_ = nullptr;
    static inline AudioOutput instanceOutput_ = AudioOutput::Automatic;

    std::unique_ptr<AudioDevice> device_;
    float globalVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    float soundVolume_ = 1.0f;
    std::vector<Voice> voices_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
