/*
 * Runs background work on one worker thread, in the order submitted, and reports back on the
 * thread that calls PollJobs. A job sits both in queue_, which mutex_ guards, and in jobs_, which
 * has no lock and belongs to the submitting and polling side. Each PollJobs calls a job's poll
 * once, until the poll returns true.
 */
#include "engine/ResourceLoader.h"

#include <chrono>
#include <exception>
#include <string>

#include "WorldAttachment.h"
#include "engine/Log.h"

namespace engine {

ResourceLoader::ResourceLoader(World& /*world*/) {}

ResourceLoader::~ResourceLoader() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock, so the worker cannot miss it between testing its wait condition and
        // going to sleep. A job already running is finished before join returns.
        stopping_ = true;
        queue_.clear();  // work not begun is dropped with its world
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

ResourceLoader& ResourceLoader::For(World& world) { return AttachedTo<ResourceLoader>(world); }

void ResourceLoader::StartWorkerOnce() {
    if (!worker_.joinable()) worker_ = std::thread([this] { RunWorker(); });
}

void ResourceLoader::Submit(Work work, Poll poll) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->poll = std::move(poll);
    // A job without work counts as done at once and starts no thread, but its poll still waits for
    // PollJobs.
    if (!job->work) {
        job->progress = 1.0f;
        job->workDone = true;
    } else {
        StartWorkerOnce();
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(job);
        }
        wake_.notify_one();
    }
    jobs_.push_back(std::move(job));
}

void ResourceLoader::RunWorker() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            job->work(job->progress);
        } catch (const std::exception& error) {
            Log::Error(std::string("background load failed: ") + error.what());
        } catch (...) {
            Log::Error("background load failed");
        }
        // Set after a failure too, or the poll would wait for ever. The release pairs with the
        // acquire in PollJobs, which makes the results of the work visible there.
        job->workDone.store(true, std::memory_order_release);
    }
}

void ResourceLoader::PollJobs() {
    // Polls may submit more jobs; those are polled from the next frame on.
    std::vector<std::shared_ptr<Job>> polling;
    polling.swap(jobs_);
    std::vector<std::shared_ptr<Job>> unfinished;
    for (auto& job : polling) {
        while (lockstep_ && !job->workDone.load(std::memory_order_acquire)) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        const bool done = job->workDone.load(std::memory_order_acquire);
        if (!job->poll(job->progress.load(), done)) unfinished.push_back(std::move(job));
    }
    // Older unfinished jobs go before those submitted during the polls, which keeps the order of
    // submission.
    unfinished.insert(unfinished.end(), std::make_move_iterator(jobs_.begin()), std::make_move_iterator(jobs_.end()));
    jobs_ = std::move(unfinished);
}

}  // namespace engine
