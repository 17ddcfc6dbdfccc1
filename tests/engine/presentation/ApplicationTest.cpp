/*
 * Runs the application loop without a window and checks that frames, events, timing and sound
 * still behave. Events are queued through Input, a step or run passes them to the world, and a
 * FrameCounter in the world shows what reached its components. Time, Input and Screen are shared
 * by the whole process, so the fixture resets them before a test. The sound tests need a process
 * of their own and run as death tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioManager.h"
#include "engine/Camera.h"
#include "engine/DemoScene.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/LogCapture.h"
#include "engine/RenderTexture.h"
#include "engine/Screen.h"
#include "engine/Screenshot.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// A probe that keeps what the world last told it: the number of updates, the latest time step and
// the pause state. Tests read its fields after stepping the application.
struct FrameCounter : ComponentT<FrameCounter> {
    int updates = 0;
    float lastDelta = 0.0f;
    bool paused = false;
    void Update() override {
        ++updates;
        lastDelta = Time::deltaTime();
    }
    void OnApplicationPause(bool isPaused) override { paused = isPaused; }
};

class HeadlessApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Input::Reset();
        Screen::Reset();
    }
    // A quit or pause event left in the shared queue would otherwise reach whichever test runs
    // next.
    void TearDown() override { Input::Reset(); }

    static WindowSettings Headless() {
        WindowSettings settings;
        settings.headless = true;
        return settings;
    }

    World world_;
};

TEST_F(HeadlessApplicationTest, RunsTheSameFramesAndDrawsNothing) {
    const DemoScene scene = DemoScene::Build(world_);
    FrameCounter& counter = scene.camera->gameObject().AddComponent<FrameCounter>();
    Application application(world_, Headless());

    EXPECT_FALSE(application.hasWindow());
    EXPECT_TRUE(application.windowError().empty());
    EXPECT_FALSE(application.renderer().drawsPixels());
    EXPECT_EQ(application.Run(10), 10);
    EXPECT_EQ(counter.updates, 10);
    // The time step is 1/60 s, about 0.0167, with no display to set the pace.
    EXPECT_FLOAT_EQ(counter.lastDelta, 1.0f / 60.0f);
    EXPECT_FALSE(application.StepAndCapture().has_value());
    EXPECT_EQ(application.renderer().stats().drawCalls, 0);
    EXPECT_EQ(application.renderer().stats().triangles, 0);
    EXPECT_EQ(Screen::width(), Screen::kHeadlessWidth);
}

TEST_F(HeadlessApplicationTest, RunCallsBackAfterEachFrameItRan) {
    FrameCounter& counter = world_.CreateGameObject("Counter").AddComponent<FrameCounter>();
    Application application(world_, Headless());
    std::vector<int> updatesSeen;
    // The callback sees 1, 2, 3 and not 0, 1, 2, so it runs after the updates of its frame.
    EXPECT_EQ(application.Run(3, [&] { updatesSeen.push_back(counter.updates); }), 3);
    EXPECT_EQ(updatesSeen, (std::vector<int>{1, 2, 3}));

    Input::Enqueue(InputEvent::ApplicationQuit());
    // A count of -1 sets no limit, so the queued quit has to end the loop. The frame that takes in
    // the quit still runs in full: it updates the counter to 4, calls back and is counted in the
    // result of 1.
    EXPECT_EQ(application.Run(-1, [&] { updatesSeen.push_back(counter.updates); }), 1);
    EXPECT_EQ(updatesSeen, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(HeadlessApplicationTest, QueuedApplicationEventsReachTheWorldAndQuitEndsTheRun) {
    FrameCounter& counter = world_.CreateGameObject("Counter").AddComponent<FrameCounter>();
    Application application(world_, Headless());
    application.Step();

    Input::Enqueue(InputEvent::ApplicationPause(true));
    application.Step();
    EXPECT_TRUE(counter.paused);

    Input::Enqueue(InputEvent::ApplicationQuit());
    EXPECT_EQ(application.Run(), 1);
    EXPECT_TRUE(world_.quitRequested());
    // Once quit has been requested, Step() reports false, which tells a caller with its own loop
    // to end it.
    EXPECT_FALSE(application.Step());
}

TEST_F(HeadlessApplicationTest, TheWorldOutlivesItsApplication) {
    { Application application(world_, Headless()); }
    world_.RunFrames(3);  // the render hook of the gone application does nothing
    // SetUp reset the clock, so the count comes from these three frames alone.
    EXPECT_EQ(Time::frameCount(), 3);
}

TEST_F(HeadlessApplicationTest, AScreenshotNeedsAWindowAndAFrame) {
    struct Case {
        const char* name;
        int frames;
        bool headless;
        const char* reason;
    };
    // The first case asks for a window, so its frame count is the one thing to refuse; the second
    // has enough frames and fails for being headless.
    const Case cases[] = {
        {"no frames", 0, false, "at least one frame"},
        {"headless", 3, true, "headless"},
    };
    testsupport::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowSettings settings;
        settings.headless = c.headless;
        std::ostringstream errors;
        EXPECT_EQ(RunScreenshot(world_, folder.Path() / "shot.png", c.frames, settings, errors), 1);
        EXPECT_NE(errors.str().find(c.reason), std::string::npos) << errors.str();
        // A refused screenshot must leave no file behind, not even an empty one.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "shot.png"));
    }
}

TEST_F(HeadlessApplicationTest, AFramesWorkIsMeasuredWithoutItsPace) {
    struct SlowUpdate : ComponentT<SlowUpdate> {
        // sleep_for waits at least the given time, so 0.02 s is a firm lower bound for the frame's
        // work, while an upper bound would depend on the machine's load.
        void Update() override { std::this_thread::sleep_for(std::chrono::milliseconds(20)); }
    };
    world_.CreateGameObject("slow").AddComponent<SlowUpdate>();
    Application application(world_, Headless());
    // Before the first step there is no frame to measure, and the value is zero.
    EXPECT_EQ(application.lastFrameWorkSeconds(), 0.0);
    application.Step();
    EXPECT_GE(application.lastFrameWorkSeconds(), 0.02);
}

// The sound device is opened once a process: each case runs in a fresh run of
// the test program and reports through its exit code and its error output.
class ApplicationSoundTest : public ::testing::Test {
protected:
    // The default "fast" style forks and goes straight on with the parent's state, including a
    // sound device opened there. "threadsafe" starts the test program anew, so the statement meets
    // an unopened device.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// The environment asks for alsa, yet the headless application must pick the dummy driver. The
// opened flag is read before Instance() is called, because that call opens the device itself and
// would hide an application that had not. The log capture starts before the application so that it
// catches messages from its construction.
TEST_F(ApplicationSoundTest, ARunWithoutAWindowOpensNoSoundDevice) {
    EXPECT_EXIT(
        {
            // Were a real driver tried, it would log that it opened, or that it could not.
            ::setenv("SDL_AUDIODRIVER", "alsa", 1);
            LogCapture log;
            World world;
            WindowSettings settings;
            settings.headless = true;
            Application application(world, settings);
            const bool opened = AudioManager::instanceOpen();
            const bool triedADevice =
                log.Contains(LogLevel::Info, "sound device") || log.Contains(LogLevel::Warning, "sound device");
            std::fprintf(stderr, "opened=%d driver=%s tried=%d\n", opened,
                         AudioManager::Instance().driverName().c_str(), triedADevice);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "opened=1 driver=dummy tried=0");
}

// The driver's name is noted before the application exists and compared afterwards. Which driver
// it is depends on the machine, so the test prints whether the two names match and not the name.
TEST_F(ApplicationSoundTest, TheSoundDeviceOpenedAlreadyStaysAsItIs) {
    EXPECT_EXIT(
        {
            (void)AudioManager::Instance();  // opened by the first sound, before any application
            const std::string driver = AudioManager::Instance().driverName();
            World world;
            WindowSettings settings;
            settings.headless = true;
            Application application(world, settings);
            std::fprintf(stderr, "same=%d\n", AudioManager::Instance().driverName() == driver);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "same=1");
}

// The texture is cleared to opaque red, yet reads back transparent, because without a back end the
// clear has no pixels to fill. The image still has the texture's size; the size checks are
// ASSERTs, so pixel (3, 2) is read only if it lies inside the 8 by 4 image.
TEST_F(HeadlessApplicationTest, ARenderTextureWithoutADrawingBackEndReadsBackTransparent) {
    Application application(world_, Headless());
    RenderTexture texture(8, 4);
    texture.Clear({1, 0, 0, 1});
    const Image pixels = texture.ReadPixels();
    ASSERT_EQ(pixels.width(), 8);
    ASSERT_EQ(pixels.height(), 4);
    EXPECT_EQ(pixels.GetPixel(3, 2), Color::clear());
}

}  // namespace
}  // namespace engine
