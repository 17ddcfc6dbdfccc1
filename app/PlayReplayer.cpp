#include "app/PlayReplayer.h"

#include <chrono>

#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "game/GameController.h"

PlayReplayer::PlayReplayer(const PlayRecording& recording) : recording_(recording) {}

PlayReplayer::~PlayReplayer() {
    if (!attached_) return;
    engine::Input::SetReplaying(false);
    GameController::UseClock({});
}

bool PlayReplayer::WriteStartingSave() const {
    bool written = true;
    for (const auto& [key, text] : recording_.startingTexts)
        written = engine::PlayerPrefs::SetString(key, text) && written;
    for (const auto& [key, value] : recording_.startingFloats)
        written = engine::PlayerPrefs::SetFloat(key, value) && written;
    return written;
}

void PlayReplayer::Attach(engine::World& world) {
    attached_ = true;
    engine::Input::SetReplaying(true);
    engine::Screen::SetSize(recording_.screenWidth, recording_.screenHeight);
    GameController::UseClock([this] {
        using Clock = std::chrono::system_clock;
        const auto& readings = recording_.clockReadings;
        if (readings.empty()) return Clock::time_point{};
        // A play that reads the clock more often than the recorded one has gone another way already.
        const std::int64_t ticks = readings[std::min(nextReading_, readings.size() - 1)];
        ++nextReading_;
        return Clock::time_point(Clock::duration(ticks));
    });
    QueueFrame();
    // The render phase ends a frame: the next frame's input goes in before the next frame reads it.
    world.AddFrameHook(engine::FramePhase::Render, [this] { QueueFrame(); });
}

void PlayReplayer::QueueFrame() {
    const auto& events = recording_.events;
    bool queued = false;
    for (; nextEvent_ < events.size() && events[nextEvent_].frame == frame_; ++nextEvent_) {
        const PlayRecording::Event& event = events[nextEvent_];
        if (event.kind == PlayRecording::Event::Kind::Screen) {
            engine::Screen::SetSize(event.width, event.height);
        } else {
            engine::Input::EnqueueRecorded(event.input);
            queued = true;
        }
    }
    // The frame reads its input up to here, even where it would have read on.
    if (queued) engine::Input::EnqueueRecorded(engine::InputEvent::FrameBreak());
    ++frame_;
}
