/*
 * Builds the whole clip in memory, a 44-byte header and then the samples, and writes it out in one
 * go.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

// Writes a 16-bit PCM WAV file of a sine tone: a real clip for audio tests.
inline void WriteSineWav(const std::filesystem::path& file, float seconds, int sampleRate = 22050, int channels = 1,
                         float toneHz = 440.0f) {
    const auto frames = static_cast<std::uint32_t>(seconds * static_cast<float>(sampleRate));
    // Two bytes a sample: one second of mono at 22050 Hz is 44100 bytes.
    const std::uint32_t dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    std::vector<char> bytes;
    // Appends the low `size` bytes, least significant first, whatever the host's byte order: 22050
    // (0x5622) in four bytes becomes 22 56 00 00.
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const auto tag = [&bytes](const char* text) { bytes.insert(bytes.end(), text, text + 4); };
    tag("RIFF");
    // The RIFF size leaves out the tag and the size field themselves, so the header counts 44 - 8
    // = 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * channels * 2), 4);
    put(static_cast<std::uint32_t>(channels * 2), 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::uint32_t frame = 0; frame < frames; ++frame) {
        const double phase = 2.0 * 3.14159265358979 * toneHz * frame / sampleRate;
        // A peak of 8000 stays well inside the 16-bit limit of 32767, so nothing clips.
        const auto sample = static_cast<std::int16_t>(std::lround(8000.0 * std::sin(phase)));
        for (int channel = 0; channel < channels; ++channel) put(static_cast<std::uint16_t>(sample), 2);
    }
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace testsupport
