#pragma once

#include <cstdint>

namespace server {

// Milliseconds since 1970-01-01 UTC. Service logic reads time only through this, so tests can move it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::int64_t NowMillis() const = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t NowMillis() const override;
};

class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMillis) : now_(startMillis) {}
    std::int64_t NowMillis() const override { return now_; }
    void Set(std::int64_t millis) { now_ = millis; }
    void Advance(std::int64_t millis) { now_ += millis; }

private:
    std::int64_t now_;
};

}  // namespace server
