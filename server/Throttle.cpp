#include "server/Throttle.h"

namespace server {
namespace {

// Counters are small; beyond this many keys the ones no longer counting or locking are dropped.
constexpr std::size_t kPruneAbove = 10000;

}  // namespace

int Throttle::RetryAfterSeconds(std::string_view key, std::int64_t now) {
    std::lock_guard lock(mutex_);
    auto it = counters_.find(std::string(key));
    if (it == counters_.end() || it->second.lockedUntil <= now) return 0;
    return static_cast<int>((it->second.lockedUntil - now + 999) / 1000);
}

void Throttle::Note(std::string_view key, std::int64_t now) {
    if (rule_.maxEvents <= 0) return;
    std::lock_guard lock(mutex_);
    if (counters_.size() > kPruneAbove) Prune(now);
    Counter& c = counters_[std::string(key)];
    if (now - c.windowStart >= rule_.windowMillis) {
        c.windowStart = now;
        c.events = 0;
    }
    if (++c.events >= rule_.maxEvents) {
        c.lockedUntil = now + rule_.lockMillis;
        c.windowStart = now;
        c.events = 0;
    }
}

void Throttle::Forget(std::string_view key) {
    std::lock_guard lock(mutex_);
    counters_.erase(std::string(key));
}

void Throttle::Prune(std::int64_t now) {
    for (auto it = counters_.begin(); it != counters_.end();) {
        bool counting = it->second.events > 0 && now - it->second.windowStart < rule_.windowMillis;
        if (!counting && it->second.lockedUntil <= now)
            it = counters_.erase(it);
        else
            ++it;
    }
    // Still too many keys counting at once: their counts are forgotten, the lock-outs kept.
    if (counters_.size() > kPruneAbove)
        for (auto it = counters_.begin(); it != counters_.end();)
            it = it->second.lockedUntil <= now ? counters_.erase(it) : std::next(it);
}

}  // namespace server
