/*
 * Draws from one generator held by the current engine, so each draw moves the sequence on for
 * later callers.
 */
#include "platform/Random.h"

#include "platform/Engine.h"

namespace platform {

void Random::InitState(uint32_t seed) {
    Engine::Current().random().generator.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) picks 0, 1 or 2.
    std::uniform_int_distribution<int64_t> pick(minInclusive, int64_t{maxExclusive} - 1);
    return static_cast<int>(pick(Engine::Current().random().generator));
}

float Random::value() {
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    const float drawn = pick(Engine::Current().random().generator);
    // Rounding in some standard libraries can yield exactly 1.0, which would break the half-open
    // range.
    return drawn < 1.0f ? drawn : 0.0f;
}

}  // namespace platform
