#pragma once

#include <array>
#include <cstddef>
#include <deque>

#include "engine/InputEvent.h"
#include "engine/KeyCode.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"

namespace engine {

class World;

// The pointer (the mouse, or the one finger on a phone) and the keyboard as the
// current frame sees them.
//
// Everything arrives through one queue (Enqueue): the window back end feeds it
// from the system's events, tests and the autoplay bot through InputInjector.
// At the start of every frame the queue is read up to the first event that
// belongs to a later frame, so events queued during frame N apply from frame
// N + 1. A button or key changes at most once per frame: a press and a release
// queued together are seen in two frames, so a quick tap is never lost between
// a "went down" and a "went up" check. A pointer edge also ends the frame's
// pointer events, so the frame of a press or release reports the position where
// it happened. Main thread only.
class Input {
public:
    // 0 is the primary button (left mouse button, the finger), 1 the right, 2 the middle.
    static constexpr int kMouseButtonCount = 3;

    // The button went down in this frame.
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    // The button is down in this frame (also in the frame it went down).
    [[nodiscard]] static bool GetMouseButton(int button);
    // The button went up in this frame.
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    // The pointer in screen pixels, origin at the bottom left; z is 0.
    [[nodiscard]] static Vector3 mousePosition();
    // 1 while the primary pointer is down and in the frame it lifts, else 0 (one finger is tracked).
    [[nodiscard]] static int touchCount();

    [[nodiscard]] static bool GetKeyDown(KeyCode key);
    [[nodiscard]] static bool GetKey(KeyCode key);
    [[nodiscard]] static bool GetKeyUp(KeyCode key);

    // The setting the game turns off; only one finger is tracked either way.
    [[nodiscard]] static bool multiTouchEnabled() { return multiTouchEnabled_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouchEnabled_ = enabled; }

    // The single entry point of input. An event with an unknown button or key is logged and dropped.
    // While a replay plays (SetReplaying), only a quit gets through: the player's own input
    // would mix with the recorded one.
    static void Enqueue(const InputEvent& event);
    // A recorded event of a replay; it goes in even while the replay plays.
    static void EnqueueRecorded(const InputEvent& event);
    static void SetReplaying(bool replaying) { replaying_ = replaying; }

    // Told every event as the frame applies it, in order (a recording keeps them);
    // empty for none. It must not allocate per event where recording must not.
    using AppliedEventObserver = void (*)(const InputEvent& event, void* context);
    static void ObserveAppliedEvents(AppliedEventObserver observer, void* context) {
        observer_ = observer;
        observerContext_ = context;
    }
    // Events still waiting for a frame (a queued drag counts every frame it has left).
    [[nodiscard]] static std::size_t queuedEventCount() { return queue_.size(); }

    // Builds each frame's input at the start of the frame of `world` and delivers
    // queued application events to it. Call once per world.
    static void Attach(World& world);
    // Builds this frame's input from the queue; application events go to `world`.
    static void BeginFrame(World& world);
    // Forgets the queue and every button and key (tests, a new run).
    static void Reset();
    // Forgets the pointer's presses: queued presses and lifts are dropped, a
    // button held now reads as up and its lift reports nothing. A scene change
    // calls it, so that a tap begun in the scene that ends does not land in the next.
    static void ForgetPointer();

private:
    // Value-initialised ({}) to all false.
    struct ButtonState {
        bool held;
        bool down;  // went down this frame
        bool up;    // went up this frame
        [[nodiscard]] bool changedThisFrame() const { return down || up; }
    };

    [[nodiscard]] static bool WaitsForNextFrame(const InputEvent& event, bool pointerChanged);
    // Applies one event; true when it changed a pointer button.
    static bool Apply(const InputEvent& event, World& world);
    static bool Press(ButtonState& state);
    static bool Lift(ButtonState& state);
    [[nodiscard]] static const ButtonState& Button(int button);
    [[nodiscard]] static const ButtonState& Key(KeyCode key);

    static inline std::deque<InputEvent> queue_;
    static inline std::array<ButtonState, kMouseButtonCount> buttons_{};
    static inline std::array<ButtonState, kKeyCodeCount> keys_{};
    static inline Vector2 position_;
    static inline bool multiTouchEnabled_ = true;
    static inline bool replaying_ = false;
    static inline AppliedEventObserver observer_ = nullptr;
    static inline void* observerContext_ = nullptr;
};

}  // namespace engine
