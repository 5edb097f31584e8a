#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed from other threads to the main loop. Post from any thread; Drain only from the main loop.
class MainThreadQueue {
public:
    using Task = std::function<void()>;

    // The queue the engine loop drains once per frame.
    static MainThreadQueue& Main();

    void Post(Task task);

    // Runs the tasks posted before the call, in order; tasks they post wait for the next Drain, so one
    // frame never loops forever. Returns how many ran.
    size_t Drain();

    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::vector<Task> tasks_;
};

}  // namespace platform
