#include "engine/Application.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "GlContext.h"
#include "GlRenderer.h"
#include "NullRenderBackend.h"
#include "SdlRumbleMotor.h"
#include "Window.h"
#include "engine/AudioManager.h"
#include "engine/Haptics.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/QuitSignals.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
// A stall (a dragged window, a debugger) is not caught up in one giant frame.
constexpr float kLongestFrameSeconds = 1.0f / 3.0f;
constexpr int kMinimisedWaitMilliseconds = 100;

// The sound device opens before the first frame: opened by the first sound,
// it would stall that sound's frame (by a tenth of a second where SDL tries
// drivers that are not there). A run without a window opens no device at all:
// its sounds go to SDL's dummy driver. A device open already stays as it is.
void OpenSound(bool hasWindow) {
    if (AudioManager::instanceOpen()) return;
    if (!hasWindow) AudioManager::SetInstanceOutput(AudioOutput::Dummy);
    (void)AudioManager::Instance();
}

// A window's game may vibrate the player's controller; a headless run touches no device.
void FindRumbleMotor(bool hasWindow) {
    if (!hasWindow || Haptics::HasMotor()) return;
    if (auto motor = SdlRumbleMotor::Find()) Haptics::Install(std::move(motor));
}

}  // namespace

struct Application::State {
    explicit State(World& w) : world(w) {}
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    World& world;
    // Declared in opening order: the renderer goes before its context, the context before its window.
    std::unique_ptr<Window> window;
    std::unique_ptr<GlContext> context;
    std::unique_ptr<RenderBackend> backend;
    std::string windowError;
    bool pauseDelivered = false;  // a frame ran since the window was minimised
    bool clockRunning = false;
    Clock::time_point frameStart;
    double lastFrameWorkSeconds = 0.0;
    bool fixedStep = false;
};

Application::State::~State() {
    if (!context) return;
    // The renderer frees its objects in the current context: make it its own, in
    // case another application's window opened since, then give that one back.
    SDL_Window* const previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext const previous = SDL_GL_GetCurrentContext();
    SDL_GLContext const own = context->handle();
    context->MakeCurrent(window->handle());
    backend.reset();
    context.reset();
    if (previous != nullptr && previous != own) SDL_GL_MakeCurrent(previousWindow, previous);
}

Application::Application(World& world, const WindowSettings& settings) : state_(std::make_shared<State>(world)) {
    State& state = *state_;
    state.fixedStep = settings.fixedStep;
    QuitSignals::Install();
    if (!settings.headless) {
        state.window = Window::Open(settings, state.windowError);
        if (state.window) state.context = GlContext::Create(state.window->handle(), state.windowError);
        if (state.context) {
            state.window->UpdateScreenSize();
            auto renderer = std::make_unique<GlRenderer>(state.context->dialect());
            // The window opens showing the world as it stands, and the shaders,
            // pictures and texts of that picture are made now rather than in the first frame.
            renderer->WarmUp();
            renderer->Render(world);
            state.window->Present();
            state.backend = std::move(renderer);
        } else {
            state.window.reset();
            Log::Warning("Application: running without a window: " + state.windowError);
        }
    }
    if (!state.backend) state.backend = std::make_unique<NullRenderBackend>();
    OpenSound(state.window != nullptr);
    FindRumbleMotor(state.window != nullptr);
    if (settings.attachInput) Input::Attach(world);
    // The world may run frames after the application is gone: the hook then does nothing.
    world.AddFrameHook(FramePhase::Render, [weak = std::weak_ptr<State>(state_)] {
        if (const auto live = weak.lock()) live->backend->Render(live->world);
    });
}

Application::~Application() = default;

void Application::ReleasePlatform() {
    AudioManager::CloseInstance();
    Haptics::Install(nullptr);
}

bool Application::hasWindow() const { return state_->window != nullptr; }
const std::string& Application::windowError() const { return state_->windowError; }
RenderBackend& Application::renderer() { return *state_->backend; }
World& Application::world() { return state_->world; }
bool Application::paused() const { return state_->window && state_->window->minimised(); }
double Application::lastFrameWorkSeconds() const { return state_->lastFrameWorkSeconds; }

bool Application::Step() { return RunOneFrame(false, nullptr); }

std::optional<Image> Application::StepAndCapture() {
    std::optional<Image> picture;
    RunOneFrame(true, &picture);
    return picture;
}

int Application::Run(int maxFrames, const std::function<void()>& afterEachFrame) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && !state_->world.quitRequested()) {
        Step();
        ++frames;
        if (afterEachFrame) afterEachFrame();
    }
    return frames;
}

bool Application::RunOneFrame(bool capture, std::optional<Image>* picture) {
    State& state = *state_;
    if (QuitSignals::TakeRequest() && !state.world.quitRequested()) {
        state.world.SendApplicationQuit();
        return false;
    }
    if (!state.window) {
        const Clock::time_point start = Clock::now();
        state.world.RunFrame(kHeadlessFrameSeconds);
        state.lastFrameWorkSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        return !state.world.quitRequested();
    }

    const Clock::time_point workStart = Clock::now();
    state.window->PollEvents();
    if (state.window->minimised() && state.pauseDelivered) {
        // Paused: the game waits without frames until the window comes back (a
        // page is called again by the browser instead).
        if (!Platform::kBrowser) state.window->WaitForEvents(kMinimisedWaitMilliseconds);
        return !state.world.quitRequested();
    }
    if (state.window->TakeRestored()) state.clockRunning = false;  // the minimised time is not a frame

    const Clock::time_point now = Clock::now();
    float seconds = kHeadlessFrameSeconds;
    if (state.clockRunning && !state.fixedStep) {
        seconds = std::min(std::chrono::duration<float>(now - state.frameStart).count(), kLongestFrameSeconds);
    }
    state.frameStart = now;
    state.clockRunning = true;

    // A still screen is not drawn again: the window goes on showing the last frame.
    const bool exposed = state.window->TakeExposed();
    state.backend->SetMayKeepScreen(!capture && !exposed);
    state.world.RunFrame(seconds);  // drawn in the world's render phase
    state.pauseDelivered = state.window->minimised();
    if (capture && picture != nullptr) *picture = state.backend->ReadScreen();
    if (!state.backend->keptScreen()) state.window->Present();
    state.lastFrameWorkSeconds = std::chrono::duration<double>(Clock::now() - workStart).count();

    // In the browser the page calls each frame at the display's pace: no waiting here.
    if (const int target = Time::targetFrameRate(); target > 0 && !Platform::kBrowser) {
        std::this_thread::sleep_until(state.frameStart + std::chrono::duration_cast<Clock::duration>(
                                                             std::chrono::duration<double>(1.0 / target)));
    }
    return !state.world.quitRequested();
}

}  // namespace engine
