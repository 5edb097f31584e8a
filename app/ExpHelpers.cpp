/*
 * Converts experience totals to levels and back, the level being the inverse of the triangular
 * curve that CalculateLevelBaseIndex computes.
 */
#include "app/ExpHelpers.h"

#include <algorithm>
#include <cmath>

namespace ExpHelpers {

namespace {

// floor((sqrt(8e / 25 + 1) + 1) / 2) in single precision; 8e is taken in 64 bits so that large totals do
// not wrap.
int32_t UncappedLevel(int32_t experience) {
    // 25 points give 9, root 3, level 2; 24 points give 8, root 2.83, level 1.
    const int64_t v = static_cast<int64_t>(experience) * 8 / 25 + 1;
    // Avoids the square root of a negative number.
    if (v < 0) return 0;
    const float root = std::sqrt(static_cast<float>(v));
    return static_cast<int32_t>(std::floor((root + 1.0f) * 0.5f));
}

}  // namespace

int32_t CalculateLevel(int32_t experience) {
    return std::min(UncappedLevel(experience), kMaxLevel);
}

int32_t CalculateDeckLevel(int32_t experience) {
    return std::min(UncappedLevel(experience), kMaxDeckLevel);
}

int32_t CalculateLevelBaseIndex(int32_t level) {
    const float l = static_cast<float>(level);
    const float product = l * l - l;
    const float scaled = product * 25.0f;
    const float half = scaled * 0.5f;
    return static_cast<int32_t>(std::floor(half));
}

// Level 2 starts at 25, so 60 points leave 35.
int32_t CalculateMissingExp(int32_t level, int32_t experience) {
    return experience - CalculateLevelBaseIndex(level);
}

// Level 2 runs from 25 to 75, a span of 50.
int32_t CalculateCurrentLevelSize(int32_t level) {
    return CalculateLevelBaseIndex(level + 1) - CalculateLevelBaseIndex(level);
}

}  // namespace ExpHelpers
