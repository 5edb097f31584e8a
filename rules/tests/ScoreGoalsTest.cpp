/*
 * Covers the records that hold results: player scores, the player, goals and statistics. The tests
 * look mainly at totals and at what each kind of copy keeps, because the copies differ: a score is
 * copied deeply, a player's CopyTo passes on only the id, and copied statistics lose their example
 * list.
 */
#include <gtest/gtest.h>

#include "rules/MatchSetup.h"
#include "rules/ZEVPlayer.h"
#include "rules/ZEVStatistics.h"
#include "rules/assets/AssetError.h"

using namespace ZEV::Rules;
using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::PublicAndInterfaces::ZEVRulesConfig;

TEST(PlayerScore, FreshScoreIsZeroAndEmpty) {
    const ZEVPlayer player = InitPlayers();
    EXPECT_EQ(player.LocalId(), 0);
    const ZEVPlayerScore& score = player.PlayerScoreRef();
    EXPECT_EQ(score.TotalScore(), 0);
    EXPECT_EQ(score.ErrorScore(), 0);
    EXPECT_TRUE(score.ExitScoreConsolidatedNetworks().empty());
    EXPECT_TRUE(score.LongestRailwayScoreConsolidatedDirections().empty());
    EXPECT_TRUE(score.ErrorScoreConsolidatedCells().empty());
    EXPECT_EQ(player.PreviousPlayerScore(), 0);
}

TEST(PlayerScore, TotalLeavesErrorOut) {
    ZEVPlayerScore score;
    score.exitScore = 12;
    score.centerScore = 8;
    score.longestHighwayScore = 6;
    score.longestRailwayScore = 5;
    score.villagesScore = 4;
    score.expansionScore = 0;
    score.firstGoalScore = 4;
    score.secondGoalScore = 0;
    score.thirdGoalScore = 1;
    score.errorScore = -7;
    // 12 + 8 + 6 + 5 + 4 + 0 + 4 + 0 + 1 = 40. The error score is kept as a negative number
    // outside this total, so a caller adds it to get 33.
    EXPECT_EQ(score.TotalScore(), 40);
    EXPECT_EQ(score.GetPlayerScore(), 40);
    EXPECT_EQ(score.TotalScore() + score.ErrorScore(), 33);

    // Huge configured multipliers wrap the sum instead of overflowing it.
    score.exitScore = INT32_MAX;
    // The other parts still add up to 28. The expected value is computed unsigned, where wrapping
    // is defined, and comes out as -2147483621.
    EXPECT_EQ(score.TotalScore(), static_cast<int32_t>(static_cast<uint32_t>(INT32_MAX) + 28u));
}

TEST(PlayerScore, CopyIsDeep) {
    ZEVPlayerScore source;
    source.exitScoreConsolidatedNetworks = {{CellIndex(1, 1), CellIndex(1, 2)}};
    source.errorScoreConsolidatedCells.GetOrAdd(CellIndex(3, 3)).push_back(LinkDirection::E);

    ZEVPlayerScore copy = source.Copy();
    // The three changes reach different depths: a list inside a network, the list of an existing
    // key, and a new key. A copy that shared its inner containers would let one of them through to
    // the source.
    copy.exitScoreConsolidatedNetworks[0].push_back(CellIndex(1, 3));
    copy.errorScoreConsolidatedCells.GetOrAdd(CellIndex(3, 3)).push_back(LinkDirection::N);
    copy.errorScoreConsolidatedCells.GetOrAdd(CellIndex(4, 4));

    EXPECT_EQ(source.ExitScoreConsolidatedNetworks()[0].size(), 2u);
    EXPECT_EQ(source.ErrorScoreConsolidatedCells().Count(), 1u);
    EXPECT_EQ(*source.ErrorScoreConsolidatedCells().Find(CellIndex(3, 3)), DirectionList{LinkDirection::E});
    EXPECT_FALSE(source.ErrorScoreConsolidatedCells().ContainsKey(CellIndex(4, 4)));
}

TEST(Player, CopyToWritesOnlyTheId) {
    ZEVPlayer source;
    source.localId = 3;
    source.playerScore.exitScore = 20;
    ZEVPlayer destination;
    destination.playerScore.centerScore = 5;
    destination.previousPlayerScore.villagesScore = 2;
    source.CopyTo(destination);
    EXPECT_EQ(destination.LocalId(), 3);
    // PlayerScore gives the total, here just the 5 of centerScore; the 20 of the source has not
    // arrived. CopyTo of the match state relies on the same rule to keep the destination's scores.
    EXPECT_EQ(destination.PlayerScore(), 5);
    EXPECT_EQ(destination.PreviousPlayerScore(), 2);
}

TEST(Goals, SlotsBeyondConfiguredGoalsAreNone) {
    ZEVRulesConfig config;
    config.availableGoals = {GoalType::CircularPath};
    const ZEVGoals goals = InitGoals(config);
    const GoalType expected[] = {GoalType::CircularPath, GoalType::None, GoalType::None};
    for (int i = 0; i < 3; ++i) {
        const ZEVGoal& goal = goals.Goals()[i];
        EXPECT_EQ(goal.GoalType(), expected[i]);
        // The round limit depends on the slot and not on the goal, giving 3, 4 and 5 even where
        // the goal is None.
        EXPECT_EQ(goal.RoundLimit(), 3 + i);
        EXPECT_FALSE(goal.ConsolidatedEarly());
        EXPECT_FALSE(goal.ConsolidatedLate());
    }
    // There are three slots, so a fourth goal is refused rather than dropped.
    config.availableGoals.assign(4, GoalType::FullRowOrColumn);
    EXPECT_THROW(InitGoals(config), AssetError);
}

TEST(Statistics, CopyKeepsStatExampleButNotExamples) {
    ZEVStatistics source(1);
    source.playerStatistics[0].statExample = 9;
    source.playerStatistics[0].exampleList.push_back(FaceType::Forest);
    // Copy construction keeps the entry for the player and its statExample, but starts with an
    // empty example list.
    const ZEVStatistics copy(source);
    ASSERT_EQ(copy.playerStatistics.size(), 1u);
    EXPECT_EQ(copy.playerStatistics[0].StatExample(), 9);
    EXPECT_TRUE(copy.playerStatistics[0].ExampleList().empty());
}
