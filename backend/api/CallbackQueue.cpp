/*
 * Collects tasks under a mutex and runs them, oldest first, on the thread that drains.
 */
#include "backend/api/CallbackQueue.h"

namespace backend::api {

void CallbackQueue::Post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::size_t CallbackQueue::Drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Tasks run unlocked, so one may post another, which waits for the next drain.
        batch.swap(tasks_);
    }
    for (auto& task : batch) task();
    return batch.size();
}

std::size_t CallbackQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

}  // namespace backend::api
