/*
 * Drives a real application window through SDL and checks what the engine makes of it: input
 * state, pause and focus callbacks, screen size and quitting. The tests put events in SDL's queue
 * with Push() or change the window directly, and the effect shows only after the application has
 * stepped. Step() runs one frame without a picture, while Frame() also captures one. SetUp() first
 * lets the new window's own events pass, so that they do not mix with a test's.
 */
#include <gtest/gtest.h>

// The engine links SDL; the test speaks to the window the way the system does, through SDL's event queue.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "RenderWindowFixture.h"
#include "engine/AudioManager.h"
#include "engine/GameObject.h"

namespace engine {
namespace {

// Counts the updates and pause callbacks that reach a component, and keeps only the latest focus
// state.
struct PauseProbe : ComponentT<PauseProbe> {
    int updates = 0;
    int pauses = 0;
    int resumes = 0;
    bool focused = false;
    void Update() override { ++updates; }
    // The conditional yields the counter itself, not a copy, so the increment lands in pauses or
    // in resumes.
    void OnApplicationPause(bool paused) override { ++(paused ? pauses : resumes); }
    void OnApplicationFocus(bool hasFocus) override { focused = hasFocus; }
};

class WindowTest : public rendertest::RenderWindowTest {
protected:
    void SetUp() override {
        rendertest::RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Out from under the display's pointer (at the screen's centre), so that
        // windows of other tests opening and closing there send this one no pointer
        // events; the display's own events of the new window go first.
        SDL_SetWindowPosition(SDL_GL_GetCurrentWindow(), 0, 0);
        for (int frame = 0; frame < 3; ++frame) application_->Step();
        // Forgets whatever input those frames picked up, so a test starts with no key or button
        // held.
        Input::Reset();
    }

    // SDL copies the event into its queue, so passing a local is fine. It returns 1 when queued, 0
    // when a filter dropped the event and a negative value on error. The assertion returns from
    // Push() only, not from the calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        return event;
    }
    // SDL_Event is a union, so the position must go into the member that matches the type; a
    // motion event ignores the button argument.
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        return event;
    }
    // Only the keycode is filled in and the scancode stays zero, so these tests rely on keys being
    // recognised by keycode.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = key;
        event.key.repeat = repeat;
        return event;
    }
};

TEST_F(WindowTest, OpensPortraitAndSizesTheScreen) {
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
    EXPECT_TRUE(application_->renderer().drawsPixels());
}

TEST_F(WindowTest, AFramesWorkLeavesOutTheWaitForTheFrameRate) {
    // Five frames a second make a frame last 0.2 s. The limit of 0.19 leaves a little room for
    // timing: the whole step must take at least that long, the reported work less.
    Time::SetTargetFrameRate(5);
    const auto start = std::chrono::steady_clock::now();
    application_->Step();
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Time::SetTargetFrameRate(0);
    EXPECT_GE(took, 0.19);
    EXPECT_GT(application_->lastFrameWorkSeconds(), 0.0);
    EXPECT_LT(application_->lastFrameWorkSeconds(), 0.19);
}

// The first sound would otherwise wait for the device in its frame. In a fresh
// run of the test program, so that nothing else opened the device before.
TEST_F(WindowTest, TheSoundDeviceOpensWithTheWindow) {
    // In this style the child process starts the test program anew and runs this test from the
    // beginning, SetUp() included, so it opens a window of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::fprintf(stderr, "open=%d\n", AudioManager::instanceOpen());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "open=1");
}

TEST_F(WindowTest, PointerEventsArriveInPixelsCountedFromTheBottom) {
    Push(Mouse(SDL_MOUSEMOTION, 10, 20));
    application_->Step();
    // SDL counts y from the top: 960 - 1 - 20 = 939. In the same way 0 becomes 959 and 959 becomes
    // 0 below.
    EXPECT_EQ(Input::mousePosition(), Vector3(10, 939, 0));

    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 0));
    application_->Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 959, 0)) << "the press happens where it was made";

    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 959, SDL_BUTTON_RIGHT));  // the right button was never down
    Push(Mouse(SDL_MOUSEBUTTONUP, 100, 959));
    application_->Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 0, 0));
}

TEST_F(WindowTest, KeysArriveAsKeyCodesAndRepeatsAreNoNewPress) {
    Push(Key(SDL_KEYDOWN, SDLK_a));
    application_->Step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));

    // A repeat of 1 marks the event as the system's auto-repeat: A stays held without a new press,
    // while Escape, arriving in the same step, still counts as one.
    Push(Key(SDL_KEYDOWN, SDLK_a, 1));
    Push(Key(SDL_KEYDOWN, SDLK_ESCAPE));
    application_->Step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));

    Push(Key(SDL_KEYUP, SDLK_a));
    application_->Step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
}

TEST_F(WindowTest, MinimisingPausesTheGameWithoutFramesUntilItIsRestored) {
    PauseProbe& probe = world().CreateGameObject("Probe").AddComponent<PauseProbe>();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    application_->Step();
    EXPECT_TRUE(probe.focused);

    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    application_->Step();  // the frame that tells the game
    EXPECT_EQ(probe.pauses, 1);
    EXPECT_TRUE(application_->paused());
    // Read after the frame that delivers the pause, so it does not matter whether that frame still
    // ran Update().
    const int updatesWhenPaused = probe.updates;
    application_->Step();
    application_->Step();
    EXPECT_EQ(probe.updates, updatesWhenPaused);

    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    application_->Step();
    EXPECT_EQ(probe.resumes, 1);
    EXPECT_FALSE(application_->paused());
    EXPECT_EQ(probe.updates, updatesWhenPaused + 1);
}

TEST_F(WindowTest, ClosingTheWindowQuitsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Must be queued before Run(), which keeps control until the run ends.
    Push(quit);
    EXPECT_EQ(application_->Run(100), 1);
    EXPECT_TRUE(world().quitRequested());
}

TEST_F(WindowTest, ResizingTheWindowResizesTheScreen) {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, 600, 800);
    // The window system may apply the new size later, so this waits up to 50 rounds of 10 ms plus
    // the steps. If the size never arrives, the checks below fail instead of the test hanging.
    for (int frame = 0; frame < 50 && Screen::width() != 600; ++frame) {
        SDL_Delay(10);
        application_->Step();
    }
    EXPECT_EQ(Screen::width(), 600);
    EXPECT_EQ(Screen::height(), 800);
    // The captured picture must follow the new size too, not just the Screen values.
    const Image picture = Frame();
    EXPECT_EQ(picture.width(), 600);
    EXPECT_EQ(picture.height(), 800);
}

}  // namespace
}  // namespace engine
