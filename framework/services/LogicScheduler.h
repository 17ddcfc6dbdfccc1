#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/services/ILogicFrameSource.h"
#include "framework/services/ScheduleList.h"

namespace Zentrik {

// Runs the delayed and repeating work of the main scene, counted in logic frames at
// TimeHelper::GameIndex per second. The game controller runs one pass per frame; repeating work
// is a callback that schedules itself again under its key. Main thread only.
class LogicScheduler {
public:
    using Callback = std::function<void()>;
    using InstanceLocator = std::function<ILogicFrameSource*()>;

    // `mapInstance` is the frame source the scheduler reads; it may be null when the locator
    // will provide it.
    explicit LogicScheduler(ILogicFrameSource* mapInstance);
    LogicScheduler(const LogicScheduler&) = delete;
    LogicScheduler& operator=(const LogicScheduler&) = delete;

    // Where every scheduler takes the game controller's single instance from when its own frame
    // source is gone. Pass an empty function to forget it.
    static void SetInstanceLocator(InstanceLocator locator);
    // A frame source that is about to die sets null here; the next use asks the locator.
    void SetFrameSource(ILogicFrameSource* mapInstance) { this->mapInstance = mapInstance; }

    // Runs `callback` once, in the first pass at or after now + `delay` seconds. Under a non-empty
    // key it replaces the due frame and callback of the entry with that key, which moves to the end
    // of the run order, even while that entry's own callback is running. A null callback is refused.
    void Schedule(Callback callback, float delay, std::string_view key = {});
    // Cancels the entry with that key (exact comparison); "" and unknown keys do nothing.
    void UnSchedule(std::string_view key);
    // One pass: runs every due entry in run order, entries added by the callbacks included. The
    // frame index comes from the frame source; the argument is not used. A callback that throws
    // is logged with its key and dropped, and the pass goes on.
    void OnLoginLoop(std::int32_t logicFrameIndex = 0);

    [[nodiscard]] bool IsScheduled(std::string_view key) const {
        return mKeyedEntries.find(key) != mKeyedEntries.end();
    }
    [[nodiscard]] std::size_t PendingCount() const { return mScheduleList.Size(); }
    // The frame index of the pass last run.
    [[nodiscard]] std::int32_t CurrLogicLoopIndex() const { return currLogicLoopIndex; }

private:
    struct KeyHash {
        using is_transparent = void;
        [[nodiscard]] std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Handle = ScheduleList::Handle;

    [[nodiscard]] static InstanceLocator& Locator();
    [[nodiscard]] ILogicFrameSource* FrameSource();
    void RunDueEntry(Handle entry);
    [[nodiscard]] bool InvokeCallback(const Callback& callback, Handle entry);
    void DropEntry(Handle entry);

    ILogicFrameSource* mapInstance;
    std::int32_t currLogicLoopIndex = 0;
    ScheduleList mScheduleList;
    std::unordered_map<std::string, Handle, KeyHash, std::equal_to<>> mKeyedEntries;
    bool mPassRunning = false;
    // The entry whose callback is running, and whether that callback scheduled its key again.
    Handle tempScheduleUnit = ScheduleList::kNone;
    bool mRunningEntryRescheduled = false;
};

}  // namespace Zentrik
