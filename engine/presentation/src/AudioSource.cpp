/*
 * A component that plays one clip at a time through the shared AudioManager. It keeps its settings
 * itself and passes volume and mute changes on to the current playback_; enabling may start the
 * sound, while disabling or destroying stops it.
 */
#include "engine/AudioSource.h"

#include <algorithm>

#include "engine/AudioClip.h"
#include "engine/AudioManager.h"

namespace engine {

// playback_ is not copied: a copy sharing it would stop the original's sound when destroyed.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentT<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      loop_(other.loop_),
      playOnAwake_(other.playOnAwake_),
      mute_(other.mute_),
      group_(other.group_) {}

AudioSource::~AudioSource() { playback_.Stop(); }

void AudioSource::SetClipPath(std::string resourcePath) { clip_ = AudioClip::Load(resourcePath); }

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    playback_.SetVolume(volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Without a playback the manager is not touched, as Instance would open it.
    if (playback_.valid()) AudioManager::Instance().SetPlaybackMuted(playback_, mute_);
}

void AudioSource::Play() {
    playback_.Stop();
    playback_ = {};
    if (!clip_) return;
    AudioManager& manager = AudioManager::Instance();
    // A muted source starts at volume 0 so that not even the first mixed samples are heard.
    playback_ = manager.Play(clip_, group_, mute_ ? 0.0f : volume_, loop_);
    if (mute_) {
        // Mute goes first, so the real volume is then stored without being heard.
        manager.SetPlaybackMuted(playback_, true);
        manager.SetPlaybackVolume(playback_, volume_);
    }
}

void AudioSource::Stop() {
    playback_.Stop();
    playback_ = {};
}

void AudioSource::OnEnable() {
    if (playOnAwake_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
