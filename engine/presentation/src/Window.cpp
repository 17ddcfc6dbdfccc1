/*
 * Opens one SDL window and turns the events SDL queues for it into the engine's input queue and
 * screen state. The define must stand before the first include that brings in SDL.h, and it pairs
 * with the SDL_SetMainReady call in Open. PollEvents and WaitForEvents both feed Handle, which
 * translates input itself and passes window events to HandleWindowEvent; both routes meet in
 * SetMinimised for pausing. What a frame loop needs to know later is kept in flags that
 * TakeExposed and TakeRestored read and clear.
 */
#define SDL_MAIN_HANDLED
#include "Window.h"

#include "SdlKeyMap.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Screen.h"

namespace engine {
namespace {

// SDL's buttons as the engine numbers them: 0 left (the finger), 1 right, 2 middle; -1 others.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

// Starts SDL's video on the first call, then sets the GL attributes, then creates the window. It
// makes no GL context and does not set the Screen's size; UpdateScreenSize does the latter. On
// failure `error` holds SDL's reason and the result is null.
std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    if (!videoStarted_) {
        SDL_SetMainReady();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no display (") + SDL_GetError() + ")";
            return nullptr;
        }
        // Set only after success, so a call that found no display can be repeated and tries the
        // start again.
        videoStarted_ = true;
    }
    // Asked for before the window exists: on X11 they choose the window's visual.
    // The browser's canvas offers OpenGL ES 3.0 (WebGL 2), the desktop 3.3 core.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, Platform::kBrowser ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        Platform::kBrowser ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          settings.width, settings.height, flags);
    if (window == nullptr) {
        error = std::string("the window cannot be opened (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Only the first display is asked. When SDL cannot tell, the Screen keeps the DPI it had.
    float dpi = 0.0f;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) Screen::SetDpi(dpi);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<Window>(new Window(window));
}

Window::~Window() {
    SDL_DestroyWindow(window_);
    Screen::Reset();  // what is left is a run without a display
}

void Window::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Handle(event);
}

// Handles the one event that ended the wait, then lets PollEvents drain whatever came with it, so
// a burst of events is taken in one call. After a timeout only the drain runs.
void Window::WaitForEvents(int milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, milliseconds) != 0) Handle(event);
    PollEvents();
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

void Window::UpdateScreenSize() {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    if (width > 0 && height > 0) Screen::SetSize(width, height);
}

// Reads and clears, so one exposure is reported to one caller. The flag starts true, which makes
// the first call after opening ask for a picture.
bool Window::TakeExposed() {
    const bool exposed = exposed_;
    exposed_ = false;
    return exposed;
}

bool Window::TakeRestored() {
    const bool restored = restored_;
    restored_ = false;
    return restored;
}

// Converts window points to drawable pixels, which differ on high-DPI displays. With a 600 point
// high window and a 1200 pixel drawable the scale is 2: the bottom row, y = 599, gives (600 - 1 -
// 599) * 2 = 0, and the top row, y = 0, gives 1198.
Vector2 Window::PointerPixels(int x, int y) const {
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GL_GetDrawableSize(window_, &drawableWidth, &drawableHeight);
    // A window without area would make the scale divide by zero, so the point passes through
    // unscaled and unflipped.
    if (windowWidth <= 0 || windowHeight <= 0) return {static_cast<float>(x), static_cast<float>(y)};
    // SDL counts rows from the top in window points; the game counts pixels from the bottom.
    const float scaleX = static_cast<float>(drawableWidth) / static_cast<float>(windowWidth);
    const float scaleY = static_cast<float>(drawableHeight) / static_cast<float>(windowHeight);
    return {static_cast<float>(x) * scaleX, static_cast<float>(windowHeight - 1 - y) * scaleY};
}

// Several events can report the same change, such as hidden after minimised, so a repeated state
// is dropped here and the pause event is queued once per real change. Coming back also marks the
// picture as exposed, since it has to be drawn again.
void Window::SetMinimised(bool minimised) {
    if (minimised == minimised_) return;
    minimised_ = minimised;
    if (!minimised) {
        restored_ = true;
        exposed_ = true;
    }
    Input::Enqueue(InputEvent::ApplicationPause(minimised));
}

void Window::Handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Input::Enqueue(InputEvent::ApplicationQuit());
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetMinimised(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetMinimised(false);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        case SDL_MOUSEMOTION:
            Input::Enqueue(InputEvent::PointerMove(PointerPixels(event.motion.x, event.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const int button = ButtonIndex(event.button.button);
            // Buttons the engine has no number for are dropped before the move, so they leave no
            // trace in the input queue.
            if (button < 0) break;
            // The press or release happens where the pointer is, so the move goes first.
            Input::Enqueue(InputEvent::PointerMove(PointerPixels(event.button.x, event.button.y)));
            Input::Enqueue(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::PointerDown(button)
                                                             : InputEvent::PointerUp(button));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Repeats are filtered before the key is looked up; without this, holding a key would
            // queue a KeyDown for each repeat.
            if (event.key.repeat != 0) break;  // a held key is one press
            const KeyCode key = KeyCodeFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) break;
            Input::Enqueue(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key) : InputEvent::KeyUp(key));
            break;
        }
        default:
            break;
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The Screen is updated while the event is handled, so input events handled after it
            // are queued with the new size already in place.
            UpdateScreenSize();
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            exposed_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        // Maximising a window that was not minimised also lands here; SetMinimised sees no change
        // and does nothing.
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetMinimised(false);
            break;
        // A page in a tab the player left, or a phone's browser sent to the
        // background, is hidden: the game pauses (and saves) as when minimised.
        case SDL_WINDOWEVENT_HIDDEN:
            // On the desktop, hiding or showing the window leaves the pause state alone.
            if (Platform::kBrowser) SetMinimised(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
            if (Platform::kBrowser) SetMinimised(false);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Input::Enqueue(InputEvent::ApplicationFocus(true));
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::Enqueue(InputEvent::ApplicationFocus(false));
            break;
        default:
            break;
    }
}

}  // namespace engine
