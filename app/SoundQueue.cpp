/*
 * Deals names round by round: a round copies the pool, optionally shuffles it and is consumed from
 * the back, and the next one starts on the first GetNext after it runs out.
 */
#include "app/SoundQueue.h"

#include <algorithm>
#include <utility>

#include "platform/Random.h"

SoundQueue::Gap::Gap(int32_t length) : gap_(static_cast<size_t>(std::max(length, 0))) {}

void SoundQueue::Gap::Push(const std::string& name) {
    if (gap_.empty()) return;
    // Moves the oldest slot to the end, where the new name overwrites it, so the length never
    // changes.
    std::rotate(gap_.begin(), gap_.begin() + 1, gap_.end());
    gap_.back() = name;
}

bool SoundQueue::Gap::Contains(const std::string& name) const {
    return std::any_of(gap_.begin(), gap_.end(), [&](const auto& slot) { return slot && *slot == name; });
}

SoundQueue::SoundQueue(std::vector<std::string> pool, bool randomize, int32_t randomGap)
    : soundPool_(std::move(pool)), randomReproduction_(randomize) {
    // Signed 64-bit arithmetic keeps an empty pool at -1 instead of wrapping round. A pool of 5
    // accepts gaps 1 to 3.
    if (randomGap > 0 && static_cast<int64_t>(randomGap) < static_cast<int64_t>(soundPool_.size()) - 1)
        gap_.emplace(randomGap);
    Refill();
}

void SoundQueue::Refill() {
    if (!queue_.empty()) return;
    queue_ = soundPool_;
    if (!randomReproduction_) return;
    // Swaps each position with one at or below it; Range must exclude its upper bound, or k could
    // equal n.
    for (size_t n = queue_.size(); n > 1; --n) {
        const auto k = static_cast<size_t>(platform::Random::Range(0, static_cast<int>(n)));
        std::swap(queue_[n - 1], queue_[k]);
    }
    // Names dealt last round go to the front, so they come out late in this one.
    if (gap_)
        std::stable_partition(queue_.begin(), queue_.end(),
                              [this](const std::string& name) { return gap_->Contains(name); });
}

std::string SoundQueue::GetNext() {
    Refill();
    if (queue_.empty()) return {};
    std::string next = std::move(queue_.back());
    queue_.pop_back();
    if (gap_) gap_->Push(next);
    return next;
}
