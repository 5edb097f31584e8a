/*
 * Pins the generator behind the dice to fixed sequences, so that a seed keeps giving the same
 * rolls. It also checks extreme seeds, copies taken in mid-sequence, skipped draws and the bounds
 * Next accepts.
 */
#include "rules/MatchRandom.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using ZEV::Rules::MatchRandom;
using ZEV::Rules::SubtractiveRandom;

namespace {
std::vector<int> Dice(int32_t seed, int count) {
    MatchRandom r(seed, 0);
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(r.Next(6));
    return out;
}
}  // namespace

TEST(MatchRandom, KnownSequences) {
    EXPECT_EQ(Dice(0, 12), (std::vector<int>{4, 4, 4, 3, 1, 3, 5, 2, 5, 1, 1, 2}));
    EXPECT_EQ(Dice(12345, 12), (std::vector<int>{0, 0, 4, 3, 4, 4, 0, 4, 1, 3, 1, 2}));

    // The raw numbers agree with the dice above: 1559595546 / 2147483647 is about 0.726, and times
    // 6 that is 4.36, hence the first 4 of seed 0.
    SubtractiveRandom raw(0);
    EXPECT_EQ(raw.Next(), 1559595546);
    EXPECT_EQ(raw.Next(), 1755192844);
    EXPECT_EQ(raw.Next(), 1649316166);
}

TEST(MatchRandom, SeedingWrapsAs32Bit) {
    // Seeds near the extremes must not trip the sanitizer and must give equal sequences for s and -s.
    for (int32_t s : {1, 12345, 161803398, 161803399, 2000000000, 2147483647}) {
        EXPECT_EQ(Dice(s, 20), Dice(-s, 20)) << s;
    }
    // INT32_MIN has no positive counterpart in 32 bits, so it is expected to share the sequence of
    // the largest seed.
    EXPECT_EQ(Dice(INT32_MIN, 20), Dice(2147483647, 20));
}

TEST(MatchRandom, CopyContinuesSequence) {
    for (int k : {0, 1, 7, 55, 200}) {
        MatchRandom source(12345, 0);
        for (int i = 0; i < k; ++i) source.Next(6);
        MatchRandom copy(source);
        MatchRandom copyOfCopy(copy);
        int expected = source.Next(6);
        EXPECT_EQ(copy.Next(6), expected);
        EXPECT_EQ(copyOfCopy.Next(6), expected);
        // Still k + 1 after both copies have drawn, so no generator advances another.
        EXPECT_EQ(source.Iterations(), k + 1);
        EXPECT_EQ(copy.Iterations(), k + 1);
        EXPECT_EQ(copy.Seed(), 12345);
    }
    MatchRandom a(0, 0), b(99, 3);
    a.Next(6);
    // Assignment replaces the seed and the position, including the three draws b had skipped.
    b = a;
    EXPECT_EQ(b.Next(6), a.Next(6));
}

TEST(MatchRandom, ConstructorSkipsIterations) {
    MatchRandom skipped(0, 3);
    EXPECT_EQ(skipped.Iterations(), 3);
    EXPECT_EQ(skipped.Next(6), 3);  // the fourth draw of seed 0
}

TEST(MatchRandom, NegativeBoundIsRefused) {
    MatchRandom r(0, 0);
    EXPECT_THROW(r.Next(-1), std::invalid_argument);
    EXPECT_EQ(r.Next(0), 0);
}
