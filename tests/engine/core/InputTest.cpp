/*
 * Queues input through InputInjector or Input, runs frames of a World and checks what its
 * components see. PointerProbe takes one snapshot of the primary pointer per Update, and Frames
 * returns the snapshots of the frames it ran, to be compared with the Idle, Pressed, Held and
 * Lifted shapes. Queued events take effect when a later frame begins, and a press and its release
 * are spread over two frames. Input is static state shared by the tests, so the fixture resets it
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputInjector.h"
#include "engine/LogCapture.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace engine {
namespace {

// What the primary pointer looked like to one Update.
struct PointerFrame {
    bool down = false;
    bool held = false;
    bool up = false;
    Vector2 position;
    int touches = 0;

    // Comparing every member lets a test check a whole run of frames as one vector.
    friend bool operator==(const PointerFrame&, const PointerFrame&) = default;
    // gtest prints snapshots with this when a comparison fails.
    friend std::ostream& operator<<(std::ostream& out, const PointerFrame& f) {
        return out << "{down " << f.down << ", held " << f.held << ", up " << f.up << ", at (" << f.position.x << ", "
                   << f.position.y << "), touches " << f.touches << "}";
    }
};

class PointerProbe final : public ComponentT<PointerProbe> {
public:
    void Update() override {
        const Vector3 at = Input::mousePosition();
        // The braces fill PointerFrame in the order of its members. Swapping two of its bools
        // there would still compile and mix up the edges here.
        frames.push_back({Input::GetMouseButtonDown(0),
                          Input::GetMouseButton(0),
                          Input::GetMouseButtonUp(0),
                          {at.x, at.y},
                          Input::touchCount()});
    }
    std::vector<PointerFrame> frames;
};

// Application hooks and updates, in the order they arrived.
class HookProbe final : public ComponentT<HookProbe> {
public:
    void Update() override { calls.push_back("update"); }
    void OnApplicationFocus(bool hasFocus) override { calls.push_back(hasFocus ? "focus" : "focus lost"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { calls.push_back("quit"); }
    std::vector<std::string> calls;
};

class InputTest : public ::testing::Test {
protected:
    // Whatever an earlier test left in Input and Screen is cleared before this test's world is
    // attached. The probe's object is the first in the world, so it comes ahead of objects the
    // tests add.
    void SetUp() override {
        Input::Reset();
        Screen::Reset();
        Input::Attach(world_);
        probe_ = &world_.CreateGameObject("probe").AddComponent<PointerProbe>();
    }
    // gtest calls this before the fixture's members are destroyed, so Input is reset while world_
    // still exists.
    void TearDown() override { Input::Reset(); }

    // Runs `count` frames and returns what the probe saw in them.
    std::vector<PointerFrame> Frames(int count) {
        // Only the snapshots start over; the pointer's state and the queue carry on from one call
        // to the next.
        probe_->frames.clear();
        world_.RunFrames(count);
        return probe_->frames;
    }

    World world_;
    PointerProbe* probe_ = nullptr;
};

constexpr Vector2 kA{100, 200};
constexpr Vector2 kB{300, 400};
constexpr Vector2 kC{500, 600};

PointerFrame Idle(Vector2 at) { return {false, false, false, at, 0}; }
// In the frame of a press the button is both down and held.
PointerFrame Pressed(Vector2 at) { return {true, true, false, at, 1}; }
PointerFrame Held(Vector2 at) { return {false, true, false, at, 1}; }
// In the frame of a lift the button is no longer held, yet the touch still counts as one.
PointerFrame Lifted(Vector2 at) { return {false, false, true, at, 1}; }

TEST_F(InputTest, PressHoldAndReleaseSpanFrames) {
    InputInjector::PressAt(kA);
    EXPECT_EQ(Frames(3), (std::vector{Pressed(kA), Held(kA), Held(kA)}));
    InputInjector::MoveTo(kB);
    EXPECT_EQ(Frames(1), (std::vector{Held(kB)}));
    InputInjector::Release();
    // The pointer stays where it was released, so the idle frame reports kB and not the origin.
    EXPECT_EQ(Frames(2), (std::vector{Lifted(kB), Idle(kB)}));
}

TEST_F(InputTest, AForgottenPointerReportsNeitherTheHeldPressNorItsLiftNorQueuedTaps) {
    // A press held across a scene change, and a tap queued when the scene changes.
    InputInjector::PressAt(kA);
    EXPECT_EQ(Frames(1), (std::vector{Pressed(kA)}));
    // The press ends here without an up edge. The release queued next finds nothing down, so both
    // frames are idle, and the position stays at kA.
    Input::ForgetPointer();
    InputInjector::Release();
    EXPECT_EQ(Frames(2), (std::vector{Idle(kA), Idle(kA)})) << "the lift of the forgotten press";
    InputInjector::TapAt(kB);
    // The tap's press and release are taken out of the queue but its move is not, which is why the
    // pointer rests at kB without having been pressed there.
    Input::ForgetPointer();
    EXPECT_EQ(Frames(3), (std::vector{Idle(kB), Idle(kB), Idle(kB)})) << "only the move is kept";

    InputInjector::TapAt(kC);
    EXPECT_EQ(Frames(2), (std::vector{Pressed(kC), Lifted(kC)})) << "a new tap counts";
}

TEST_F(InputTest, InputQueuedDuringAFrameAppliesFromTheNext) {
    class PressOnFirstUpdate final : public ComponentT<PressOnFirstUpdate> {
    public:
        void Update() override {
            if (!pressed_) InputInjector::PressAt(kA);
            pressed_ = true;
        }

    private:
        bool pressed_ = false;
    };
    world_.CreateGameObject("presser").AddComponent<PressOnFirstUpdate>();
    // Events are applied ahead of the updates, so one queued from an Update has missed its own
    // frame. The first frame still shows the pointer at the origin, where a reset leaves it.
    EXPECT_EQ(Frames(2), (std::vector{Idle({0, 0}), Pressed(kA)}));
}

TEST_F(InputTest, EachPressAndReleaseGetsAFrameOfItsOwn) {
    // All queued before one frame: the tap is not lost, and each edge reports where it happened.
    InputInjector::TapAt(kA);
    InputInjector::MoveTo(kB);
    InputInjector::Release();  // not down any more: changes nothing
    InputInjector::PressAt(kC);
    InputInjector::Release();
    // Each of the four edges takes a frame and the fifth is idle. kB shows up nowhere: the lift is
    // reported at kA, and by the next frame the pointer has moved on to kC for the second press.
    EXPECT_EQ(Frames(5), (std::vector{Pressed(kA), Lifted(kA), Pressed(kC), Lifted(kC), Idle(kC)}));
    EXPECT_EQ(Input::queuedEventCount(), 0u);
}

TEST_F(InputTest, DragPlaysOnePointPerStepOfFrames) {
    InputInjector::DragAlong({kA, kB, kC}, 2);
    InputInjector::TapAt(kA);  // waits for the drag to end
    // Three points at two frames each fill six frames, the first of them being the press. The lift
    // comes in the seventh at the last point, and the waiting tap takes the eighth and ninth.
    EXPECT_EQ(Frames(10), (std::vector{Pressed(kA), Held(kA), Held(kB), Held(kB), Held(kC), Held(kC), Lifted(kC),
                                       Pressed(kA), Lifted(kA), Idle(kA)}));
}

TEST_F(InputTest, DragCanKeepThePointerDown) {
    // The last argument leaves out the release, so the pointer is still down at kB when the drag
    // ends.
    InputInjector::DragAlong({kA, kB}, 1, false);
    InputInjector::WaitFrames(2);
    InputInjector::MoveTo(kC);
    // The drag reaches kB in frame two, the wait adds two more frames there, and the move to kC
    // arrives in frame five.
    EXPECT_EQ(Frames(6), (std::vector{Pressed(kA), Held(kB), Held(kB), Held(kB), Held(kC), Held(kC)}));
}

TEST_F(InputTest, PointerPixelsCountFromTheBottomLeft) {
    GameObject& eye = world_.CreateGameObject("camera");
    Camera& camera = eye.AddComponent<Camera>();
    InputInjector::PressAt({0, 0});
    world_.RunFrame();
    // The camera keeps the pose it was created with, so the signs of x and y tell on which side of
    // the view's middle a pixel lies. If pixels counted from the top, y would come out positive
    // here.
    const Vector3 bottomLeft = camera.ScreenToWorldPoint({Input::mousePosition().x, Input::mousePosition().y, 5});
    EXPECT_LT(bottomLeft.x, 0.0f);
    EXPECT_LT(bottomLeft.y, 0.0f);

    const auto topRight = Vector2{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    InputInjector::MoveTo(topRight);
    world_.RunFrame();
    // The far corner is the full width and height, not one less, and the position is not pulled
    // back inside the screen.
    EXPECT_EQ(Input::mousePosition(), (Vector3{topRight.x, topRight.y, 0}));
    const Vector3 upperRight = camera.ScreenToWorldPoint({Input::mousePosition().x, Input::mousePosition().y, 5});
    EXPECT_GT(upperRight.x, 0.0f);
    EXPECT_GT(upperRight.y, 0.0f);
}

TEST_F(InputTest, KeysGoDownInOneFrameAndStayHeld) {
    InputInjector::KeyDown(KeyCode::A);
    // A key press queues the release as well. That waits for the second frame, so Space is down in
    // this one and up in the next.
    InputInjector::KeyPress(KeyCode::Space);
    world_.RunFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::B));

    InputInjector::KeyDown(KeyCode::A);  // the system's key repeat: no second "went down"
    world_.RunFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::A));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    InputInjector::KeyUp(KeyCode::A);
    world_.RunFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    // Up edges last a single frame, so one more frame without events clears those of both keys.
    world_.RunFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
}

TEST_F(InputTest, ApplicationEventsReachTheHooksBeforeTheFrameUpdates) {
    HookProbe& hooks = world_.CreateGameObject("hooks").AddComponent<HookProbe>();
    world_.RunFrame();
    InputInjector::ApplicationFocus(false);
    InputInjector::ApplicationPause(true);
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"update"})) << "queued, not sent at once";

    world_.RunFrame();
    InputInjector::ApplicationPause(false);
    InputInjector::ApplicationFocus(true);
    InputInjector::ApplicationQuit();
    world_.RunFrames(5);  // stops after the frame that delivered the quit
    // The second frame gives focus lost, pause and update, and the third resume, focus, quit and
    // update. The frame that delivers the quit still runs its updates, and the other four of the
    // five asked for do not run.
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"update", "focus lost", "pause", "update", "resume", "focus",
                                                     "quit", "update"}));
    EXPECT_TRUE(world_.quitRequested());
}

TEST_F(InputTest, EventsOfUnknownButtonsAndKeysAreDropped) {
    LogCapture log;
    Input::Enqueue(InputEvent::PointerDown(7));
    Input::Enqueue(InputEvent::KeyDown(KeyCode::Count));
    Input::Enqueue(InputEvent::KeyDown(KeyCode::None));
    // Bad events are turned away by Enqueue itself and not when a frame applies them, so the queue
    // is already empty and each one has left a warning.
    EXPECT_EQ(Input::queuedEventCount(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Input: dropped"), 3u);

    Input::Enqueue(InputEvent::PointerDown(1));  // the right mouse button is not the finger
    world_.RunFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The events a frame applied, in order, as a recording sees them.
struct AppliedEvents {
    std::vector<InputEvent::Kind> kinds;
    // The observer is a plain function with a pointer handed back to it, so this is static and
    // self must be the AppliedEvents given when it was registered.
    static void Note(const InputEvent& event, void* self) {
        static_cast<AppliedEvents*>(self)->kinds.push_back(event.kind);
    }
};

TEST_F(InputTest, TheObserverSeesEveryAppliedEventInItsFrameAndNoFrameBreak) {
    AppliedEvents applied;
    // Input is given the address of a local, which has to outlive the frames run below.
    Input::ObserveAppliedEvents(&AppliedEvents::Note, &applied);
    InputInjector::TapAt(kA);  // a move and a press, then the release a frame later
    world_.RunFrame();
    EXPECT_EQ(applied.kinds, (std::vector{InputEvent::Kind::PointerMove, InputEvent::Kind::PointerDown}));
    world_.RunFrame();
    EXPECT_EQ(applied.kinds.back(), InputEvent::Kind::PointerUp);
    // Move, press and release make three. The break that pushes the release into the second frame
    // is not reported as an event.
    EXPECT_EQ(applied.kinds.size(), 3u);
}

TEST_F(InputTest, WhileAReplayPlaysOnlyRecordedEventsAndAQuitGetIn) {
    // From here on Enqueue and the injector are filtered, while EnqueueRecorded still gets
    // through. The frame below therefore shows kA and no trace of kB.
    Input::SetReplaying(true);
    InputInjector::PressAt(kB);  // the player's own press is ignored
    Input::EnqueueRecorded(InputEvent::PointerMove(kA));
    Input::EnqueueRecorded(InputEvent::PointerDown());
    EXPECT_EQ(Frames(1), (std::vector{Pressed(kA)}));
    // A quit passes the filter through the ordinary Enqueue, so the program can still be closed
    // during a replay.
    Input::Enqueue(InputEvent::ApplicationQuit());
    world_.RunFrame();
    EXPECT_TRUE(world_.quitRequested());
}

}  // namespace
}  // namespace engine
