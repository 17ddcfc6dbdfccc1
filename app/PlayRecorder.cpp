/*
 * Collects a play into one PlayRecording: the constructor takes the starting state, Attach hooks
 * up the input observer, the frame start and the game's clock, and Finish or Write sets the frame
 * count. Input and screen changes of a frame carry the same number, because the frame hook
 * advances the counter only after both are stored. The observer and the clock hold a pointer to
 * this object, which is why the destructor takes them back.
 */
#include "app/PlayRecorder.h"

#include <chrono>

#include "app/WholeFile.h"
#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "game/GameController.h"

namespace {

// The clock readings of a ten-minute play: a check at the start, a few focus changes and pauses.
constexpr std::size_t kReservedClockReadings = 256;

}  // namespace

PlayRecorder::PlayRecorder(const std::filesystem::path& contentRoot, std::uint64_t seed) {
    recording_.contentVersion = PlayRecording::ContentVersion(contentRoot);
    recording_.seed = seed;
    for (const std::string_view key : PlayRecording::kStartingTexts) {
        const auto stored = engine::PlayerPrefs::Find(key);
        // A key that is absent or holds another kind is left out, so the recording tells it apart
        // from a stored empty text.
        if (stored.kind == engine::PreferenceStore::Entry::Kind::Text)
            recording_.startingTexts[std::string(key)] = stored.text;
    }
    for (const std::string_view key : PlayRecording::kStartingFloats) {
        if (engine::PlayerPrefs::HasKey(key))
            recording_.startingFloats[std::string(key)] = engine::PlayerPrefs::GetFloat(key);
    }
    recording_.events.reserve(kReservedEvents);
    recording_.clockReadings.reserve(kReservedClockReadings);
}

PlayRecorder::~PlayRecorder() {
    // Without Attach the observer and the clock were not set here, so they are left as they are.
    if (!attached_) return;
    engine::Input::ObserveAppliedEvents(nullptr, nullptr);
    GameController::UseClock({});
}

void PlayRecorder::Attach(engine::World& world) {
    attached_ = true;
    engine::Input::ObserveAppliedEvents(&PlayRecorder::OnApplied, this);
    // The input of a frame is applied before this hook of the same frame: the hook ends the frame's start.
    world.AddFrameHook(engine::FramePhase::BeginFrame, [this] { OnBeginFrame(); });
    GameController::UseClock([this] {
        const auto now = std::chrono::system_clock::now();
        // The raw tick count is kept, so a replay rebuilds the same time point without rounding.
        // Replay hands readings out by position, so each one must be stored, in order.
        recording_.clockReadings.push_back(now.time_since_epoch().count());
        return now;
    });
}

void PlayRecorder::OnApplied(const engine::InputEvent& event, void* self) {
    auto& recorder = *static_cast<PlayRecorder*>(self);
    PlayRecording::Event recorded;
    recorded.frame = recorder.frame_;
    recorded.input = event;
    recorder.recording_.events.push_back(recorded);
}

void PlayRecorder::OnBeginFrame() {
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    // The first frame's size goes into the recording itself, later ones only as events when they
    // differ. A play at 800x600 that turns 1024x768 in frame 5 holds one Screen event, with frame
    // 5.
    if (frame_ == 0) {
        recording_.screenWidth = width;
        recording_.screenHeight = height;
    } else if (width != lastWidth_ || height != lastHeight_) {
        PlayRecording::Event resized;
        resized.frame = frame_;
        resized.kind = PlayRecording::Event::Kind::Screen;
        resized.width = width;
        resized.height = height;
        recording_.events.push_back(resized);
    }
    lastWidth_ = width;
    lastHeight_ = height;
    ++frame_;
}

const PlayRecording& PlayRecorder::Finish(int frames) {
    recording_.frames = frames;
    return recording_;
}

bool PlayRecorder::Write(const std::filesystem::path& file, int frames) {
    return WholeFile::Write(file, Finish(frames).ToText());
}
