/*
 * Queues input events and turns them into per-frame button, key and pointer state that game code
 * can poll. Events enter through Enqueue or EnqueueRecorded, and BeginFrame, hooked into the world
 * by Attach, applies them in order at the start of a frame. It stops early when another event
 * would hide a change already made this frame, so quick presses and lifts stay visible. The state
 * is static and therefore shared by all users.
 */
#include "engine/Input.h"

#include <cassert>
#include <string>

#include "engine/Log.h"
#include "engine/World.h"

namespace engine {
namespace {

[[nodiscard]] bool IsPointerEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::PointerMove || kind == InputEvent::Kind::PointerDown ||
           kind == InputEvent::Kind::PointerUp;
}

[[nodiscard]] bool IsKeyEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp;
}

[[nodiscard]] bool IsKnownKey(KeyCode key) {
    const int index = static_cast<int>(key);
    return index > static_cast<int>(KeyCode::None) && index < kKeyCodeCount;
}

}  // namespace

const Input::ButtonState& Input::Button(int button) {
    assert(button >= 0 && button < kMouseButtonCount && "mouse button must be 0, 1 or 2");
    return buttons_[static_cast<std::size_t>(button)];
}

const Input::ButtonState& Input::Key(KeyCode key) {
    assert(IsKnownKey(key) && "not a key code");
    return keys_[static_cast<std::size_t>(key)];
}

bool Input::GetMouseButtonDown(int button) { return Button(button).down; }
bool Input::GetMouseButton(int button) { return Button(button).held; }
bool Input::GetMouseButtonUp(int button) { return Button(button).up; }
Vector3 Input::mousePosition() { return {position_.x, position_.y, 0.0f}; }

int Input::touchCount() {
    const ButtonState& finger = buttons_[0];
    // The left button stands in for one finger, which still counts during the frame of its lift so
    // that the end of the touch can be seen.
    return finger.held || finger.up ? 1 : 0;
}

bool Input::GetKeyDown(KeyCode key) { return Key(key).down; }
bool Input::GetKey(KeyCode key) { return Key(key).held; }
bool Input::GetKeyUp(KeyCode key) { return Key(key).up; }

void Input::Enqueue(const InputEvent& event) {
    // During a replay, live input is dropped so that it cannot mix with the recording; quitting
    // still works. Recorded events use EnqueueRecorded to get past this check.
    if (replaying_ && event.kind != InputEvent::Kind::ApplicationQuit) return;
    EnqueueRecorded(event);
}

// Refusing unknown buttons and keys here is what lets WaitsForNextFrame and Apply use them as
// array indices without checking.
void Input::EnqueueRecorded(const InputEvent& event) {
    if ((event.kind == InputEvent::Kind::PointerDown || event.kind == InputEvent::Kind::PointerUp) &&
        (event.button < 0 || event.button >= kMouseButtonCount)) {
        Log::Warning("Input: dropped an event of unknown mouse button " + std::to_string(event.button));
        return;
    }
    if (IsKeyEvent(event.kind) && !IsKnownKey(event.key)) {
        Log::Warning("Input: dropped an event of unknown key code " + std::to_string(static_cast<int>(event.key)));
        return;
    }
    queue_.push_back(event);
}

void Input::Attach(World& world) {
    world.AddFrameHook(FramePhase::BeginFrame, [&world] { BeginFrame(world); });
}

void Input::BeginFrame(World& world) {
    // down and up last one frame, while held carries over until a lift.
    for (ButtonState& button : buttons_) button.down = button.up = false;
    for (ButtonState& key : keys_) key.down = key.up = false;
    bool pointerChanged = false;
    while (!queue_.empty()) {
        const InputEvent event = queue_.front();
        // The event stays at the front, and everything behind it waits too, so the order is kept.
        // For a move, press and lift queued together, the first frame applies the move and press,
        // the next one the lift.
        if (WaitsForNextFrame(event, pointerChanged)) break;
        queue_.pop_front();  // before applying: application hooks may queue more input
        // A break is used up by ending this frame, and the observer does not see it.
        if (event.kind == InputEvent::Kind::FrameBreak) break;
        if (observer_ != nullptr) observer_(event, observerContext_);
        // Apply stands first so that it runs every time; behind a true pointerChanged it would be
        // skipped.
        pointerChanged = Apply(event, world) || pointerChanged;
    }
}

bool Input::WaitsForNextFrame(const InputEvent& event, bool pointerChanged) {
    // After a press or lift even a move waits, so the position seen in that frame is the one where
    // the button changed.
    if (IsPointerEvent(event.kind)) return pointerChanged;
    // A key waits only for its own earlier change, so different keys can change in the same frame.
    if (IsKeyEvent(event.kind)) return keys_[static_cast<std::size_t>(event.key)].changedThisFrame();
    return false;
}

// Returns true only when a pointer button really changed. Moves return false, so several in a row
// collapse into the latest position.
bool Input::Apply(const InputEvent& event, World& world) {
    switch (event.kind) {
        case InputEvent::Kind::PointerMove:
            position_ = event.position;
            return false;
        case InputEvent::Kind::PointerDown:
            return Press(buttons_[static_cast<std::size_t>(event.button)]);
        case InputEvent::Kind::PointerUp:
            return Lift(buttons_[static_cast<std::size_t>(event.button)]);
        case InputEvent::Kind::KeyDown:
            // The result is not needed, because WaitsForNextFrame looks at the key's own state.
            Press(keys_[static_cast<std::size_t>(event.key)]);
            return false;
        case InputEvent::Kind::KeyUp:
            Lift(keys_[static_cast<std::size_t>(event.key)]);
            return false;
        case InputEvent::Kind::ApplicationFocus:
            world.SendApplicationFocus(event.flag);
            return false;
        case InputEvent::Kind::ApplicationPause:
            world.SendApplicationPause(event.flag);
            return false;
        case InputEvent::Kind::ApplicationQuit:
            world.SendApplicationQuit();
            return false;
        case InputEvent::Kind::FrameBreak:
            return false;
    }
    return false;
}

bool Input::Press(ButtonState& state) {
    if (state.held) return false;  // a repeated press of a held button changes nothing
    state.held = true;
    state.down = true;
    return true;
}

bool Input::Lift(ButtonState& state) {
    // A lift without a press is ignored, so up is not reported without an earlier down.
    if (!state.held) return false;
    state.held = false;
    state.up = true;
    return true;
}

// Drops queued presses and lifts and releases the buttons without reporting up. Queued moves, keys
// and application events stay, as does the position.
void Input::ForgetPointer() {
    std::erase_if(queue_, [](const InputEvent& event) {
        return event.kind == InputEvent::Kind::PointerDown || event.kind == InputEvent::Kind::PointerUp;
    });
    // The lift of a press held now finds the button up and reports nothing.
    buttons_ = {};
}

// Returns the state, settings, replay mode and observer to their defaults; the hook added by
// Attach is not removed here.
void Input::Reset() {
    queue_.clear();
    buttons_ = {};
    keys_ = {};
    position_ = {};
    multiTouchEnabled_ = true;
    replaying_ = false;
    observer_ = nullptr;
    observerContext_ = nullptr;
}

}  // namespace engine
