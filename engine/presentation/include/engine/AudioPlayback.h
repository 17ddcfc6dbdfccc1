#pragma once

#include <cstdint>

namespace engine {

class AudioManager;

// One started sound, as the audio manager hands it out. A default handle, and
// the handle of a sound that has ended or was stopped, is simply not playing.
class AudioPlayback {
public:
    AudioPlayback() = default;

    [[nodiscard]] bool isPlaying() const;
    void Stop() const;
    // The sound's own volume, 0..1; the manager's volumes multiply it.
    void SetVolume(float volume) const;
    [[nodiscard]] bool valid() const { return manager_ != nullptr; }
    friend bool operator==(const AudioPlayback&, const AudioPlayback&) = default;

private:
    friend class AudioManager;
    AudioPlayback(AudioManager* manager, std::uint64_t id) : manager_(manager), id_(id) {}

    AudioManager* manager_ = nullptr;
    std::uint64_t id_ = 0;
};

}  // namespace engine
