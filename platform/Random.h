#pragma once

#include <cstdint>
#include <random>

namespace platform {

// The engine's general random source, for choices that need no replay (sound variants, shuffles, fresh
// ids); the match draws from its own seeded generator. Seeded from the system unless a test fixes it.
class Random {
public:
    static void InitState(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // minInclusive when the range is empty
    static float value();                                  // in [0, 1)
};

// Per-engine state behind Random.
struct RandomState {
    std::mt19937 generator{std::random_device{}()};
};

}  // namespace platform
