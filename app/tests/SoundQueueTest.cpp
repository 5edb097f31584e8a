/*
 * Checks the order in which SoundQueue deals names from a four-name pool, in turn and shuffled,
 * and how its gap holds back recently dealt names. The tests draw names through Deal and compare
 * the resulting runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/SoundQueue.h"
#include "platform/Random.h"
#include "platform/tests/TestSupport.h"

using Strings = std::vector<std::string>;

namespace {

class SoundQueueTest : public platform::testing::EngineTest {
protected:
    static Strings Deal(SoundQueue& queue, int count) {
        Strings dealt;
        for (int i = 0; i < count; ++i) dealt.push_back(queue.GetNext());
        return dealt;
    }
    const Strings pool{"a", "b", "c", "d"};
};

TEST_F(SoundQueueTest, InTurnFromTheLastNameThenOver) {
    SoundQueue queue(pool, false, 2);
    EXPECT_EQ(Deal(queue, 6), (Strings{"d", "c", "b", "a", "d", "c"}));
    ASSERT_TRUE(queue.gap());
    EXPECT_TRUE(queue.gap()->Contains("d"));
    EXPECT_TRUE(queue.gap()->Contains("c"));
    EXPECT_FALSE(queue.gap()->Contains("b"));
}

// A gap is kept when it is above zero and below the pool size less one: with four names 2
// qualifies, while 3, 0 and -2 leave none. An empty pool deals an empty string.
TEST_F(SoundQueueTest, AGapOnlyBelowThePoolSizeLessOne) {
    EXPECT_FALSE(SoundQueue(pool, true, 3).gap());
    EXPECT_FALSE(SoundQueue(pool, true, 0).gap());
    EXPECT_FALSE(SoundQueue(pool, true, -2).gap());
    EXPECT_FALSE(SoundQueue({"a"}, true, 1).gap());
    EXPECT_EQ(SoundQueue(pool, true, 2).gap()->gap().size(), 2u);

    SoundQueue empty({}, true, 1);
    EXPECT_EQ(empty.GetNext(), "");
}

TEST_F(SoundQueueTest, ShuffledRoundsDealTheLastNamesLate) {
    // A fixed seed makes the shuffles repeat from run to run.
    platform::Random::InitState(11);
    SoundQueue queue(pool, true, 2);
    Strings previous = Deal(queue, 4);
    bool reordered = false;
    for (int round = 0; round < 200; ++round) {
        const Strings dealt = Deal(queue, 4);
        Strings sorted = dealt;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, pool);  // each round deals the whole pool once
        // The two names dealt last in one round come last in the next.
        const Strings lastTwo{previous[2], previous[3]};
        // The gap of two bars those names from the first two places, so they fill the last two in
        // either order. After a, b, c, d the next round may be b, a, d, c.
        EXPECT_TRUE(std::is_permutation(dealt.begin() + 2, dealt.end(), lastTwo.begin())) << round;
        reordered = reordered || dealt != previous;
        previous = dealt;
    }
    EXPECT_TRUE(reordered);

    // Without a gap every order turns up.
    SoundQueue free(pool, true, 0);
    std::vector<Strings> orders;
    for (int round = 0; round < 400; ++round) {
        Strings dealt = Deal(free, 4);
        if (std::find(orders.begin(), orders.end(), dealt) == orders.end()) orders.push_back(dealt);
    }
    // Four names have 4! = 24 orders, and 400 rounds leave ample room to meet them all.
    EXPECT_EQ(orders.size(), 24u);
}

}  // namespace
