#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "AudioDevice.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer, one mixer channel per playing sound. SDL_mixer
// mixes on its own thread and reports finished sounds from there; which
// channels play is kept in atomics that the main thread reads. One such
// device can be open at a time.
class MixerAudioDevice final : public AudioDevice {
public:
    // The open device, or none when SDL cannot open `driver` (none: SDL's choice).
    [[nodiscard]] static std::unique_ptr<MixerAudioDevice> Open(const char* driver, int channelCount,
                                                                std::string& error);
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    [[nodiscard]] const std::string& driverName() const override { return driverName_; }
    [[nodiscard]] bool silent() const override { return false; }
    int Start(const AudioClip& clip, float volume, bool loop) override;
    [[nodiscard]] bool IsPlaying(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;

private:
    struct Format {
        int frequency = 0;
        std::uint16_t sampleFormat = 0;
        int channels = 0;
        friend bool operator==(const Format&, const Format&) = default;
    };
    struct ClipSamples;

    MixerAudioDevice(std::string driverName, Format format, int channelCount);
    // The clip's samples in this device's format, converted on first use; none when they cannot be.
    [[nodiscard]] Mix_Chunk* ChunkOf(const AudioClip& clip) const;

    // SDL_mixer's finished-channel callback: counts the end of the channel's sound.
    static void OnChannelFinished(int channel);
    // A channel plays while it has started more sounds than have finished.
    [[nodiscard]] static bool ChannelBusy(int channel);

    // Whether the one device SDL_mixer allows is open.
    static inline bool deviceOpen_ = false;
    // Sounds started and finished per channel. SDL_mixer reports the end of a
    // sound from its mixing thread (or from inside a halt on the main thread), so
    // the counts are atomics; a channel plays while the two differ. Only the
    // main thread starts sounds, so `started_` has one writer and `finished_` one
    // writer at a time.
    static constexpr int kMaxChannels = 64;
    static inline std::array<std::atomic<std::uint32_t>, kMaxChannels> started_{};
    static inline std::array<std::atomic<std::uint32_t>, kMaxChannels> finished_{};

    std::string driverName_;
    Format format_;
    int channelCount_ = 0;
};

}  // namespace engine
