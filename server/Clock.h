#pragma once

#include <cstdint>
#include <memory>
#include <utility>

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

// Another clock moved by a fixed amount; lets a test serve "tomorrow" from a restarted server.
class OffsetClock final : public Clock {
public:
    OffsetClock(std::shared_ptr<const Clock> base, std::int64_t offsetMillis)
        : base_(std::move(base)), offset_(offsetMillis) {}
    std::int64_t NowMillis() const override { return base_->NowMillis() + offset_; }

private:
    std::shared_ptr<const Clock> base_;
    std::int64_t offset_;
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
