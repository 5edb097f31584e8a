#include <gtest/gtest.h>

#include "app/ExpHelpers.h"

namespace {

TEST(ExpHelpersTest, CurveFixedPoints) {
    struct Row {
        int level, base, size;
    };
    for (const Row row : {Row{1, 0, 25}, Row{2, 25, 50}, Row{3, 75, 75}, Row{4, 150, 100}, Row{5, 250, 125},
                          Row{10, 1125, 250}, Row{100, 123750, 2500}, Row{101, 126250, 2525}}) {
        EXPECT_EQ(ExpHelpers::CalculateLevelBaseIndex(row.level), row.base) << "level " << row.level;
        EXPECT_EQ(ExpHelpers::CalculateCurrentLevelSize(row.level), row.size) << "level " << row.level;
    }
}

TEST(ExpHelpersTest, ExperienceInsideTheLevel) {
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(3, 80), 5);
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(3, 100), 25);
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(1, 0), 0);
    // Not clamped: a total below the level's start reads negative.
    EXPECT_EQ(ExpHelpers::CalculateMissingExp(4, 100), -50);
}

}  // namespace
