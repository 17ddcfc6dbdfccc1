#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "AudioDevice.h"

namespace engine {

// Plays nothing, but keeps time like a device: a sound counts as playing for
// its clip's length of real time (forever when it loops), so game code behaves
// the same with and without a sound card.
class SilentAudioDevice final : public AudioDevice {
public:
    explicit SilentAudioDevice(int channelCount);

    [[nodiscard]] const std::string& driverName() const override { return name_; }
    [[nodiscard]] bool silent() const override { return true; }
    int Start(const AudioClip& clip, float volume, bool loop) override;
    [[nodiscard]] bool IsPlaying(int channel) const override;
    void SetVolume(int /*channel*/, float /*volume*/) override {}
    void Stop(int channel) override;

private:
    using Clock = std::chrono::steady_clock;
    struct Channel {
        bool started = false;
        bool loop = false;
        Clock::time_point end;
    };

    std::string name_ = "silent";
    std::vector<Channel> channels_;
};

}  // namespace engine
