/*
 * Keeps one queue of steps per key, whose front is the step now running; its `done` removes it and
 * starts the next. No lock guards the queues, so calls must not overlap across threads.
 */
#include "backend/PlayerDataSequence.h"

#include <deque>
#include <map>
#include <memory>

namespace PlayerDataSequence {
namespace {

using Step = std::function<void(Done)>;

std::map<std::string, std::deque<Step>>& Queues() {
    static std::map<std::string, std::deque<Step>> queues;
    return queues;
}

void StartFront(const std::string& key) {
    auto& queue = Queues()[key];
    if (queue.empty()) return;
    // A repeated `done` would otherwise remove a step that has not finished.
    auto called = std::make_shared<bool>(false);
    // Copied because `done` may run inside the step and remove the queued original while it
    // executes.
    Step step = queue.front();
    step([key, called] {
        if (*called) return;
        *called = true;
        auto& waiting = Queues()[key];
        waiting.pop_front();
        StartFront(key);
    });
}

}  // namespace

void Run(const std::string& key, std::function<void(Done)> step) {
    auto& queue = Queues()[key];
    queue.push_back(std::move(step));
    if (queue.size() == 1) StartFront(key);
}

size_t Pending(const std::string& key) {
    auto found = Queues().find(key);
    return found == Queues().end() ? 0 : found->second.size();
}

}  // namespace PlayerDataSequence
