#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

// `maxEvents` events of one key within `windowMillis` lock the key out for `lockMillis`.
struct ThrottleRule {
    int maxEvents = 0;
    std::int64_t windowMillis = 0;
    std::int64_t lockMillis = 0;
};

// Counts events (failed logins, recovery mails) per key: an account id or a client address. Kept in
// memory and shared by every service instance of a process; time comes from the caller's clock.
class Throttle {
public:
    explicit Throttle(ThrottleRule rule) : rule_(rule) {}

    // Whole seconds, rounded up, until `key` may act again; 0 when it may now.
    int RetryAfterSeconds(std::string_view key, std::int64_t now);
    void Note(std::string_view key, std::int64_t now);
    void Forget(std::string_view key);

private:
    struct Counter {
        std::int64_t windowStart = 0;
        int events = 0;
        std::int64_t lockedUntil = 0;
    };
    void Prune(std::int64_t now);

    ThrottleRule rule_;
    std::mutex mutex_;
    std::unordered_map<std::string, Counter> counters_;
};

// The counters one process keeps, shared by all its service instances.
struct Throttles {
    Throttle failedLoginsByAccount;
    Throttle failedLoginsByAddress;
    Throttle recoveryMailsByAccount;
    Throttle recoveryRequestsByAddress;
    Throttle eventsByPlayer;
};

}  // namespace server
