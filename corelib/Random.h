#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <variant>

#include "corelib/KXRandom.h"
#include "corelib/SubtractiveRandom.h"

namespace StudioBrisvane::Nexo {

// A replayable random source: it remembers its seed and how many values it drew, so a copy
// (seeded again and fast-forwarded, which is what copying the generator state amounts to)
// continues exactly where its source stands.
class Random {
public:
    // useSysRand picks the plain generator; both kinds give the same sequence for a seed and
    // differ only in how they report a negative bound.
    Random(int32_t randomSeed, int32_t iterations, bool useSysRand);

    int32_t Seed() const { return seed_; }
    int32_t Iterations() const { return iterations_; }

    int32_t Next(int32_t max);

    // Fisher-Yates from the end, repeated `cycles` times.
    template <typename List>
    void Shuffle(List& list, int cycles) {
        auto count = static_cast<int32_t>(std::size(list));
        if (count < 2) return;
        for (int c = 0; c < cycles; ++c) {
            for (int32_t n = count - 1; n >= 1; --n) {
                int32_t k = Next(n + 1);
                std::swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(k)]);
            }
        }
    }

    // Shuffles only the `count` elements from `startIndex` on; throws std::out_of_range when that
    // range leaves the list (checked before anything is drawn).
    template <typename List>
    void SubShuffle(List& list, int32_t startIndex, int32_t count, int cycles) {
        if (cycles <= 0 || count < 2) return;
        if (startIndex < 0 || static_cast<int64_t>(startIndex) + count > static_cast<int64_t>(std::size(list))) {
            throw std::out_of_range("SubShuffle range outside the list");
        }
        for (int c = 0; c < cycles; ++c) {
            for (int32_t n = count; n >= 2; --n) {
                int32_t k = Next(n);
                std::swap(list[static_cast<size_t>(startIndex + n - 1)], list[static_cast<size_t>(startIndex + k)]);
            }
        }
    }

private:
    std::variant<SubtractiveRandom, KXRandom> rand_;
    int32_t iterations_;
    int32_t seed_;
};

}  // namespace StudioBrisvane::Nexo
