#pragma once

#include <cstddef>

#include "data/PlayRecording.h"

namespace engine {
class World;
}

// Plays a recording back: before each frame it queues the input events that
// frame applied in the recorded play (only they get in; the player's own input
// is ignored, a quit aside), sets the screen size where it changed, and hands
// the game's clock the recorded readings in order. The caller starts the game
// from the recording's save and seed and runs its frames. One at a time.
class PlayReplayer {
public:
    explicit PlayReplayer(const PlayRecording& recording);
    ~PlayReplayer();
    PlayReplayer(const PlayReplayer&) = delete;
    PlayReplayer& operator=(const PlayReplayer&) = delete;

    // Writes the starting save into the store in use.
    bool WriteStartingSave() const;
    // Queues the first frame's input and follows the frames of `world` from now on.
    void Attach(engine::World& world);

private:
    // Queues what frame `frame_` applied.
    void QueueFrame();

    const PlayRecording& recording_;
    std::size_t nextEvent_ = 0;
    std::size_t nextReading_ = 0;
    std::int32_t frame_ = 0;  // the frame whose input is queued next
    bool attached_ = false;
};
