#pragma once

#include "corelib/SubtractiveRandom.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace ZEV::Rules {

using StudioBrisvane::Nexo::SubtractiveRandom;

// The match's generator. It counts its draws so that a copy, seeded again and fast-forwarded,
// continues the same sequence as the source.
class MatchRandom {
public:
    MatchRandom(int32_t randomSeed, int32_t iterations);
    MatchRandom(const MatchRandom& source);
    MatchRandom& operator=(const MatchRandom& source);

    int32_t Next(int32_t max);

    int32_t Seed() const { return seed_; }
    int32_t Iterations() const { return iterations_; }

    template <typename T>
    void Shuffle(std::vector<T>& list, int cycles) {
        for (int c = 0; c < cycles; ++c) {
            auto n = static_cast<int32_t>(list.size());
            while (n > 1) {
                int32_t k = Next(n);
                --n;
                std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
            }
        }
    }

private:
    SubtractiveRandom rand_;
    int32_t iterations_;
    int32_t seed_;
};

}  // namespace ZEV::Rules
