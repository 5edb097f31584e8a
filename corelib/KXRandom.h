#pragma once

#include <cstdint>
#include <span>

#include "corelib/SubtractiveRandom.h"

namespace StudioBrisvane::Nexo {

// The subtractive generator with the full generator interface (doubles, ranges, bytes).
// Every operation consumes one internal sample, except the large-range Next, which takes two.
// There is no clock-seeded constructor: the caller passes the seed.
class KXRandom {
public:
    explicit KXRandom(int32_t seed) : rand_(seed) {}

    double Sample() { return static_cast<double>(InternalSample()) * 4.656612875245797e-10; }
    int32_t Next() { return InternalSample(); }
    int32_t Next(int32_t minValue, int32_t maxValue);  // throws std::out_of_range when maxValue < minValue
    int32_t Next(int32_t maxValue);                    // throws std::out_of_range when maxValue < 0
    double NextDouble() { return Sample(); }
    void NextBytes(std::span<uint8_t> buffer);

private:
    int32_t InternalSample() { return rand_.Next(); }
    double GetSampleForLargeRange();

    SubtractiveRandom rand_;
};

}  // namespace StudioBrisvane::Nexo
