#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Platform.h"

namespace engine {

class World;

// Background work of one world: reading and parsing runs on one worker thread,
// completion runs on the main thread at the start of a frame (a BeginFrame hook
// of the world), so finished loads take effect at one known point of the frame.
// Where there are no threads (the browser) the work runs on the main thread
// instead, one job's work per frame just before the polls, so the loads still
// spread over frames.
//
// The main thread's share is a time slice a frame (kFrameSlice): once the polls
// of a frame have used it, the jobs not yet polled wait for the next frame (at
// least one job is polled every frame), and a poll that builds in steps asks
// Deadline() how long it may go on.
class ResourceLoader {
public:
    enum class Mode { WorkerThread, MainThread };
    // The platform's: a worker thread wherever there are threads.
    static constexpr Mode kPlatformMode = Platform::kThreads ? Mode::WorkerThread : Mode::MainThread;

    // Runs on the worker thread; may raise `progress` (0..1) as it goes.
    using Work = std::function<void(std::atomic<float>& progress)>;
    // Runs on the main thread each frame with the latest progress, and whether the
    // work is done; returns true once the job is finished and can be dropped.
    using Poll = std::function<bool(float progress, bool workDone)>;

    explicit ResourceLoader(World& world);
    ~ResourceLoader();
    ResourceLoader(const ResourceLoader&) = delete;
    ResourceLoader& operator=(const ResourceLoader&) = delete;

    // The loader of `world`, made (with its frame hook) on first use. Main thread only.
    [[nodiscard]] static ResourceLoader& For(World& world);

    // Queues a job; empty `work` counts as done at once (the poll still waits for a frame).
    void Submit(Work work, Poll poll);
    // The main thread's time for the polls of one frame: a frame of 60 a second keeps room
    // for the game's own work and the drawing.
    static constexpr std::chrono::microseconds kFrameSlice{4000};

    // Polls every job once, or as many as the frame's slice allows; the frame hook calls it.
    void PollJobs();
    // How long a poll may build: `most` from now, but not past the end of this frame's slice.
    [[nodiscard]] std::chrono::steady_clock::time_point Deadline(std::chrono::steady_clock::duration most) const;
    void OnBeginFrame() { PollJobs(); }
    [[nodiscard]] std::size_t pendingCount() const { return jobs_.size(); }
    // Where the work runs; set before the first Submit (the tests run both).
    void SetMode(Mode mode) { mode_ = mode; }
    [[nodiscard]] Mode mode() const { return mode_; }
    // In lockstep every job's background work is waited for before its first
    // poll, so loads finish in the same frames on every run: a recorded play and
    // its replay see them alike. Off by default (a frame never waits for the disk).
    static void SetLockstep(bool lockstep) { lockstep_ = lockstep; }

private:
    struct Job {
        Work work;
        Poll poll;
        std::atomic<float> progress{0.0f};
        std::atomic<bool> workDone{false};
    };
    void RunWorker();
    void StartWorkerOnce();
    static void RunWork(Job& job);
    // The main thread's share of the queue: the work of the first job waiting.
    void RunOneQueuedJob();

    Mode mode_ = kPlatformMode;

    std::vector<std::shared_ptr<Job>> jobs_;                                                         // main thread
    std::chrono::steady_clock::time_point sliceEnd_ = std::chrono::steady_clock::time_point::max();  // while polling
    static inline std::atomic<bool> lockstep_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;  // guarded by mutex_
    bool stopping_ = false;                   // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
