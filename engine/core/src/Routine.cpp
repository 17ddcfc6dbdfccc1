/*
 * Records in a suspended routine's promise what it waits for: a time to resume at, or a condition
 * to test.
 */
#include "engine/Routine.h"

#include "engine/AsyncOperation.h"
#include "engine/Time.h"

namespace engine {

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& promise = h.promise();
    promise.wait = RoutineWait::Seconds;
    promise.unscaledTime = unscaledTime;
    // The end time is fixed at suspension: 2 seconds awaited at 10.5 on the chosen clock gives
    // 12.5.
    promise.resumeAt = (unscaledTime ? Time::unscaledTime() : Time::time()) + static_cast<double>(seconds);
}

WaitFor::WaitFor(const AsyncOperation& operation) {
    AsyncOperation watched = operation;  // copies share the operation's state
    isDone = [watched] { return watched.isDone(); };
}

bool WaitFor::await_ready() const { return isDone(); }

void WaitFor::await_suspend(Routine::Handle h) const {
    h.promise().wait = RoutineWait::Condition;
    h.promise().condition = isDone;
}

}  // namespace engine
