#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Progress of background work (a resource or scene load) as the main thread
// sees it. Completion callbacks run on the main thread, in the frame in which
// the work is found done.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    [[nodiscard]] float progress() const { return state_->progress; }
    [[nodiscard]] bool isDone() const { return state_->done; }
    // A scene load holds at 0.9 until activation is allowed.
    [[nodiscard]] bool allowSceneActivation() const { return state_->allowActivation; }
    void SetAllowSceneActivation(bool allow) { state_->allowActivation = allow; }
    // Runs at once when already done.
    void OnCompleted(std::function<void()> callback) {
        if (state_->done) {
            callback();
        } else {
            state_->completed.push_back(std::move(callback));
        }
    }

    // For the systems that do the work (main thread only).
    void SetProgress(float progress) { state_->progress = progress; }
    void Complete() {
        if (state_->done) return;
        state_->progress = 1.0f;
        state_->done = true;
        auto callbacks = std::move(state_->completed);
        for (auto& callback : callbacks) callback();
    }

private:
    struct State {
        float progress = 0.0f;
        bool done = false;
        bool allowActivation = true;
        std::vector<std::function<void()>> completed;
    };
    std::shared_ptr<State> state_;  // copies of an operation watch the same work
};

}  // namespace engine
