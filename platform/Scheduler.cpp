/*
 * Drives coroutines and delayed calls in separate frame phases, each of which walks its list and
 * runs what is due. A routine runs at once up to its first suspension when started, then waits
 * until its recorded condition holds. Resumed code may start or stop routines, so lists are walked
 * by index, entries are only marked as ended, and depth_ delays their removal until the outermost
 * pass is over.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/AsyncOperation.h"
#include "platform/Debug.h"
#include "platform/Engine.h"

namespace platform {

namespace {

// Delays arrive as floats and frame times add up in doubles; a wait of exactly n frames must still end on
// frame n. Far below any frame time.
constexpr double kTimeSlack = 1e-5;

}  // namespace

// Destroys the frames of routines that are still suspended, which frees their locals without
// running the rest of their bodies.
Scheduler::~Scheduler() {
    for (auto& entry : entries_) {
        if (entry->handle) entry->handle.destroy();
    }
}

Scheduler::Entry* Scheduler::Find(uint64_t id) const {
    for (const auto& entry : entries_) {
        if (entry->id == id) return entry.get();
    }
    return nullptr;
}

Coroutine Scheduler::Start(ObjectTable::Id owner, Routine routine) {
    if (!routine) return {};
    auto entry = std::make_unique<Entry>();
    entry->id = ++lastId_;
    entry->owner = owner;
    entry->handle = routine.Release();
    entry->handle.promise().id = entry->id;
    // The id is copied because the entry may be freed before Start returns; the caller can thus
    // receive the id of a routine that has already finished.
    const uint64_t id = entry->id;
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);  // may end it and compact it away
    return Coroutine{id};
}

// The entry reference stays good through nested calls: entries are held by pointer, and Compact
// removes nothing while depth_ is above 0.
void Scheduler::Resume(Entry& entry) {
    ++depth_;
    entry.running = true;
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.killed || entry.handle.done()) {
        // Waiters on a killed routine aren't resumed here; they go on at the next ResumeRoutines
        // pass, where IsRunning reports false for it.
        const bool finished = !entry.killed;
        End(entry);
        // Whoever waited on a routine that finished goes on in the same frame.
        if (finished) {
            for (size_t i = 0; i < entries_.size(); ++i) {
                Entry& waiter = *entries_[i];
                if (!waiter.ended && !waiter.running && waiter.handle &&
                    waiter.handle.promise().wait.kind == RoutineWait::Kind::Routine &&
                    waiter.handle.promise().wait.routine == entry.id) {
                    Resume(waiter);
                }
            }
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::End(Entry& entry) {
    entry.ended = true;
    if (entry.handle) {
        // The handle is taken out before the frame is destroyed, because destructors of its locals
        // may call back into the scheduler and must find the entry already ended.
        auto handle = std::exchange(entry.handle, {});
        handle.destroy();
    }
}

void Scheduler::Kill(Entry& entry) {
    if (entry.ended) return;
    // A coroutine frame may be destroyed only while suspended, so a routine that stops itself is
    // just marked.
    if (entry.running) {
        entry.killed = true;  // ended by Resume once it suspends
        return;
    }
    End(entry);
}

// A routine is stopped only on behalf of the owner that started it; another owner's id has no
// effect.
void Scheduler::Stop(ObjectTable::Id owner, Coroutine routine) {
    Entry* entry = Find(routine.id);
    if (entry && entry->owner == owner) Kill(*entry);
    if (depth_ == 0) Compact();
}

void Scheduler::StopAll(ObjectTable::Id owner) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i]->owner == owner) Kill(*entries_[i]);
    }
    if (depth_ == 0) Compact();
}

// True for a suspended routine as well. An id that was never issued or is already compacted gives
// false, which lets a routine waiting on it go on.
bool Scheduler::IsRunning(Coroutine routine) const {
    const Entry* entry = Find(routine.id);
    return entry && !entry->ended && !entry->killed;
}

size_t Scheduler::runningCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [](const auto& e) { return !e->ended && !e->killed; }));
}

ObjectTable::Id Scheduler::OwnerOf(uint64_t routineId) const {
    const Entry* entry = Find(routineId);
    return entry ? entry->owner : ObjectTable::Id{};
}

bool Scheduler::Ready(Entry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    const TimeState& time = Engine::Current().time();
    // Time and predicate waits need a later frame even when their condition already holds; routine
    // and operation waits below skip this test and may end in the same frame.
    const bool laterFrame = wait.frame < time.frameCount;
    switch (wait.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::NextFrame:
            return laterFrame;
        case RoutineWait::Kind::ScaledTime:
            return laterFrame && time.time + kTimeSlack >= wait.until;
        case RoutineWait::Kind::RealTime:
            return laterFrame && time.unscaledTime + kTimeSlack >= wait.until;
        case RoutineWait::Kind::EndOfFrame:
            // Left to ResumeEndOfFrame, which handles this kind in its own phase.
            return false;
        case RoutineWait::Kind::Predicate:
            if (!laterFrame) return false;
            try {
                return wait.predicate();
            } catch (const std::exception& error) {
                Debug::LogException(error);
                // A predicate that throws would throw again each frame, so its routine is ended.
                Kill(entry);
                return false;
            }
        case RoutineWait::Kind::Routine:
            return !IsRunning(Coroutine{wait.routine});
        case RoutineWait::Kind::Operation:
            return wait.operation->isDone();
    }
    return false;
}

void Scheduler::ResumeRoutines() {
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.ended || entry.running || entry.killed) continue;
        // The second check matters because a predicate may stop its own routine and still return
        // true.
        if (Ready(entry) && !entry.ended) Resume(entry);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::ResumeEndOfFrame() {
    // The counter rises before any routine runs, so one that waits again in this phase isn't
    // resumed twice. If before is 4, a new wait recorded with count 5 fails the test and is left
    // for the next phase.
    const int64_t before = endOfFrameCount_++;
    ++depth_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = *entries_[i];
        if (entry.ended || entry.running || entry.killed) continue;
        const RoutineWait& wait = entry.handle.promise().wait;
        if (wait.kind == RoutineWait::Kind::EndOfFrame && wait.endOfFrameCount <= before) Resume(entry);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void Scheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->ended; });
    std::erase_if(delayed_, [](const Delayed& d) { return d.done; });
}

// Delays use scaled time, and negative ones count as 0. The frame is stored so that a call made
// with no delay in frame 10 runs in frame 11 at the earliest.
void Scheduler::Invoke(ObjectTable::Id owner, std::function<void()> call, double delaySeconds) {
    const TimeState& time = Engine::Current().time();
    delayed_.push_back(
        Delayed{owner, time.time + std::max(0.0, delaySeconds), time.frameCount, std::move(call)});
}

// Only marks the calls, since this may be reached from inside RunInvokes while it walks the list.
void Scheduler::CancelInvoke(ObjectTable::Id owner) {
    for (auto& d : delayed_) {
        if (d.owner == owner) d.done = true;
    }
    if (depth_ == 0) Compact();
}

bool Scheduler::IsInvoking(ObjectTable::Id owner) const {
    return std::any_of(delayed_.begin(), delayed_.end(),
                       [&](const Delayed& d) { return !d.done && d.owner == owner; });
}

void Scheduler::RunInvokes() {
    const TimeState& time = Engine::Current().time();
    ++depth_;
    for (size_t i = 0; i < delayed_.size(); ++i) {
        if (delayed_[i].done || delayed_[i].frame >= time.frameCount ||
            time.time + kTimeSlack < delayed_[i].due) {
            continue;
        }
        // Marked before the call runs, so nested code can't run it again and IsInvoking no longer
        // counts it. A call whose owner is gone is dropped.
        delayed_[i].done = true;
        if (!ObjectTable::Lookup(delayed_[i].owner)) continue;
        auto call = std::move(delayed_[i].call);  // the list may grow while it runs
        try {
            call();
        } catch (const std::exception& error) {
            Debug::LogException(error);
        }
    }
    --depth_;
    if (depth_ == 0) Compact();
}

}  // namespace platform
