/*
 * Turns delays into due frames and runs the callbacks whose frame has come. Entries live in a
 * ScheduleList that sets the run order, while a map from key to handle finds the keyed ones; both
 * must change together. During a pass, the running entry's handle and a reschedule flag let
 * Schedule and UnSchedule, called from inside a callback, tell the pass whether to keep, drop or
 * just release that entry.
 */
#include "framework/services/LogicScheduler.h"

#include <cassert>
#include <exception>
#include <utility>

#include "engine/Log.h"
#include "framework/services/TimeHelper.h"

namespace Zentrik {

LogicScheduler::LogicScheduler(ILogicFrameSource* mapInstance) : mapInstance(mapInstance) {}

void LogicScheduler::SetInstanceLocator(InstanceLocator locator) { Locator() = std::move(locator); }

LogicScheduler::InstanceLocator& LogicScheduler::Locator() {
    // Built on first use, so a locator can be set while other globals are still being constructed.
    static InstanceLocator locator;
    return locator;
}

ILogicFrameSource* LogicScheduler::FrameSource() {
    // The located source is kept, so the locator is asked again only after the pointer has been
    // set to null.
    if (mapInstance == nullptr && Locator()) mapInstance = Locator()();
    assert(mapInstance != nullptr &&
           "LogicScheduler: no frame source; give one when creating it or set the instance locator");
    // Where asserts are compiled out this can be null, and the callers then return without doing
    // anything.
    return mapInstance;
}

void LogicScheduler::Schedule(Callback callback, float delay, std::string_view key) {
    if (!callback) return;
    ILogicFrameSource* const source = FrameSource();
    if (source == nullptr) return;
    // At frame 100, a delay worth 30 frames makes the entry due at 130.
    const std::int32_t due = source->LogicLoopIndex() + TimeHelper::TotalCaculateLogicFrameCount(delay);

    if (key.empty()) {
        // The handle is dropped because an entry without a key can be neither replaced nor
        // cancelled.
        static_cast<void>(mScheduleList.PushBack(ScheduleUnit{due, std::move(callback), {}}));
        return;
    }
    const auto found = mKeyedEntries.find(key);
    if (found == mKeyedEntries.end()) {
        const Handle entry = mScheduleList.PushBack(ScheduleUnit{due, std::move(callback), std::string(key)});
        mKeyedEntries.emplace(std::string(key), entry);
        return;
    }
    const Handle entry = found->second;
    ScheduleUnit& unit = mScheduleList.Unit(entry);
    unit.endFrameIndex = due;
    unit.callback = std::move(callback);
    mScheduleList.MoveToBack(entry);
    // Tells RunDueEntry to keep the entry, which it would otherwise drop after the callback.
    if (entry == tempScheduleUnit) mRunningEntryRescheduled = true;
}

void LogicScheduler::UnSchedule(std::string_view key) {
    if (key.empty()) return;
    const auto found = mKeyedEntries.find(key);
    if (found == mKeyedEntries.end()) return;
    const Handle entry = found->second;
    mKeyedEntries.erase(found);
    mScheduleList.Unlink(entry);
    // The running entry's node is given back by the pass once its callback has returned.
    if (entry != tempScheduleUnit) mScheduleList.Release(entry);
}

void LogicScheduler::OnLoginLoop(std::int32_t /*logicFrameIndex*/) {
    assert(!mPassRunning && "LogicScheduler::OnLoginLoop: a callback must not run a pass of its own scheduler");
    ILogicFrameSource* const source = FrameSource();
    if (source == nullptr) return;
    // Read once, so every entry in the pass is tested against the same frame.
    currLogicLoopIndex = source->LogicLoopIndex();

    mPassRunning = true;
    mScheduleList.BeginWalk();
    for (Handle entry = mScheduleList.NextInWalk(); entry != ScheduleList::kNone; entry = mScheduleList.NextInWalk()) {
        if (currLogicLoopIndex < mScheduleList.Unit(entry).endFrameIndex) continue;
        RunDueEntry(entry);
    }
    mScheduleList.EndWalk();
    mPassRunning = false;
}

void LogicScheduler::RunDueEntry(Handle entry) {
    // The callback leaves the entry before it runs: rescheduling its own key puts a new callback
    // there, which must not destroy the one that is running.
    const Callback callback = std::exchange(mScheduleList.Unit(entry).callback, nullptr);
    tempScheduleUnit = entry;
    mRunningEntryRescheduled = false;
    const bool succeeded = InvokeCallback(callback, entry);
    tempScheduleUnit = ScheduleList::kNone;

    // Checked first, because UnSchedule has already taken the entry out of both the map and the
    // list; only its node is left.
    if (!mScheduleList.IsLinked(entry)) {
        // The callback cancelled its own key.
        mScheduleList.Release(entry);
        return;
    }
    // A callback that throws loses its entry even if it had rescheduled itself.
    if (succeeded && mRunningEntryRescheduled) return;
    DropEntry(entry);
}

bool LogicScheduler::InvokeCallback(const Callback& callback, Handle entry) {
    if (!callback) return true;
    std::string failure;
    try {
        callback();
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "unknown exception";
    }
    // The key is still readable after a self-cancel, since the node has not been released yet.
    engine::Log::Error("LogicScheduler: callback of entry \"" + mScheduleList.Unit(entry).key + "\" failed at frame " +
                       std::to_string(currLogicLoopIndex) + ": " + failure + "; entry dropped");
    return false;
}

void LogicScheduler::DropEntry(Handle entry) {
    const std::string& key = mScheduleList.Unit(entry).key;
    // Must come before Release, because key refers to the string inside the entry.
    if (!key.empty()) mKeyedEntries.erase(key);
    mScheduleList.Unlink(entry);
    mScheduleList.Release(entry);
}

}  // namespace Zentrik
