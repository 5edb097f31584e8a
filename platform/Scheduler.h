/*
 * Declares a frame-driven scheduler whose routines are addressed by number and not by pointer, so
 * a Coroutine value may outlive the routine it names. The frame phases advance the work, while the
 * other calls add, end or query it.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {

// Runs the routines and delayed calls of one engine. Owners are named by handle id so that their death
// can end everything they started.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    Coroutine Start(ObjectTable::Id owner, Routine routine);
    void Stop(ObjectTable::Id owner, Coroutine routine);
    void StopAll(ObjectTable::Id owner);
    bool IsRunning(Coroutine routine) const;
    size_t runningCount() const;

    void Invoke(ObjectTable::Id owner, std::function<void()> call, double delaySeconds);
    void CancelInvoke(ObjectTable::Id owner);
    bool IsInvoking(ObjectTable::Id owner) const;

    // Frame phases.
    void RunInvokes();
    void ResumeRoutines();
    void ResumeEndOfFrame();

    int64_t endOfFrameCount() const { return endOfFrameCount_; }
    ObjectTable::Id OwnerOf(uint64_t routineId) const;

private:
    struct Entry {
        uint64_t id = 0;
        ObjectTable::Id owner;
        Routine::Handle handle;
        // True while its code is on the call stack, when its frame must not be destroyed.
        bool running = false;
        // Asked to stop while running; Resume turns this into ended.
        bool killed = false;
        bool ended = false;
    };
    struct Delayed {
        ObjectTable::Id owner;
        double due = 0;
        // Frame of the Invoke call; the delayed call waits for a later one.
        int64_t frame = 0;
        std::function<void()> call;
        bool done = false;
    };

    Entry* Find(uint64_t id) const;
    void Resume(Entry& entry);
    void End(Entry& entry);
    void Kill(Entry& entry);
    bool Ready(Entry& entry);
    void Compact();

    // Held by pointer so that references to an Entry survive growth of the vector.
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Delayed> delayed_;
    uint64_t lastId_ = 0;
    int64_t endOfFrameCount_ = 0;
    // Nesting level of resumes and phases; entries are removed only at 0.
    int depth_ = 0;
};

}  // namespace platform
