/*
 * Tests LogicScheduler against a frame counter that the tests move by hand. Delays in seconds
 * become frames at 60 per second, a pass runs the entries that are due in the order they were
 * scheduled, and a key names at most one entry. Many cases change the schedule from inside a
 * running callback, which is where replacing, cancelling and removing the finished entry meet. The
 * last part drives the scheduler and a plain vector version with the same random script and
 * compares their calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "framework/services/LogicScheduler.h"
#include "framework/services/TimeHelper.h"

namespace Zentrik {
namespace {

// The index is public so that tests can set it or step it directly; nothing moves it on its own.
class FakeFrameSource : public ILogicFrameSource {
public:
    explicit FakeFrameSource(std::int32_t index = 0) : index(index) {}
    [[nodiscard]] std::int32_t LogicLoopIndex() const override { return index; }
    std::int32_t index;
};

struct Call {
    std::string name;
    std::int32_t frame;
    friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest finds this by argument lookup and prints a mismatch as, for example, cb@160.
void PrintTo(const Call& call, std::ostream* out) { *out << call.name << "@" << call.frame; }

class LogicSchedulerTest : public ::testing::Test {
protected:
    // The locator is shared by all schedulers, and one test installs a lambda that refers to a
    // local object, so it must not outlive that test.
    void TearDown() override { LogicScheduler::SetInstanceLocator({}); }

    // As the game controller does it: one pass at the current index, then the index moves on.
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            scheduler.OnLoginLoop(frames.index);
            ++frames.index;
        }
    }

    [[nodiscard]] LogicScheduler::Callback Record(std::string name) {
        // The frame is read when the callback runs, not when it is recorded. It comes from the
        // fixture's source, even if another scheduler makes the call.
        return [this, name = std::move(name)] { calls.push_back({name, frames.index}); };
    }

    // Declared before the scheduler, which is given its address.
    FakeFrameSource frames;
    LogicScheduler scheduler{&frames};
    std::vector<Call> calls;
};

TEST_F(LogicSchedulerTest, EntryRunsOnceInTheFirstPassAtItsDueFrame) {
    struct Case {
        std::int32_t startFrame;
        float delay;
        std::int32_t expectedFrame;
    };
    // 1.1 seconds are 66 frames, so from frame 7 the entry is due at 73; 0.03 seconds are 1.8
    // frames and count as 2. A negative delay is due at once, like zero.
    const Case cases[] = {
        {100, 1.0f, 160}, {0, 0.03f, 2}, {7, 1.1f, 73}, {10, 0.25f, 25}, {0, 0.0f, 0},  // outside a pass: the next pass
        {50, -2.0f, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << " from frame " << c.startFrame);
        calls.clear();
        frames.index = c.startFrame;
        scheduler.Schedule(Record("cb"), c.delay);
        // Runs far past the due frame, so a second call of the same entry would show up.
        RunFrames(700);
        EXPECT_EQ(calls, (std::vector<Call>{{"cb", c.expectedFrame}}));
        EXPECT_EQ(scheduler.PendingCount(), 0u);
    }
}

TEST_F(LogicSchedulerTest, ZeroDelayFromInsideACallbackRunsLaterInTheSamePass) {
    scheduler.Schedule(Record("sibling"), 0.1f);
    // The last entry of the pass: the new one is all there is behind it.
    scheduler.Schedule(
        [this] {
            calls.push_back({"outer", frames.index});
            // The new entry goes to the end of the list, which the current pass has not reached
            // yet.
            scheduler.Schedule(Record("inner"), 0.0f);
        },
        0.1f);
    RunFrames(10);
    EXPECT_EQ(calls, (std::vector<Call>{{"sibling", 6}, {"outer", 6}, {"inner", 6}}));
}

TEST_F(LogicSchedulerTest, EntryAddedDuringAPassWithADelayWaitsForItsFrame) {
    scheduler.Schedule(
        [this] {
            calls.push_back({"outer", frames.index});
            scheduler.Schedule(Record("later"), 0.1f);
        },
        0.0f);
    RunFrames(20);
    EXPECT_EQ(calls, (std::vector<Call>{{"outer", 0}, {"later", 6}}));
}

// f would be due at 60. Scheduling g at frame 30 replaces both callback and due frame, so there is
// one call, at 30 + 60 = 90.
TEST_F(LogicSchedulerTest, SchedulingAKeyAgainReplacesItsCallbackAndDueFrame) {
    scheduler.Schedule(Record("f"), 1.0f, "K");
    RunFrames(30);
    scheduler.Schedule(Record("g"), 1.0f, "K");
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    RunFrames(200);
    EXPECT_EQ(calls, (std::vector<Call>{{"g", 90}}));
}

TEST_F(LogicSchedulerTest, SelfReschedulingLoopRunsOncePerPeriodAsOneEntry) {
    // The function captures itself by reference, so it has to stay alive as long as entries copied
    // from it can run.
    std::function<void()> loop = [&] {
        calls.push_back({"tick", frames.index});
        scheduler.Schedule(loop, 0.25f, "UpdateGoldText");
    };
    loop();  // first run immediately, as the main HUD does
    // 61 passes cover frames 0 to 60, which includes the tick at 60. That tick has already
    // scheduled the one for 75, the single entry left.
    RunFrames(61);
    EXPECT_EQ(calls, (std::vector<Call>{{"tick", 0}, {"tick", 15}, {"tick", 30}, {"tick", 45}, {"tick", 60}}));
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    EXPECT_TRUE(scheduler.IsScheduled("UpdateGoldText"));
}

TEST_F(LogicSchedulerTest, RescheduleFromItsOwnCallbackKeepsTheRunningCallbackAlive) {
    // The captured text lives on the heap; it is read after the entry got its new callback.
    const std::string longText(100, 'x');
    scheduler.Schedule(
        [this, longText] {
            // Replaces the entry whose callback is running. If that destroyed the callback at
            // once, the captured text read on the next line would be gone.
            scheduler.Schedule(Record("replacement"), 1.0f, "K");
            calls.push_back({longText.substr(0, 3), frames.index});
        },
        0.0f, "K");
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"xxx", 0}, {"replacement", 60}}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(LogicSchedulerTest, UnScheduleCancelsOnlyTheExactKey) {
    struct Case {
        const char* key;
        bool keyedEntryRuns;
    };
    const Case cases[] = {{"K", false}, {"", true}, {"unknown", true}, {"k", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "UnSchedule(\"" << c.key << "\")");
        // A scheduler per case, so entries do not carry over. RunFrames drives the fixture's own
        // scheduler, which is why the passes below are run by hand; without an argument
        // OnLoginLoop takes the index from its frame source.
        LogicScheduler fresh(&frames);
        calls.clear();
        frames.index = 0;
        fresh.Schedule(Record("unnamed"), 1.0f);
        fresh.Schedule(Record("keyed"), 1.0f, "K");
        fresh.UnSchedule(c.key);
        // Keys are case-sensitive, and an empty key cancels nothing, even though the unnamed entry
        // was scheduled without a key.
        EXPECT_EQ(fresh.PendingCount(), c.keyedEntryRuns ? 2u : 1u);
        for (; frames.index < 100; ++frames.index) fresh.OnLoginLoop();
        std::vector<Call> expected{{"unnamed", 60}};
        if (c.keyedEntryRuns) expected.push_back({"keyed", 60});
        EXPECT_EQ(calls, expected);
    }
}

// The runs see 60 down to 0, which makes 61. The first is a direct call at frame 10 and the last
// comes at 10 + 60 * 60 = 3610, within the 4000 passes.
TEST_F(LogicSchedulerTest, CountdownRuns61TimesAndLeavesNoEntry) {
    int countDown = 60;
    std::function<void()> tick = [&] {
        calls.push_back({"tick", frames.index});
        if (countDown > 0) {
            --countDown;
            scheduler.Schedule(tick, 1.0f, "StartCountDown");
        } else {
            // In the last run this cancels the entry that is running, which must leave nothing
            // behind.
            scheduler.UnSchedule("StartCountDown");
        }
    };
    frames.index = 10;
    tick();
    RunFrames(4000);
    ASSERT_EQ(calls.size(), 61u);
    for (std::size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i].frame, 10 + 60 * static_cast<int>(i));
    EXPECT_FALSE(scheduler.IsScheduled("StartCountDown"));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(LogicSchedulerTest, DueEntriesRunInTheOrderTheyWereScheduled) {
    scheduler.Schedule(Record("A"), 1.0f, "A");
    scheduler.Schedule(Record("B"), 1.0f);
    scheduler.Schedule(Record("C"), 1.0f, "C");
    scheduler.Schedule(Record("A"), 1.0f, "A");  // moves A behind C
    RunFrames(30);
    // At frame 30 half a second is 30 frames, so D shares frame 60 with the others and runs after
    // them.
    scheduler.Schedule(Record("D"), 0.5f);  // due at the same frame, scheduled last
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"B", 60}, {"C", 60}, {"A", 60}, {"D", 60}}));
}

TEST_F(LogicSchedulerTest, CallbackCanCancelOrPostponeAnEntryNotYetReached) {
    scheduler.Schedule(
        [this] {
            calls.push_back({"first", frames.index});
            scheduler.UnSchedule("cancelled");
            scheduler.Schedule(Record("postponed"), 1.0f, "postponed");
            // Rescheduling moves the entry behind "last", yet zero delay keeps it due in this same
            // pass.
            scheduler.Schedule(Record("moved"), 0.0f, "moved");
        },
        0.0f);
    scheduler.Schedule(Record("cancelled"), 0.0f, "cancelled");
    scheduler.Schedule(Record("postponed"), 0.0f, "postponed");
    scheduler.Schedule(Record("moved"), 0.0f, "moved");
    scheduler.Schedule(Record("last"), 0.0f);
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"first", 0}, {"last", 0}, {"moved", 0}, {"postponed", 60}}));
}

TEST_F(LogicSchedulerTest, CallbackThatCancelsItsOwnKeyIsRemoved) {
    scheduler.Schedule(
        [this] {
            calls.push_back({"self", frames.index});
            scheduler.Schedule(Record("never"), 1.0f, "self");
            // Cancels the replacement that was just scheduled under the running key, so nothing
            // may run at frame 60.
            scheduler.UnSchedule("self");
        },
        0.0f, "self");
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"self", 0}}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(LogicSchedulerTest, CallbackThatCancelsItsKeyAndSchedulesItAgainLeavesTheNewEntry) {
    scheduler.Schedule(
        [this] {
            // The order is the reverse of the test above. Cleaning up after the running callback
            // must not take the new entry with the same key.
            scheduler.UnSchedule("self");
            scheduler.Schedule(Record("again"), 1.0f, "self");
        },
        0.0f, "self");
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"again", 60}}));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(LogicSchedulerTest, NullCallbackIsRefused) {
    scheduler.Schedule(Record("kept"), 1.0f, "K");
    // A null callback is refused before the key is looked at, so the entry under K keeps its
    // callback and due frame.
    scheduler.Schedule(nullptr, 0.0f, "K");
    scheduler.Schedule(nullptr, 0.0f);
    EXPECT_EQ(scheduler.PendingCount(), 1u);
    RunFrames(100);
    EXPECT_EQ(calls, (std::vector<Call>{{"kept", 60}}));
}

TEST_F(LogicSchedulerTest, FailingCallbackIsLoggedWithItsKeyAndDroppedWhileThePassGoesOn) {
    engine::LogCapture log;
    scheduler.Schedule(Record("before"), 0.1f);
    scheduler.Schedule([] { throw std::runtime_error("booth table missing"); }, 0.1f, "LoopCheckPlayMoneyEffect");
    scheduler.Schedule(
        [this] {
            scheduler.Schedule(Record("rescheduled"), 0.1f, "LoopThenFail");
            // Not a std::exception, so the log can give no message and says unknown exception. The
            // entry rescheduled just before under the same key is dropped along with the failure.
            throw 42;
        },
        0.1f, "LoopThenFail");
    scheduler.Schedule(Record("after"), 0.1f);
    // Passes 0 to 6; the failures happen in the last one and the index is then 7.
    RunFrames(7);
    scheduler.Schedule(Record("next frame"), 0.0f);
    RunFrames(100);

    EXPECT_EQ(calls, (std::vector<Call>{{"before", 6}, {"after", 6}, {"next frame", 7}}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LoopCheckPlayMoneyEffect\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "booth table missing"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"LoopThenFail\" failed at frame 6: unknown exception"));
    EXPECT_FALSE(scheduler.IsScheduled("LoopCheckPlayMoneyEffect"));
    EXPECT_FALSE(scheduler.IsScheduled("LoopThenFail"));
    EXPECT_EQ(scheduler.PendingCount(), 0u);
}

TEST_F(LogicSchedulerTest, MissingFrameSourceIsTakenFromTheInstanceLocator) {
    FakeFrameSource controller(500);
    LogicScheduler::SetInstanceLocator([&controller]() -> ILogicFrameSource* { return &controller; });
    // Has no frame source of its own, so it must ask the locator both when scheduling, at 500, and
    // in the pass at 560.
    LogicScheduler orphan(nullptr);
    orphan.Schedule(Record("cb"), 1.0f);
    controller.index = 560;
    orphan.OnLoginLoop();
    EXPECT_EQ(orphan.CurrLogicLoopIndex(), 560);
    EXPECT_EQ(calls.size(), 1u);

    // Taking the source away later has the same effect as never having had one.
    scheduler.SetFrameSource(nullptr);
    scheduler.Schedule(Record("located"), 0.0f);
    scheduler.OnLoginLoop();
    EXPECT_EQ(scheduler.CurrLogicLoopIndex(), 560);
    // Both calls show frame 0 because Record reads the fixture's source, which did not move.
    EXPECT_EQ(calls, (std::vector<Call>{{"cb", 0}, {"located", 0}}));
}

// The same rules written the plain way: a vector walked by index, read again at every step.
// Scripts below only touch the running entry and entries added behind it, where this reading and
// the scheduler's linked walk agree.
class ReferenceScheduler {
public:
    explicit ReferenceScheduler(ILogicFrameSource* source) : mSource(source) {}

    // Reads the due frame from the source, then replaces an entry with the same key or adds a new
    // one; either way it ends up last. Null callbacks are ignored.
    void Schedule(std::function<void()> callback, float delay, const std::string& key = "") {
        if (!callback) return;
        Entry entry{mSource->LogicLoopIndex() + TimeHelper::TotalCaculateLogicFrameCount(delay), std::move(callback),
                    key, mNextId++};
        const auto found = key.empty() ? mList.end() : FindKey(key);
        if (found != mList.end()) {
            // The replacement keeps the old id. If that entry is the running one, the flag tells
            // the pass not to remove it by that id afterwards.
            entry.id = found->id;
            if (entry.id == mRunningId) mRunningRescheduled = true;
            mList.erase(found);
        }
        mList.push_back(std::move(entry));
    }
    void UnSchedule(const std::string& key) {
        if (key.empty()) return;
        const auto found = FindKey(key);
        if (found != mList.end()) mList.erase(found);
    }
    void OnLoginLoop() {
        const std::int32_t frame = mSource->LogicLoopIndex();
        std::size_t i = 0;
        // The size is read at each step, so entries appended by a callback are still reached in
        // this pass.
        while (i < mList.size()) {
            if (frame < mList[i].endFrameIndex) {
                ++i;
                continue;
            }
            // A copy, since the callback may erase its own entry or make the vector move its
            // elements.
            const std::function<void()> callback = mList[i].callback;
            const int id = mList[i].id;
            mRunningId = id;
            mRunningRescheduled = false;
            callback();
            mRunningId = -1;
            // Rescheduling has already erased the old entry, and the next one has slid into
            // position i, so the index stays. Going on to the removal below would delete the
            // replacement, which has the same id.
            if (mRunningRescheduled) continue;
            // Still in the list unless the callback cancelled it.
            for (auto it = mList.begin(); it != mList.end(); ++it) {
                // Looked up by id, because the entry may be gone by now. Once it is erased,
                // position i again holds the next entry.
                if (it->id == id) {
                    mList.erase(it);
                    break;
                }
            }
        }
    }
    [[nodiscard]] std::size_t PendingCount() const { return mList.size(); }

private:
    struct Entry {
        std::int32_t endFrameIndex;
        std::function<void()> callback;
        std::string key;
        int id;
    };

    std::vector<Entry>::iterator FindKey(const std::string& key) {
        for (auto it = mList.begin(); it != mList.end(); ++it) {
            if (it->key == key) return it;
        }
        return mList.end();
    }

    ILogicFrameSource* mSource;
    std::vector<Entry> mList;
    int mNextId = 0;
    // -1 means no callback is running; real ids start at 0.
    int mRunningId = -1;
    bool mRunningRescheduled = false;
};

// Random schedules, cancellations and passes, with callbacks that reschedule or cancel themselves
// and add new work; returns every call with its frame.
template <typename Scheduler>
std::vector<Call> RunScript(unsigned seed) {
    // Both schedulers get equal numbers from the same seed, and callbacks draw from the same
    // sequence. A single difference in order therefore shifts all later choices and shows up
    // clearly in the call lists.
    FakeFrameSource frames;
    Scheduler scheduler(&frames);
    std::mt19937 random(seed);
    std::vector<Call> calls;
    const float delays[] = {-0.1f, 0.0f, 0.02f, 0.05f, 0.1f, 0.25f};
    auto pick = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
    int nextId = 0;

    std::function<std::function<void()>(std::string, std::string)> makeCallback =
        [&](std::string name, std::string key) -> std::function<void()> {
        // The name and key are copied because the callback outlives the call that made it; the
        // rest refers to locals of the script.
        return [&, name, key] {
            calls.push_back({name, frames.index});
            const int action = pick(6);
            if (action == 0 && !key.empty())
                scheduler.Schedule(makeCallback(name + "'", key), delays[2 + pick(4)], key);
            if (action == 1 && !key.empty()) scheduler.UnSchedule(key);
            // Work added here may be due at once, but it has no key and a new name, and just one
            // call in six adds any.
            if (action == 2) scheduler.Schedule(makeCallback("n" + std::to_string(nextId++), ""), delays[pick(6)], "");
        };
    };

    for (int step = 0; step < 3000; ++step) {
        const int action = pick(5);
        // About a third of the steps use no key; the rest share twenty keys, so replacements and
        // cancellations often hit a live entry.
        const std::string key = pick(3) == 0 ? "" : "key" + std::to_string(pick(20));
        if (action <= 1) scheduler.Schedule(makeCallback("e" + std::to_string(nextId++), key), delays[pick(6)], key);
        if (action == 2) scheduler.UnSchedule(key);
        // Two steps in five are passes, and the index moves on after each, as in RunFrames.
        if (action >= 3) {
            scheduler.OnLoginLoop();
            ++frames.index;
        }
    }
    // Entries left over at the end are compared as well, in the form of one last made-up call.
    calls.push_back({"pending " + std::to_string(scheduler.PendingCount()), frames.index});
    return calls;
}

TEST(LogicSchedulerScriptTest, RunsLikeThePlainVectorWalk) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        const std::vector<Call> expected = RunScript<ReferenceScheduler>(seed);
        // Makes sure the script produced enough calls for the comparison to mean something.
        ASSERT_GT(expected.size(), 100u);
        EXPECT_EQ(RunScript<LogicScheduler>(seed), expected);
    }
}

}  // namespace
}  // namespace Zentrik
