#pragma once

#include <memory>
#include <string>

#include "engine/AudioGroup.h"
#include "engine/AudioPlayback.h"
#include "engine/Component.h"

namespace engine {

class AudioClip;

// Plays one clip at a time through the audio manager (AudioManager::Instance()).
// Playing again restarts the clip; disabling or destroying the source stops it.
class AudioSource final : public ComponentT<AudioSource> {
public:
    AudioSource() = default;
    // A copy takes the settings and the clip, not the sound that is playing.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // A new clip takes effect at the next Play; the playing sound goes on.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    // The clip at a resource path ("sound/Button"), for templates; a missing one is logged and leaves no clip.
    void SetClipPath(std::string resourcePath);

    // The source's own volume, 0..1; the manager's volumes multiply it.
    [[nodiscard]] float volume() const { return volume_; }
    void SetVolume(float volume);
    // Takes effect at the next Play.
    [[nodiscard]] bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Plays when the source is enabled.
    [[nodiscard]] bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // A muted source plays on unheard.
    [[nodiscard]] bool mute() const { return mute_; }
    void SetMute(bool mute);
    // Takes effect at the next Play.
    [[nodiscard]] AudioGroup group() const { return group_; }
    void SetGroup(AudioGroup group) { group_ = group; }

    // Starts the clip from its beginning (nothing without a clip).
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const { return playback_.isPlaying(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = true;
    bool mute_ = false;
    AudioGroup group_ = AudioGroup::Sound;
    AudioPlayback playback_;
};

}  // namespace engine
