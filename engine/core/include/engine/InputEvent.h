#pragma once

#include "engine/KeyCode.h"
#include "engine/Vector2.h"

namespace engine {

// One entry of the input queue. Positions are screen pixels with the origin at
// the bottom left of the screen, y growing upward (a back end with a top-left
// origin flips y before queueing).
struct InputEvent {
    enum class Kind {
        PointerMove,       // the pointer is now at `position`
        PointerDown,       // `button` went down at the pointer's position
        PointerUp,         // `button` went up at the pointer's position
        KeyDown,           // `key` went down
        KeyUp,             // `key` went up
        ApplicationFocus,  // the application gained (`flag` true) or lost focus
        ApplicationPause,  // the application was paused (`flag` true) or resumed
        ApplicationQuit,   // the application is closing
        FrameBreak,        // the events after this one wait for the next frame
    };

    Kind kind = Kind::FrameBreak;
    Vector2 position;
    int button = 0;
    KeyCode key = KeyCode::None;
    bool flag = false;

    [[nodiscard]] static constexpr InputEvent PointerMove(Vector2 pixels) {
        return {Kind::PointerMove, pixels, 0, KeyCode::None, false};
    }
    [[nodiscard]] static constexpr InputEvent PointerDown(int button = 0) {
        return {Kind::PointerDown, {}, button, KeyCode::None, false};
    }
    [[nodiscard]] static constexpr InputEvent PointerUp(int button = 0) {
        return {Kind::PointerUp, {}, button, KeyCode::None, false};
    }
    [[nodiscard]] static constexpr InputEvent KeyDown(KeyCode key) { return {Kind::KeyDown, {}, 0, key, false}; }
    [[nodiscard]] static constexpr InputEvent KeyUp(KeyCode key) { return {Kind::KeyUp, {}, 0, key, false}; }
    [[nodiscard]] static constexpr InputEvent ApplicationFocus(bool hasFocus) {
        return {Kind::ApplicationFocus, {}, 0, KeyCode::None, hasFocus};
    }
    [[nodiscard]] static constexpr InputEvent ApplicationPause(bool paused) {
        return {Kind::ApplicationPause, {}, 0, KeyCode::None, paused};
    }
    [[nodiscard]] static constexpr InputEvent ApplicationQuit() {
        return {Kind::ApplicationQuit, {}, 0, KeyCode::None, false};
    }
    [[nodiscard]] static constexpr InputEvent FrameBreak() { return {}; }
};

}  // namespace engine
