#include "MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cassert>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "AudioClipDeviceData.h"
#include "engine/AudioClip.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkFrames = 1024;

int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

constexpr const char* kDummyDriver = "dummy";
constexpr std::string_view kAlsaDriver = "alsa";
// A web page's sound (Web Audio); the browser lets it sound after the player's first tap.
constexpr std::string_view kBrowserDriver = "emscripten";

// The player (or a test run) picked the driver through SDL's own variable.
bool UserNamedDriver() {
    const char* named = SDL_getenv("SDL_AUDIODRIVER");
    return named != nullptr && *named != '\0';
}

// A sound server's driver fails quietly where the server does not run.
bool IsSoundServer(std::string_view driver) { return driver == "pipewire" || driver == "pulseaudio"; }

// ALSA writes a screenful of complaints to stderr when it opens without a
// sound card, so it is only tried where the system lists one.
bool SystemListsSoundCard() {
    if (std::ifstream cards("/proc/asound/cards"); cards) {
        std::string first;
        std::getline(cards, first);
        return !first.empty() && first.find("no soundcards") == std::string::npos;
    }
    std::error_code error;
    for (std::filesystem::directory_iterator it("/dev/snd", error), end; !error && it != end; it.increment(error)) {
        if (it->path().filename().string().starts_with("pcmC")) return true;
    }
    return false;
}

// A driver of the system's sound, or why it is not tried.
struct SystemDriver {
    std::string name;
    std::string skipped;  // empty: tried
};

// The drivers to try, in SDL's order: the sound servers, the browser's, and
// ALSA where there is a card. Other drivers of SDL's list (a file writer, OSS, sndio) are used
// only when SDL_AUDIODRIVER names them.
std::vector<SystemDriver> SystemDrivers() {
    std::vector<SystemDriver> drivers;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const std::string_view driver = SDL_GetAudioDriver(i);
        if (IsSoundServer(driver) || driver == kBrowserDriver) {
            drivers.push_back({std::string(driver), {}});
        } else if (driver == kAlsaDriver) {
            drivers.push_back({std::string(driver), SystemListsSoundCard() ? "" : "the system lists no sound card"});
        }
    }
    return drivers;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string joined;
    for (const std::string& part : parts) joined += (joined.empty() ? "" : "; ") + part;
    return joined;
}

std::unique_ptr<AudioDevice> Opened(std::unique_ptr<MixerAudioDevice> device) {
    Log::Info("sound device open on the " + device->driverName() + " driver");
    return device;
}

}  // namespace

void MixerAudioDevice::OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kMaxChannels) finished_[static_cast<std::size_t>(channel)].fetch_add(1);
}

bool MixerAudioDevice::ChannelBusy(int channel) {
    const auto at = static_cast<std::size_t>(channel);
    return started_[at].load() != finished_[at].load();
}

struct MixerAudioDevice::ClipSamples final : AudioClipDeviceData {
    Format format;
    std::vector<std::uint8_t> samples;
    Mix_Chunk* chunk = nullptr;  // borrows `samples`

    // The audio manager holds a clip for as long as one of its sounds plays, so no
    // channel still reads these samples when the clip goes.
    ~ClipSamples() override {
        if (chunk != nullptr) Mix_FreeChunk(chunk);
    }
};

std::unique_ptr<MixerAudioDevice> MixerAudioDevice::Open(const char* driver, int channelCount, std::string& error) {
    if (deviceOpen_) {
        assert(false && "only one sound device can be open at a time; use AudioManager::Instance()");
        error = "a sound device is already open";
        return nullptr;
    }
    if (driver != nullptr) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    } else {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);  // SDL's choice: SDL_AUDIODRIVER again, not a driver named before
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, kChunkFrames) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Format format;
    if (Mix_QuerySpec(&format.frequency, &format.sampleFormat, &format.channels) == 0) {
        error = Mix_GetError();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    assert(channelCount <= kMaxChannels && "more sound channels than the device keeps track of");
    Mix_AllocateChannels(channelCount);
    for (int channel = 0; channel < channelCount; ++channel) {
        started_[static_cast<std::size_t>(channel)] = 0;
        finished_[static_cast<std::size_t>(channel)] = 0;
    }
    Mix_ChannelFinished(OnChannelFinished);
    deviceOpen_ = true;
    const char* name = SDL_GetCurrentAudioDriver();
    return std::unique_ptr<MixerAudioDevice>(
        new MixerAudioDevice(name != nullptr ? name : "unknown", format, channelCount));
}

MixerAudioDevice::MixerAudioDevice(std::string driverName, Format format, int channelCount)
    : driverName_(std::move(driverName)), format_(format), channelCount_(channelCount) {}

MixerAudioDevice::~MixerAudioDevice() {
    Mix_HaltChannel(-1);
    Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen_ = false;
}

Mix_Chunk* MixerAudioDevice::ChunkOf(const AudioClip& clip) const {
    if (auto* existing = dynamic_cast<ClipSamples*>(clip.deviceData());
        existing != nullptr && existing->format == format_) {
        return existing->chunk;
    }
    SDL_AudioCVT conversion;
    const int needed =
        SDL_BuildAudioCVT(&conversion, clip.sampleFormat(), static_cast<Uint8>(clip.channels()), clip.frequency(),
                          format_.sampleFormat, static_cast<Uint8>(format_.channels), format_.frequency);
    if (needed < 0) {
        Log::Error("audio clip " + clip.name() + " cannot be converted for the sound device: " + SDL_GetError());
        return nullptr;
    }
    auto converted = std::make_unique<ClipSamples>();
    converted->format = format_;
    const std::vector<std::uint8_t>& source = clip.bytes();
    converted->samples.resize(source.size() * static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
    std::copy(source.begin(), source.end(), converted->samples.begin());
    std::size_t convertedBytes = source.size();
    if (needed == 1) {
        conversion.buf = converted->samples.data();
        conversion.len = static_cast<int>(source.size());
        if (SDL_ConvertAudio(&conversion) != 0) {
            Log::Error("audio clip " + clip.name() + " cannot be converted for the sound device: " + SDL_GetError());
            return nullptr;
        }
        convertedBytes = static_cast<std::size_t>(conversion.len_cvt);
    }
    converted->samples.resize(convertedBytes);
    converted->chunk = Mix_QuickLoad_RAW(converted->samples.data(), static_cast<Uint32>(convertedBytes));
    if (converted->chunk == nullptr) {
        Log::Error("audio clip " + clip.name() + " cannot be handed to the mixer: " + Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = converted->chunk;
    clip.SetDeviceData(std::move(converted));
    return chunk;
}

int MixerAudioDevice::Start(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) return -1;
    for (int channel = 0; channel < channelCount_; ++channel) {
        if (ChannelBusy(channel)) continue;
        // The volume goes first, so the mixer never mixes the new sound at the channel's old volume.
        Mix_Volume(channel, MixerVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
            Log::Error("audio clip " + clip.name() + " cannot be played: " + Mix_GetError());
            return -1;
        }
        // A very short sound may have finished already; then the counts are equal again.
        started_[static_cast<std::size_t>(channel)].fetch_add(1);
        return channel;
    }
    return -1;
}

bool MixerAudioDevice::IsPlaying(int channel) const {
    assert(channel >= 0 && channel < channelCount_ && "no such audio channel");
    return ChannelBusy(channel);
}

void MixerAudioDevice::SetVolume(int channel, float volume) { Mix_Volume(channel, MixerVolume(volume)); }

void MixerAudioDevice::Stop(int channel) { Mix_HaltChannel(channel); }

std::unique_ptr<AudioDevice> OpenAudioDevice(int channelCount) {
    std::string error;
    if (UserNamedDriver()) {
        if (auto device = MixerAudioDevice::Open(nullptr, channelCount, error)) return Opened(std::move(device));
    } else {
        std::vector<std::string> reasons;
        for (const SystemDriver& driver : SystemDrivers()) {
            std::string reason = driver.skipped;
            if (reason.empty()) {
                if (auto device = MixerAudioDevice::Open(driver.name.c_str(), channelCount, reason)) {
                    return Opened(std::move(device));
                }
            }
            reasons.push_back(driver.name + ": " + reason);
        }
        error = reasons.empty() ? "SDL has no sound driver of the system" : Joined(reasons);
    }
    Log::Warning("no sound device (" + error + "); sounds go to SDL's dummy driver");
    return OpenDummyAudioDevice(channelCount);
}

std::unique_ptr<AudioDevice> OpenDummyAudioDevice(int channelCount) {
    std::string error;
    if (auto device = MixerAudioDevice::Open(kDummyDriver, channelCount, error)) return device;
    Log::Warning("SDL's dummy sound driver cannot be opened (" + error + "); sounds are silent");
    return MakeSilentAudioDevice(channelCount);
}

}  // namespace engine
