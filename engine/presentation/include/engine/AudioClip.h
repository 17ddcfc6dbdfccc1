#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClipDeviceData;

// A decoded sound: PCM samples in the file's own format, converted for the
// sound device the first time it is played.
class AudioClip {
public:
    // The clip at a resource path ("sound/Button" is sound/Button.wav under the
    // content root), decoded once per file and then shared; none when the file is
    // missing or cannot be decoded (logged with the path).
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view resourcePath);
    // Every clip directly in a resource folder ("sound"), sorted by file name;
    // files that cannot be decoded are logged and left out.
    [[nodiscard]] static std::vector<std::shared_ptr<const AudioClip>> LoadAll(std::string_view folder);
    // A clip from a WAV file; none (logged) when it cannot be decoded.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromFile(const std::filesystem::path& file, std::string name);
    // Drops the decoded clips Load keeps; holders keep theirs.
    static void UnloadAll();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int frequency() const { return frequency_; }
    [[nodiscard]] int channels() const { return channels_; }
    [[nodiscard]] std::int64_t sampleFrames() const;
    // Seconds of sound.
    [[nodiscard]] float length() const;

    // ---- for the sound device ----
    // The file's sample format (an SDL audio format number) and its bytes.
    [[nodiscard]] std::uint16_t sampleFormat() const { return sampleFormat_; }
    [[nodiscard]] const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // The device's own copy of the samples; made and read on the main thread.
    [[nodiscard]] AudioClipDeviceData* deviceData() const { return deviceData_.get(); }
    void SetDeviceData(std::unique_ptr<AudioClipDeviceData> data) const;

private:
    AudioClip(std::string name, int frequency, int channels, std::uint16_t sampleFormat,
              std::vector<std::uint8_t> bytes);

    std::string name_;
    int frequency_;
    int channels_;
    std::uint16_t sampleFormat_;
    std::vector<std::uint8_t> bytes_;
    mutable std::unique_ptr<AudioClipDeviceData> deviceData_;

    // The clips Load decoded, by file, shared with every later Load; UnloadAll drops them.
    static inline std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> decodedClips_;
};

}  // namespace engine
