#pragma once

namespace engine {

// Which of the audio manager's channel volumes a sound follows. Interface
// sounds are sounds.
enum class AudioGroup {
    Sound = 0,
    Music = 1,
};

}  // namespace engine
