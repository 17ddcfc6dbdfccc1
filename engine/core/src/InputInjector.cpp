/*
 * Scripts input by queueing the same events as a live device, so nothing takes effect until
 * Input::BeginFrame applies them. Timing comes from frame breaks placed between events. Since all
 * of it goes through Input::Enqueue, everything except quitting is dropped during a replay.
 */
#include "engine/InputInjector.h"

#include <cassert>

#include "engine/Input.h"

namespace engine {

void InputInjector::PressAt(Vector2 pixels) {
    // The move goes first so that the press is seen at the new position; both land in the same
    // frame.
    Input::Enqueue(InputEvent::PointerMove(pixels));
    Input::Enqueue(InputEvent::PointerDown());
}

void InputInjector::MoveTo(Vector2 pixels) { Input::Enqueue(InputEvent::PointerMove(pixels)); }

void InputInjector::Release() { Input::Enqueue(InputEvent::PointerUp()); }

void InputInjector::TapAt(Vector2 pixels) {
    PressAt(pixels);
    Release();  // the queue holds a second edge of the same button back to the next frame
}

// With an empty queue, 3 points and 2 frames per point, the press falls in frame 1, the moves in
// frames 3 and 5, and the release in frame 7.
void InputInjector::DragAlong(const std::vector<Vector2>& path, int framesPerPoint, bool releaseAtEnd) {
    assert(!path.empty() && "DragAlong needs at least one point");
    assert(framesPerPoint >= 1 && "DragAlong needs at least one frame per point");
    PressAt(path.front());
    WaitFrames(framesPerPoint);
    for (std::size_t i = 1; i < path.size(); ++i) {
        MoveTo(path[i]);
        WaitFrames(framesPerPoint);
    }
    if (releaseAtEnd) Release();
}

void InputInjector::WaitFrames(int frames) {
    // Each break ends one frame's input, so what is queued next waits for a later frame. A count
    // of 0 or less adds no wait.
    for (int i = 0; i < frames; ++i) Input::Enqueue(InputEvent::FrameBreak());
}

void InputInjector::KeyDown(KeyCode key) { Input::Enqueue(InputEvent::KeyDown(key)); }

void InputInjector::KeyUp(KeyCode key) { Input::Enqueue(InputEvent::KeyUp(key)); }

void InputInjector::KeyPress(KeyCode key) {
    KeyDown(key);
    KeyUp(key);  // held back to the next frame, like a second pointer edge
}

void InputInjector::ApplicationFocus(bool hasFocus) { Input::Enqueue(InputEvent::ApplicationFocus(hasFocus)); }

void InputInjector::ApplicationPause(bool paused) { Input::Enqueue(InputEvent::ApplicationPause(paused)); }

void InputInjector::ApplicationQuit() { Input::Enqueue(InputEvent::ApplicationQuit()); }

}  // namespace engine
