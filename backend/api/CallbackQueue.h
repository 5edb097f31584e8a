#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace backend::api {

// Answers of backend calls wait here until the caller's loop drains them, so no answer ever runs
// inside the call that asked for it. Posting is safe from any thread; draining belongs to the loop.
class CallbackQueue {
public:
    void Post(std::function<void()> task);
    // Runs the tasks queued before this drain began; tasks they post wait for the next drain.
    std::size_t Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> tasks_;
};

}  // namespace backend::api
