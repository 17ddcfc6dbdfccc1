#pragma once

#include <vector>

#include "engine/KeyCode.h"
#include "engine/Vector2.h"

namespace engine {

// Scripted input for tests and the autoplay bot. Everything goes into the one
// input queue (Input::Enqueue) in call order and takes effect from the next
// frame on; positions are screen pixels with the origin at the bottom left.
class InputInjector {
public:
    // The primary pointer moves to `pixels` and goes down there.
    static void PressAt(Vector2 pixels);
    static void MoveTo(Vector2 pixels);
    // The primary pointer goes up where it is.
    static void Release();
    // A press at `pixels` and its release one frame later.
    static void TapAt(Vector2 pixels);
    // Presses at the first point, then stays `framesPerPoint` frames at each point
    // in turn: with n points the pointer is down for n x framesPerPoint frames,
    // and lifts in the frame after that unless `releaseAtEnd` is false.
    static void DragAlong(const std::vector<Vector2>& path, int framesPerPoint = 1, bool releaseAtEnd = true);
    // The input queued after this takes effect `frames` frames after the input queued before it.
    static void WaitFrames(int frames);

    static void KeyDown(KeyCode key);
    static void KeyUp(KeyCode key);
    // A key that goes down and, one frame later, up.
    static void KeyPress(KeyCode key);

    // Reach the world's SendApplicationFocus/Pause/Quit at the start of a frame.
    static void ApplicationFocus(bool hasFocus);
    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
};

}  // namespace engine
