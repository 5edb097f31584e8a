#include "app/ExpHelpers.h"

#include <cmath>

namespace ExpHelpers {

int32_t CalculateLevelBaseIndex(int32_t level) {
    const float l = static_cast<float>(level);
    const float product = l * l - l;
    const float scaled = product * 25.0f;
    const float half = scaled * 0.5f;
    return static_cast<int32_t>(std::floor(half));
}

int32_t CalculateMissingExp(int32_t level, int32_t experience) {
    return experience - CalculateLevelBaseIndex(level);
}

int32_t CalculateCurrentLevelSize(int32_t level) {
    return CalculateLevelBaseIndex(level + 1) - CalculateLevelBaseIndex(level);
}

}  // namespace ExpHelpers
