/*
 * Pins down number sequences that must stay reproducible from a seed, and how many samples each
 * operation takes from the stream. KXRandom is the raw generator; Random adds the seed and a draw
 * counter, so its position can be rebuilt by skipping the counted draws. Many checks run two
 * generators from one seed in step: if an operation takes one sample too many or too few, the
 * values after it differ.
 */
#include "corelib/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "corelib/KXRandom.h"

using StudioBrisvane::Nexo::KXRandom;
using StudioBrisvane::Nexo::Random;

namespace {
// The generator is taken by value, so the caller's position in the stream does not move.
std::vector<int> Dice(KXRandom generator, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(generator.Next(6));
    return out;
}

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}
}  // namespace

TEST(KXRandom, ReproducesTheMatchSequences) {
    KXRandom raw(0);
    // These literals fix the algorithm itself; a changed sequence would make a replay from the
    // same seed come out differently.
    EXPECT_EQ(raw.Next(), 1559595546);
    EXPECT_EQ(raw.Next(), 1755192844);
    EXPECT_EQ(raw.Next(), 1649316166);
    EXPECT_EQ(Dice(KXRandom(0), 12), (std::vector<int>{4, 4, 4, 3, 1, 3, 5, 2, 5, 1, 1, 2}));
    EXPECT_EQ(Dice(KXRandom(12345), 12), (std::vector<int>{0, 0, 4, 3, 4, 4, 0, 4, 1, 3, 1, 2}));
    // INT32_MIN has no positive counterpart in 32 bits, and it has to seed the same sequence as
    // INT32_MAX.
    EXPECT_EQ(Dice(KXRandom(INT32_MIN), 20), Dice(KXRandom(INT32_MAX), 20));
    // Seeds that differ only in sign give equal sequences.
    EXPECT_EQ(Dice(KXRandom(-2000000000), 20), Dice(KXRandom(2000000000), 20));
}

TEST(KXRandom, DerivedValuesComeFromOneSampleEach) {
    const std::array<int32_t, 3> samples{1559595546, 1755192844, 1649316166};
    KXRandom generator(0);
    EXPECT_DOUBLE_EQ(generator.NextDouble(), samples[0] * 4.656612875245797e-10);
    EXPECT_DOUBLE_EQ(generator.Sample(), samples[1] * 4.656612875245797e-10);
    std::array<uint8_t, 1> byte{};
    generator.NextBytes(byte);
    // One byte takes one whole sample and keeps its low eight bits, here 1649316166 & 0xFF = 70.
    EXPECT_EQ(byte[0], samples[2] & 0xFF);

    KXRandom ranged(0);
    // The sample scales to about 0.726; times the width 10 this is 7.26, cut to 7, so the result
    // is 17.
    EXPECT_EQ(ranged.Next(10, 20), 10 + static_cast<int>(samples[0] * 4.656612875245797e-10 * 10));
}

TEST(KXRandom, EveryOperationConsumesOneSampleExceptTheLargeRange) {
    struct Case {
        std::string name;
        std::function<void(KXRandom&)> draw;
        int samples;
    };
    // Empty ranges such as Next(0) and Next(5, 5) still take a sample. The width decides the
    // count: 0 to INT32_MAX is 2147483647 wide and takes one, while -1 to INT32_MAX is 2147483648
    // wide, no longer fits in int32_t, and takes two.
    const std::vector<Case> cases{
        {"Next()", [](KXRandom& r) { r.Next(); }, 1},
        {"Next(6)", [](KXRandom& r) { r.Next(6); }, 1},
        {"Next(0)", [](KXRandom& r) { EXPECT_EQ(r.Next(0), 0); }, 1},
        {"Next(5, 5)", [](KXRandom& r) { EXPECT_EQ(r.Next(5, 5), 5); }, 1},
        {"Next(-10, 10)", [](KXRandom& r) { r.Next(-10, 10); }, 1},
        {"Next(0, INT32_MAX)", [](KXRandom& r) { r.Next(0, INT32_MAX); }, 1},
        {"Next(-1, INT32_MAX)", [](KXRandom& r) { r.Next(-1, INT32_MAX); }, 2},
        {"Next(INT32_MIN, INT32_MAX)", [](KXRandom& r) { r.Next(INT32_MIN, INT32_MAX); }, 2},
        {"NextDouble", [](KXRandom& r) { r.NextDouble(); }, 1},
        {"NextBytes(3)",
         [](KXRandom& r) {
             std::array<uint8_t, 3> b{};
             r.NextBytes(b);
         },
         3},
    };
    for (const auto& c : cases) {
        KXRandom generator(777);
        KXRandom reference(777);
        c.draw(generator);
        // The reference skips the expected number of samples, so the next values show whether both
        // streams stand at the same place.
        for (int i = 0; i < c.samples; ++i) reference.Next();
        EXPECT_EQ(generator.Next(), reference.Next()) << c.name;
    }
}

TEST(KXRandom, RangesStayInsideTheirBounds) {
    KXRandom generator(4242);
    for (int i = 0; i < 2000; ++i) {
        int32_t small = generator.Next(-3, 4);
        EXPECT_GE(small, -3);
        EXPECT_LT(small, 4);
        int32_t large = generator.Next(INT32_MIN, INT32_MAX);
        EXPECT_LT(large, INT32_MAX);
        double d = generator.NextDouble();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
    }
    // The large range reaches negative values, which one 31-bit sample alone could not.
    KXRandom signs(1);
    bool negative = false;
    for (int i = 0; i < 50 && !negative; ++i) negative = signs.Next(INT32_MIN, INT32_MAX) < 0;
    EXPECT_TRUE(negative);
}

TEST(KXRandom, BadBoundsAreRefusedWithoutDrawing) {
    KXRandom generator(3);
    try {
        generator.Next(-1);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("maxValue"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ArgumentOutOfRange_MustBePositive"), std::string::npos);
    }
    EXPECT_THROW(generator.Next(5, 4), std::out_of_range);
    // The first sample of a fresh generator must match, so neither refused call has moved the
    // stream.
    EXPECT_EQ(generator.Next(), KXRandom(3).Next());
}

TEST(Random, SkippedIterationsCountLikeDraws) {
    // Both modes have to agree with KXRandom.
    for (bool useSysRand : {false, true}) {
        for (int32_t seed : {0, 12345, -99, INT32_MIN}) {
            KXRandom fresh(seed);
            int sixth = 0;
            // After six draws this holds the sixth value, which a Random told to skip five must
            // give first.
            for (int i = 0; i < 6; ++i) sixth = fresh.Next(6);
            Random random(seed, 5, useSysRand);
            EXPECT_EQ(random.Iterations(), 5);
            EXPECT_EQ(random.Seed(), seed);
            EXPECT_EQ(random.Next(6), sixth) << seed << " " << useSysRand;
            EXPECT_EQ(random.Iterations(), 6);
        }
    }
}

TEST(Random, CopyContinuesWhereTheSourceStands) {
    for (bool useSysRand : {false, true}) {
        Random source(2024, 0, useSysRand);
        for (int i = 0; i < 12; ++i) source.Next(100);
        Random copy(source);
        EXPECT_EQ(copy.Seed(), 2024);
        EXPECT_EQ(copy.Iterations(), 12);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(copy.Next(1000), source.Next(1000));
        EXPECT_EQ(copy.Iterations(), source.Iterations());
    }
}

TEST(Random, RefusedBoundIsNotCounted) {
    Random plain(8, 0, true);
    Random kx(8, 0, false);
    EXPECT_THROW(plain.Next(-1), std::invalid_argument);
    // The exception type differs between the two modes.
    EXPECT_THROW(kx.Next(-1), std::out_of_range);
    EXPECT_EQ(plain.Iterations(), 0);
    plain.Next(6);
    // Rebuilds from seed and count, with one draw so far. Had the refused call been counted, the
    // copy would skip two and be one value ahead.
    Random copy(plain.Seed(), plain.Iterations(), true);
    EXPECT_EQ(copy.Next(6), plain.Next(6));
}

TEST(Random, ShuffleIsASeededPermutation) {
    for (int cycles : {1, 3}) {
        std::vector<int> a = Iota(10);
        std::array<int, 10> b{};
        std::iota(b.begin(), b.end(), 0);
        Random ra(55, 0, false);
        Random rb(55, 0, false);
        ra.Shuffle(a, cycles);
        rb.Shuffle(b, cycles);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
        EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), Iota(10).begin()));
        EXPECT_NE(a, Iota(10));
        // Ten elements take nine draws per cycle, so three cycles take 27.
        EXPECT_EQ(ra.Iterations(), 9 * cycles);
    }
    std::vector<int> single{42};
    Random r(1, 0, false);
    r.Shuffle(single, 4);
    EXPECT_EQ(single, std::vector<int>{42});
    EXPECT_EQ(r.Iterations(), 0);
}

TEST(Random, SubShuffleShufflesOnlyItsRange) {
    // Over the whole list it is the same walk as Shuffle.
    std::vector<int> whole = Iota(8);
    std::vector<int> shuffled = Iota(8);
    Random r1(9, 0, false);
    Random r2(9, 0, false);
    r1.SubShuffle(whole, 0, 8, 2);
    r2.Shuffle(shuffled, 2);
    EXPECT_EQ(whole, shuffled);

    // Inside a range, it is that walk over the range, and the rest stays.
    std::vector<int> list = Iota(10);
    std::vector<int> middle{3, 4, 5, 6};
    Random r3(9, 0, false);
    Random r4(9, 0, false);
    r3.SubShuffle(list, 3, 4, 1);
    r4.Shuffle(middle, 1);
    // Start 3 and count 4 cover positions 3 to 6, where the separately shuffled values must
    // appear.
    EXPECT_EQ(list, (std::vector<int>{0, 1, 2, middle[0], middle[1], middle[2], middle[3], 7, 8, 9}));

    std::array<int, 5> untouched{0, 1, 2, 3, 4};
    Random r5(9, 0, false);
    // One element has nothing to swap with, so even five cycles draw nothing.
    r5.SubShuffle(untouched, 3, 1, 5);
    EXPECT_EQ(untouched, (std::array<int, 5>{0, 1, 2, 3, 4}));
    EXPECT_EQ(r5.Iterations(), 0);

    // 3 + 3 reaches past the five elements, and the refusal comes before any draw.
    EXPECT_THROW(r5.SubShuffle(untouched, 3, 3, 1), std::out_of_range);
    EXPECT_THROW(r5.SubShuffle(untouched, -1, 2, 1), std::out_of_range);
    EXPECT_EQ(r5.Iterations(), 0);
}
