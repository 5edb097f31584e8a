/*
 * Turns each co_await inside a routine into a RoutineWait record in its promise and suspends it
 * there. Nothing here resumes a routine; the record states what must happen first. When there is
 * nothing to wait for, an overload returns a ready Awaiter and the routine runs straight on.
 */
#include "platform/Routine.h"

#include <exception>

#include "platform/AsyncOperation.h"
#include "platform/Debug.h"
#include "platform/Engine.h"

namespace platform {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrows the active exception to recover its type. It is logged and goes no further, so
        // the routine simply ends.
        throw;
    } catch (const std::exception& error) {
        Debug::LogException(error);
    } catch (...) {
        Debug::LogError("a routine ended with an unknown exception");
    }
}

Routine::Awaiter Routine::promise_type::Wait(RoutineWait w) {
    Engine& engine = Engine::Current();
    // Records when the wait began, so that it can be measured against later frames and
    // end-of-frame phases.
    w.frame = engine.time().frameCount;
    w.endOfFrameCount = engine.scheduler().endOfFrameCount();
    wait = std::move(w);
    return Awaiter{false};
}

Routine::Awaiter Routine::promise_type::await_transform(NextFrame) {
    return Wait(RoutineWait{.kind = RoutineWait::Kind::NextFrame});
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return Wait(RoutineWait{.kind = RoutineWait::Kind::EndOfFrame});
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    // Stores an absolute deadline: a wait of 1.5 seconds begun at 12.0 ends at 13.5.
    return Wait(RoutineWait{.kind = RoutineWait::Kind::ScaledTime,
                            .until = Engine::Current().time().time + w.seconds});
}

Routine::Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    return Wait(RoutineWait{.kind = RoutineWait::Kind::RealTime,
                            .until = Engine::Current().time().unscaledTime + w.seconds});
}

Routine::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    return Wait(RoutineWait{.kind = RoutineWait::Kind::Predicate, .predicate = std::move(w.predicate)});
}

Routine::Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    auto keepWaiting = std::move(w.predicate);
    // Stored inverted, because the record's predicate means "may go on".
    return Wait(RoutineWait{.kind = RoutineWait::Kind::Predicate,
                            .predicate = [keepWaiting] { return !keepWaiting(); }});
}

Routine::Awaiter Routine::promise_type::await_transform(Coroutine other) {
    Scheduler& scheduler = Engine::Current().scheduler();
    if (!scheduler.IsRunning(other)) return Awaiter{true};
    return Wait(RoutineWait{.kind = RoutineWait::Kind::Routine, .routine = other.id});
}

Routine::Awaiter Routine::promise_type::await_transform(Routine&& nested) {
    Scheduler& scheduler = Engine::Current().scheduler();
    // Start runs the nested routine up to its first wait, so it may already have ended; the
    // overload for Coroutine then continues without suspending.
    Coroutine started = scheduler.Start(scheduler.OwnerOf(id), std::move(nested));
    return await_transform(started);
}

Routine::Awaiter Routine::promise_type::await_transform(std::shared_ptr<AsyncOperation> operation) {
    // A null operation counts as finished.
    if (!operation || operation->isDone()) return Awaiter{true};
    return Wait(RoutineWait{.kind = RoutineWait::Kind::Operation, .operation = std::move(operation)});
}

}  // namespace platform
