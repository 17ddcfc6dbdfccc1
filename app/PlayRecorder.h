#pragma once

#include <filesystem>
#include <string>

#include "data/PlayRecording.h"

namespace engine {
class World;
}

// Records a play (PlayRecording) while the game runs: every input event as a
// frame applies it, the screen size whenever it changes and the game's clock
// readings, into buffers reserved for ten minutes of play, so that recording
// allocates nothing per frame until a play outgrows them. Records from Attach
// until Write; one recorder at a time.
class PlayRecorder {
public:
    // Events of a ten-minute play with the pointer busy in every frame.
    static constexpr std::size_t kReservedEvents = 3 * 60 * 60 * 10;

    // Takes the content's version, the seed and the starting save (from the store in use) now.
    PlayRecorder(const std::filesystem::path& contentRoot, std::uint64_t seed);
    ~PlayRecorder();
    PlayRecorder(const PlayRecorder&) = delete;
    PlayRecorder& operator=(const PlayRecorder&) = delete;

    // Starts recording the frames of `world`, and the game's clock.
    void Attach(engine::World& world);
    // The play so far, `frames` long.
    [[nodiscard]] const PlayRecording& Finish(int frames);
    // Writes the recording of `frames` frames to `file` whole or not at all; false when it cannot.
    bool Write(const std::filesystem::path& file, int frames);

    [[nodiscard]] const PlayRecording& recording() const { return recording_; }
    // The frames the world ran since Attach (a minimised window runs none while it waits).
    [[nodiscard]] int framesRun() const { return frame_; }

private:
    static void OnApplied(const engine::InputEvent& event, void* self);
    void OnBeginFrame();

    PlayRecording recording_;
    std::int32_t frame_ = 0;  // the frame being run (frames whose start was seen before it)
    int lastWidth_ = 0;       // the screen as the last frame saw it
    int lastHeight_ = 0;
    bool attached_ = false;
};
