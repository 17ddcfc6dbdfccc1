#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/Coroutine.h"

namespace engine {

class AsyncOperation;

// What a suspended routine waits for.
enum class RoutineWait { None, NextFrame, EndOfFrame, PhysicsStep, Condition, Seconds };

// Shared between the world's runner and whoever holds a RoutineHandle.
struct RoutineState {
    bool done = false;
};

// A routine: a C++20 coroutine a component starts with StartCoroutine and the
// frame loop resumes. Write it as a function returning Routine that uses
// co_await NextFrame{}, EndOfFrame{}, NextPhysicsStep{}, WaitUntil{...},
// WaitForSeconds{...}, WaitFor(operation) or another routine's handle.
class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        std::function<bool()> condition;
        double resumeAt = 0.0;
        bool unscaledTime = false;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to a runner, which then destroys it.
    [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// A running routine as its starter sees it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
    // True once the routine finished or was stopped (or never started).
    [[nodiscard]] bool done() const { return !state_ || state_->done; }
    [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return state_; }

    bool await_ready() const noexcept { return done(); }
    void await_suspend(Routine::Handle waiting) const {
        auto state = state_;
        waiting.promise().wait = RoutineWait::Condition;
        waiting.promise().condition = [state] { return !state || state->done; };
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<RoutineState> state_;
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::NextFrame; }
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after physics.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::EndOfFrame; }
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = RoutineWait::PhysicsStep; }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase in which the condition holds (checked once a frame).
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait::Condition;
        h.promise().condition = condition;
    }
    void await_resume() const noexcept {}
};

// Resumes in the first routine phase at least `seconds` of game time (or real time) later.
struct WaitForSeconds {
    float seconds = 0.0f;
    bool unscaledTime = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes once the operation is done; its completion has run by then.
struct WaitFor {
    explicit WaitFor(const AsyncOperation& operation);
    bool await_ready() const;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
    std::function<bool()> isDone;
};

}  // namespace engine
