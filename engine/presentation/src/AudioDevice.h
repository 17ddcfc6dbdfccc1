#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip;

// The sound output behind the audio manager: a channel per playing sound.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    [[nodiscard]] virtual const std::string& driverName() const = 0;
    [[nodiscard]] virtual bool silent() const = 0;
    // Starts the clip on a free channel at `volume` (0..1, already the heard
    // volume); the channel number, or -1 when every channel is busy.
    virtual int Start(const AudioClip& clip, float volume, bool loop) = 0;
    [[nodiscard]] virtual bool IsPlaying(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
};

// The system's device through SDL_mixer, falling back to SDL's dummy driver;
// the silent device when neither opens.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenAudioDevice(int channelCount);
// SDL's dummy driver through SDL_mixer; the silent device when it does not open.
[[nodiscard]] std::unique_ptr<AudioDevice> OpenDummyAudioDevice(int channelCount);
[[nodiscard]] std::unique_ptr<AudioDevice> MakeSilentAudioDevice(int channelCount);

}  // namespace engine
