/*
 * Turns resource paths into decoded WAV samples that several users share. Load resolves the path
 * through Resources, looks in decodedClips_ and calls FromFile on a miss; LoadAll goes through
 * Load too, so it fills and uses the same cache. The cache holds a reference to its clips, so
 * their samples stay in memory until UnloadAll has run and the last outside holder has let go.
 */
#include "engine/AudioClip.h"

#include <SDL.h>

#include "AudioClipDeviceData.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {
namespace {

// One frame is a sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes.
int BytesPerFrame(std::uint16_t sampleFormat, int channels) {
    return static_cast<int>(SDL_AUDIO_BITSIZE(sampleFormat) / 8) * channels;
}

}  // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::uint16_t sampleFormat,
                     std::vector<std::uint8_t> bytes)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      sampleFormat_(sampleFormat),
      bytes_(std::move(bytes)) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resourcePath) {
    const auto reference = Resources::Load<AudioClipReference>(resourcePath);
    if (!reference) {
        Log::Error("audio clip " + std::string(resourcePath) + " was not found under " + Resources::Root().string());
        return nullptr;
    }
    // The resolved file is the key, so two paths that lead to one file share a clip, under the
    // name it was first loaded with. A failed decode is not stored, so the next Load tries the
    // file again.
    const std::string key = reference->file.string();
    auto& clips = decodedClips_;
    if (const auto found = clips.find(key); found != clips.end()) return found->second;
    auto clip = FromFile(reference->file, reference->name);
    if (clip) clips.emplace(key, clip);
    return clip;
}

std::vector<std::shared_ptr<const AudioClip>> AudioClip::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<const AudioClip>> loaded;
    for (const auto& reference : Resources::LoadAll<AudioClipReference>(folder)) {
        // Clips that fail to load are left out, so the result can be shorter than the folder's
        // list.
        if (auto clip = Load(reference->path)) loaded.push_back(std::move(clip));
    }
    return loaded;
}

std::shared_ptr<const AudioClip> AudioClip::FromFile(const std::filesystem::path& file, std::string name) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length) == nullptr) {
        Log::Error("audio clip " + file.string() + " cannot be decoded as WAV: " + SDL_GetError());
        return nullptr;
    }
    const int frameBytes = BytesPerFrame(spec.format, spec.channels);
    // A frame size of zero would make the remainder below divide by zero.
    if (spec.freq <= 0 || frameBytes <= 0) {
        SDL_FreeWAV(buffer);
        Log::Error("audio clip " + file.string() + " has no usable sample format");
        return nullptr;
    }
    // A trailing part of a frame is no sound; dropping it keeps every frame whole.
    const std::size_t wholeBytes = length - length % static_cast<Uint32>(frameBytes);
    // With 4-byte frames, 4411 bytes are cut to 4408, which is 1102 frames.
    std::vector<std::uint8_t> bytes(buffer, buffer + wholeBytes);
    SDL_FreeWAV(buffer);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), spec.freq, spec.channels, spec.format, std::move(bytes)));
}

// Clips still held elsewhere, by a playing voice for example, outlive this; loading one again
// decodes a second copy.
void AudioClip::UnloadAll() { decodedClips_.clear(); }

std::int64_t AudioClip::sampleFrames() const {
    return static_cast<std::int64_t>(bytes_.size()) / BytesPerFrame(sampleFormat_, channels_);
}

// In seconds: 22050 frames at 44100 Hz last 0.5.
float AudioClip::length() const { return static_cast<float>(sampleFrames()) / static_cast<float>(frequency_); }

void AudioClip::SetDeviceData(std::unique_ptr<AudioClipDeviceData> data) const { deviceData_ = std::move(data); }

}  // namespace engine
