#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class World;

// Background work of one world: reading and parsing runs on one worker thread,
// completion runs on the main thread at the start of a frame (a BeginFrame hook
// of the world), so finished loads take effect at one known point of the frame.
class ResourceLoader {
public:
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
    // Polls every job once; the frame hook calls it.
    void PollJobs();
    void OnBeginFrame() { PollJobs(); }
    [[nodiscard]] std::size_t pendingCount() const { return jobs_.size(); }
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

    std::vector<std::shared_ptr<Job>> jobs_;  // main thread
    static inline std::atomic<bool> lockstep_{false};

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;  // guarded by mutex_
    bool stopping_ = false;                   // guarded by mutex_
    std::thread worker_;
};

}  // namespace engine
