/*
 * Pins the experience curve: where a level starts, how many points it spans, and which level a
 * total falls in. Level n starts at 25 * n * (n - 1) / 2 and spans 25 * n points, and the reverse
 * lookup has to agree with both. The player level stops at 100 and the deck level at 10.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ExpHelpers.h"

namespace {

TEST(ExpHelpersTest, CurveFixedPoints) {
    struct Row {
        int level, base, size;
    };
    // A start plus its size is the next start: level 3 begins at 75 and spans 75, so level 4
    // begins at 150. Row 101 shows that these two formulas carry on past the level cap.
    for (const Row row : {Row{1, 0, 25}, Row{2, 25, 50}, Row{3, 75, 75}, Row{4, 150, 100}, Row{5, 250, 125},
                          Row{10, 1125, 250}, Row{100, 123750, 2500}, Row{101, 126250, 2525}}) {
        EXPECT_EQ(ExpHelpers::CalculateLevelBaseIndex(row.level), row.base) << "level " << row.level;
        EXPECT_EQ(ExpHelpers::CalculateCurrentLevelSize(row.level), row.size) << "level " << row.level;
    }
}

TEST(ExpHelpersTest, ExperienceInsideTheLevel) {
    // The result is the points gained since the level began, not those still needed: 80 - 75 = 5
    // at level 3.
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(3, 80), 5);
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(3, 100), 25);
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(1, 0), 0);
    // Not clamped: a total below the level's start reads negative.
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(4, 100), -50);
}

TEST(ExpHelpersTest, LevelsFromExperience) {
    struct Row {
        int32_t experience, level, deckLevel;
    };
    // Small negative totals still read as level 1, and from -4 downwards the level is 0.
    const Row rows[] = {
        {0, 1, 1},
        {24, 1, 1},
        {25, 2, 2},
        {74, 2, 2},
        {75, 3, 3},
        {1124, 9, 9},
        {1125, 10, 10},
        {5000, 20, 10},
        {123749, 99, 10},
        {123750, 100, 10},
        {2000000000, 100, 10},
        {INT32_MAX, 100, 10},
        {-1, 1, 1},
        {-3, 1, 1},
        {-4, 0, 0},
        {-1000, 0, 0},
        {INT32_MIN, 0, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(ExpHelpers::CalculateLevel(row.experience), row.level) << row.experience;
        EXPECT_EQ(ExpHelpers::CalculateDeckLevel(row.experience), row.deckLevel) << row.experience;
    }
    // Every threshold of the player curve is exact, and one point below it is the level before.
    for (int32_t level = 2; level <= 100; ++level) {
        const int32_t start = ExpHelpers::CalculateLevelBaseIndex(level);
        // Of two neighbouring numbers one is even, so the halving leaves no remainder.
        EXPECT_EQ(start, 25 * level * (level - 1) / 2);
        EXPECT_EQ(ExpHelpers::CalculateLevel(start), level);
        EXPECT_EQ(ExpHelpers::CalculateLevel(start - 1), level - 1);
    }
}

}  // namespace
