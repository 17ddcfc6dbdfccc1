/*
 * Imitates a sound card's timing with one record per channel. Start stores when the clip would end
 * and IsPlaying compares that with the clock, so a channel frees itself without any update call.
 */
#include "SilentAudioDevice.h"

#include <cassert>

#include "engine/AudioClip.h"

namespace engine {

SilentAudioDevice::SilentAudioDevice(int channelCount) : channels_(static_cast<std::size_t>(channelCount)) {}

int SilentAudioDevice::Start(const AudioClip& clip, float /*volume*/, bool loop) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (IsPlaying(static_cast<int>(i))) continue;
        const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(clip.length()));
        channels_[i] = Channel{true, loop, Clock::now() + length};
        return static_cast<int>(i);
    }
    return -1;
}

bool SilentAudioDevice::IsPlaying(int channel) const {
    assert(channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() && "no such audio channel");
    const Channel& at = channels_[static_cast<std::size_t>(channel)];
    return at.started && (at.loop || Clock::now() < at.end);
}

void SilentAudioDevice::Stop(int channel) {
    assert(channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() && "no such audio channel");
    // The other fields may stay stale, as Start overwrites all three.
    channels_[static_cast<std::size_t>(channel)].started = false;
}

std::unique_ptr<AudioDevice> MakeSilentAudioDevice(int channelCount) {
    return std::make_unique<SilentAudioDevice>(channelCount);
}

}  // namespace engine
