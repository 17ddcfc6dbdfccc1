/*
 * Plays clips on a fixed number of device channels and keeps a Voice for each sound started.
 * Callers get an AudioPlayback, which holds only the manager and a voice id; its calls come back
 * here, where Find looks the id up, so a handle to a finished or replaced sound does nothing. A
 * voice stores its own volume, and the heard one is worked out again whenever a global, group or
 * own volume or the mute changes. Finished voices are removed lazily, when Play or playingCount
 * runs.
 */
#include "engine/AudioManager.h"

#include <algorithm>
#include <cassert>

#include "AudioDevice.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine {
namespace {

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Silent leaves the switch by break, so the final return serves it.
std::unique_ptr<AudioDevice> OpenDevice(AudioOutput output, int channelCount) {
    switch (output) {
        case AudioOutput::Automatic:
            return OpenAudioDevice(channelCount);
        case AudioOutput::Dummy:
            return OpenDummyAudioDevice(channelCount);
        case AudioOutput::Silent:
            break;
    }
    return MakeSilentAudioDevice(channelCount);
}

}  // namespace

AudioManager::AudioManager(AudioOutput output) : device_(OpenDevice(output, kChannelCount)) {}

// The channels are stopped while the device and the clips in voices_ still exist.
AudioManager::~AudioManager() { StopAll(); }

AudioManager& AudioManager::Instance() {
    // Not destroyed at exit: SDL_mixer's thread may still be mixing then, and
    // the clips it reads are held here. CloseInstance stops the thread first.
    if (instance_ == nullptr) instance_ = new AudioManager(instanceOutput_);
    return *instance_;
}

void AudioManager::SetInstanceOutput(AudioOutput output) {
    // The output is read only when the instance is created; a later change would not reach the
    // open device.
    assert(instance_ == nullptr && "the audio output is chosen before the audio manager's first use");
    instanceOutput_ = output;
}

bool AudioManager::instanceOpen() { return instance_ != nullptr; }

void AudioManager::CloseInstance() {
    // The next Instance call opens a new manager with the output chosen last.
    delete instance_;
    instance_ = nullptr;
}

const std::string& AudioManager::driverName() const { return device_->driverName(); }

bool AudioManager::silent() const { return device_->silent(); }

void AudioManager::SetGlobalVolume(float volume) {
    globalVolume_ = Clamp01(volume);
    ApplyVolumes();
}

void AudioManager::SetMusicVolume(float volume) {
    musicVolume_ = Clamp01(volume);
    ApplyVolumes();
}

void AudioManager::SetSoundVolume(float volume) {
    soundVolume_ = Clamp01(volume);
    ApplyVolumes();
}

// The three volumes multiply: global 0.5, music 0.8 and own 0.5 are heard at 0.2. Any group other
// than Music takes the sound volume.
float AudioManager::EffectiveVolume(AudioGroup group, float volume) const {
    const float groupVolume = group == AudioGroup::Music ? musicVolume_ : soundVolume_;
    return globalVolume_ * groupVolume * Clamp01(volume);
}

AudioPlayback AudioManager::Play(const std::shared_ptr<const AudioClip>& clip, AudioGroup group, float volume,
                                 bool loop) {
    // A missing or empty clip yields an empty handle, whose calls do nothing.
    if (!clip || clip->sampleFrames() == 0) return {};
    DropFinished();
    const float heard = EffectiveVolume(group, volume);
    const int channel = device_->Start(*clip, heard, loop);
    if (channel < 0) {
        Log::Warning("audio clip " + clip->name() + " not played: all " + std::to_string(kChannelCount) +
                     " channels are busy");
        return {};
    }
    // A channel that was free again may still have an old entry; the new sound owns it now.
    std::erase_if(voices_, [channel](const Voice& voice) { return voice.channel == channel; });
    const std::uint64_t id = nextId_++;
    // The unscaled volume is kept, so that later group changes do not compound. The shared clip
    // keeps its samples alive while the device reads them.
    voices_.push_back(Voice{id, channel, group, Clamp01(volume), false, clip});
    return AudioPlayback(this, id);
}

AudioManager::Voice* AudioManager::Find(const AudioPlayback& playback) {
    if (playback.manager_ != this) return nullptr;
    const auto found =
        std::find_if(voices_.begin(), voices_.end(), [&](const Voice& voice) { return voice.id == playback.id_; });
    // Points into voices_, so it is valid only until an entry is added or erased.
    return found != voices_.end() ? &*found : nullptr;
}

bool AudioManager::IsPlaying(const AudioPlayback& playback) {
    const Voice* voice = Find(playback);
    // An ended sound can still have its entry, so the device is asked as well.
    return voice != nullptr && device_->IsPlaying(voice->channel);
}

void AudioManager::Stop(const AudioPlayback& playback) {
    const Voice* voice = Find(playback);
    if (voice == nullptr) return;
    device_->Stop(voice->channel);
    // Copied first, because erase_if moves entries while voice points at one of them.
    const std::uint64_t id = voice->id;
    std::erase_if(voices_, [id](const Voice& entry) { return entry.id == id; });
}

void AudioManager::SetPlaybackVolume(const AudioPlayback& playback, float volume) {
    Voice* voice = Find(playback);
    if (voice == nullptr) return;
    voice->volume = Clamp01(volume);
    ApplyVolume(*voice);
}

void AudioManager::SetPlaybackMuted(const AudioPlayback& playback, bool muted) {
    Voice* voice = Find(playback);
    if (voice == nullptr) return;
    voice->muted = muted;
    ApplyVolume(*voice);
}

void AudioManager::StopAll() {
    for (const Voice& voice : voices_) device_->Stop(voice.channel);
    voices_.clear();
}

int AudioManager::playingCount() {
    DropFinished();
    return static_cast<int>(voices_.size());
}

// Muting leaves the stored volume alone, so unmuting restores it, with any change made meanwhile.
void AudioManager::ApplyVolume(const Voice& voice) {
    device_->SetVolume(voice.channel, voice.muted ? 0.0f : EffectiveVolume(voice.group, voice.volume));
}

void AudioManager::ApplyVolumes() {
    for (const Voice& voice : voices_) ApplyVolume(voice);
}

// Erasing an entry also releases its hold on the clip.
void AudioManager::DropFinished() {
    std::erase_if(voices_, [this](const Voice& voice) { return !device_->IsPlaying(voice.channel); });
}

bool AudioPlayback::isPlaying() const { return manager_ != nullptr && manager_->IsPlaying(*this); }

void AudioPlayback::Stop() const {
    if (manager_ != nullptr) manager_->Stop(*this);
}

void AudioPlayback::SetVolume(float volume) const {
    if (manager_ != nullptr) manager_->SetPlaybackVolume(*this, volume);
}

}  // namespace engine
