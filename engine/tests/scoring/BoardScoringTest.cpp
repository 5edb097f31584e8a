/*
 * Draws small boards, runs CalculateScore on a match state built from them and compares the points
 * and the recorded cells with values worked out by hand. Boards are linked before they go into a
 * state, because scoring reads the connections between cells. Tests that need one result go
 * through Score, while those that depend on goals, the turn index or earlier results keep their
 * own state and may score it several times. The early tests cover routes, exits and errors, the
 * later ones expansions, multipliers, carried-over lists and goals.
 */
#include <gtest/gtest.h>

#include "engine/GeneralCause.h"
#include "engine/scoring/BoardScoring.h"
#include "engine/scoring/CircularPath.h"
#include "engine/scoring/RouteGraph.h"
#include "engine/tests/scoring/ScoringTestBoard.h"
#include "rules/RulebookConsole.h"

namespace ZEV::CauseManagement::BoardScoring {
namespace {

using namespace Testing;
using D = LinkDirection;
using Rules::Expansion;
using Rules::GoalType;
using Rules::ZEVMatchState;
using Rules::ZEVPlayerScore;

// Builds a new state for each call, so nothing from an earlier evaluation can leak into the
// result. Tests about carried-over lists or flags therefore can't use it.
ZEVPlayerScore Score(const TestBoard& t, const ZEVRulesConfig& config = UnitConfig(),
                     GoalStep step = GoalStep::Check) {
    ZEVMatchState state = MakeState(t.board, config);
    CalculateScore(state, step);
    return state.player.playerScore;
}

TEST(BoardScoringTest, EmptyBoardScoresNothing) {
    // Exits without any tile: they form no network and count as no error.
    TestBoard t;
    t.Exit(0, 3, LinkType::Highway).Exit(8, 3, LinkType::Railway).Link(true);
    ZEVRulesConfig config = UnitConfig();
    ZEVMatchState state = MakeState(t.board, config);
    state.goals.goals = {Rules::ZEVGoal(GoalType::FiveCentralSpaces, 3),
                         Rules::ZEVGoal(GoalType::CircularPath, 4),
                         Rules::ZEVGoal(GoalType::ThreeConnectedExits, 5)};
    CalculateScore(state, GoalStep::CheckAndConsolidate);
    const ZEVPlayerScore& s = state.player.playerScore;
    EXPECT_EQ(s.GetPlayerScore(), 0);
    EXPECT_EQ(s.errorScore, 0);
    EXPECT_TRUE(s.errorScoreConsolidatedCells.empty());
    EXPECT_TRUE(s.exitScoreConsolidatedNetworks.empty());
    EXPECT_TRUE(s.longestHighwayScoreConsolidatedCells.empty());
    // Consolidation did run with three goals in place, so both flags staying false means that none
    // of them was met by the bare board.
    for (const auto& goal : state.goals.goals) EXPECT_FALSE(goal.consolidatedEarly || goal.consolidatedLate);
}

TEST(BoardScoringTest, SingleStraightHighwayIsARunOfOneWithTwoOpenEnds) {
    TestBoard t;
    t.Draw(4, 2, H("EW")).Link();
    const ZEVPlayerScore s = Score(t);
    EXPECT_EQ(s.longestHighwayScore, 1);
    EXPECT_EQ(s.longestRailwayScore, 0);
    // Each of the two ends, west and east, costs one point.
    EXPECT_EQ(s.errorScore, -2);
    // During play the open ends face empty cells: counted, but not marked as errors.
    EXPECT_TRUE(s.errorScoreConsolidatedCells.empty());
    EXPECT_EQ(s.longestHighwayScoreConsolidatedCells, (std::vector<CellIndex>{CellIndex(4, 2)}));
    // The direction stored beside a cell is the side by which the run enters it, here the west
    // side.
    EXPECT_EQ(s.longestHighwayScoreConsolidatedDirections, (std::vector<D>{D::W}));
}

TEST(BoardScoringTest, LineFromAnExitRunsFromTheCellFacingIt) {
    TestBoard t;
    t.Exit(0, 3, LinkType::Highway).Draw(1, 3, H("EW")).Draw(2, 3, H("EW")).Draw(3, 3, H("EW")).Link(true);
    const ZEVPlayerScore s = Score(t);
    // The exit at (0, 3) belongs to the line but is not counted in its length; the run is the
    // three tiles.
    EXPECT_EQ(s.longestHighwayScore, 3);
    EXPECT_EQ(s.longestHighwayScoreConsolidatedCells,
              (std::vector<CellIndex>{CellIndex(1, 3), CellIndex(2, 3), CellIndex(3, 3)}));
    EXPECT_EQ(s.longestHighwayScoreConsolidatedDirections, (std::vector<D>{D::W, D::W, D::W}));
    EXPECT_EQ(s.errorScore, -1);
    // Linked with true, so the open east end of the last tile is also marked on its cell, unlike
    // after a plain Link.
    ASSERT_EQ(s.errorScoreConsolidatedCells.Count(), 1u);
    EXPECT_EQ(*s.errorScoreConsolidatedCells.Find(CellIndex(3, 3)), (std::vector<D>{D::E}));
    EXPECT_EQ(s.exitScore, 0);  // one exit alone
}

TEST(BoardScoringTest, NetworksScoreByTheirExitCount) {
    // Two exits joined along row 2; a T joins three exits along row 5.
    TestBoard t;
    t.Exit(0, 2, LinkType::Highway).Exit(8, 2, LinkType::Highway);
    for (int x = 1; x <= 7; ++x) t.Draw(x, 2, H("EW"));
    t.Exit(0, 5, LinkType::Railway).Exit(8, 5, LinkType::Railway).Exit(4, 8, LinkType::Railway);
    for (int x = 1; x <= 7; ++x) t.Draw(x, 5, x == 4 ? R("EWS") : R("EW"));
    t.Draw(4, 6, R("NS")).Draw(4, 7, R("NS")).Link(true);
    const ZEVPlayerScore s = Score(t);
    // Two joined exits give 4 points and three give 8.
    EXPECT_EQ(s.exitScore, 4 + 8);
    // An exit is recorded by the inner cell facing it: (8, 2) becomes (7, 2) and (4, 8) becomes
    // (4, 7).
    EXPECT_EQ(s.exitScoreConsolidatedNetworks,
              (std::vector<std::vector<CellIndex>>{{CellIndex(1, 2), CellIndex(7, 2)},
                                                   {CellIndex(1, 5), CellIndex(7, 5), CellIndex(4, 7)}}));
    EXPECT_EQ(s.errorScore, 0);
    EXPECT_EQ(s.longestHighwayScore, 7);
    // The T is crossed twice through different sides: 7 along the row, then back out to the third exit.
    EXPECT_EQ(s.longestRailwayScore, 7);
}

TEST(BoardScoringTest, ClosedLoopOfFourCurves) {
    TestBoard t;
    t.Draw(2, 2, H("ES")).Draw(3, 2, H("WS")).Draw(2, 3, H("NE")).Draw(3, 3, H("NW")).Link(true);
    const ZEVPlayerScore s = Score(t);
    // The walk stops when it comes back to its start, so a ring counts each of its four tiles
    // once.
    EXPECT_EQ(s.longestHighwayScore, 4);
    EXPECT_EQ(s.errorScore, 0);
    EXPECT_EQ(s.longestHighwayScoreConsolidatedCells,
              (std::vector<CellIndex>{CellIndex(2, 2), CellIndex(2, 3), CellIndex(3, 3), CellIndex(3, 2)}));
    // Entry sides again: the run goes south from (2, 2), enters (2, 3) from the north, (3, 3) from
    // the west and (3, 2) from the south. The first cell gets E, the side on which the ring
    // closes.
    EXPECT_EQ(s.longestHighwayScoreConsolidatedDirections, (std::vector<D>{D::E, D::N, D::W, D::S}));
    EXPECT_TRUE(FindCircularPath(RouteGraph(t.board)));
}

TEST(BoardScoringTest, StationSwitchesHighwayToRailway) {
    TestBoard t;
    // The station takes the highway on its west side and the railway on its east side, so it
    // belongs to both runs: x 1 to 4 makes 4 highway cells and x 4 to 6 makes 3 railway cells.
    t.Draw(1, 4, H("EW")).Draw(2, 4, H("EW")).Draw(3, 4, H("EW")).Station(4, 4, H("W") + R("E"));
    t.Draw(5, 4, R("EW")).Draw(6, 4, R("EW")).Link();
    const ZEVPlayerScore s = Score(t);
    EXPECT_EQ(s.longestHighwayScore, 4);
    EXPECT_EQ(s.longestRailwayScore, 3);
    EXPECT_EQ(s.longestRailwayScoreConsolidatedCells,
              (std::vector<CellIndex>{CellIndex(4, 4), CellIndex(5, 4), CellIndex(6, 4)}));
    EXPECT_EQ(s.errorScore, -1);  // the west end faces the border, the east end an empty cell
}

TEST(BoardScoringTest, MountainsFillTheCentreAndCloseLineEnds) {
    TestBoard t;
    t.Put(4, 4, FaceType::Mountain).Draw(3, 4, H("EW")).Put(2, 4, FaceType::Mountain).Draw(5, 5, H("NS"));
    t.Put(5, 4, FaceType::Mountain).Put(5, 6, FaceType::Mountain).Link(true);
    const ZEVPlayerScore s = Score(t);
    // The centre is the block from (3, 3) to (5, 5). It holds (3, 4), (4, 4), (5, 4) and (5, 5),
    // while (2, 4) and (5, 6) lie outside and merely close a line.
    EXPECT_EQ(s.centerScore, 4);
    EXPECT_EQ(s.centerScoreConsolidatedCells.size(), 4u);
    // Each road end on this board faces a mountain, which counts as closed and costs nothing.
    EXPECT_EQ(s.errorScore, 0);
}

TEST(BoardScoringTest, CornerOverpassNetworkWhoseStartExitComesSecondIsNotScored) {
    // Highway from exit (1,0) south through the corner and out west at (0,2); railway from exit (0,1)
    // east through the corner along row 1 to exit (8,1). Both start exits share the near cell (1,1).
    TestBoard t;
    t.Exit(1, 0, LinkType::Highway)
        .Exit(0, 2, LinkType::Highway)
        .Exit(0, 1, LinkType::Railway)
        .Exit(8, 1, LinkType::Railway);
    t.Overpass(1, 1, H("NS"), R("EW")).Draw(1, 2, H("NW"));
    for (int x = 2; x <= 7; ++x) t.Draw(x, 1, R("EW"));
    t.Link(true);
    const ZEVPlayerScore s = Score(t);
    // The highway network alone is paid. The railway also joins two exits, but its start exit has
    // the near cell (1, 1) that the highway network has already recorded.
    EXPECT_EQ(s.exitScore, 4);
    EXPECT_EQ(s.exitScoreConsolidatedNetworks,
              (std::vector<std::vector<CellIndex>>{{CellIndex(1, 1), CellIndex(1, 2)}}));
    EXPECT_EQ(s.errorScore, 0);
    // The railway still counts in full for the longest line, from x 1 through the overpass to x 7.
    EXPECT_EQ(s.longestRailwayScore, 7);
}

TEST(BoardScoringTest, ForestGroupsScoreTwiceTheLargestPlusTheSecond) {
    struct Case {
        std::vector<std::vector<CellIndex>> groups;
        int32_t score;
    };
    // First case: the largest group has 5 cells and the second 3, so 2 * 5 + 3 = 13, and the third
    // group adds nothing. Second case: a single group of 4 gives 2 * 4 = 8.
    const Case cases[] = {
        {{{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, {{1, 4}, {1, 5}, {1, 6}}, {{5, 5}, {6, 5}, {6, 6}}}, 13},
        {{{{3, 3}, {3, 4}, {4, 4}, {4, 3}}}, 8},
        {{}, 0},
    };
    for (const auto& c : cases) {
        TestBoard t;
        for (const auto& group : c.groups)
            for (CellIndex cell : group) t.Put(cell.x, cell.y, FaceType::Forest);
        t.Link();
        const ZEVPlayerScore s = Score(t, UnitConfig(Expansion::Wood));
        EXPECT_EQ(s.expansionScore, c.score);
        // The untruncated list keeps all groups, the other one at most the two that score.
        EXPECT_EQ(s.expansionScoreListsNotTruncated.size(), c.groups.size());
        EXPECT_EQ(s.expansionScoreLists.size(), std::min<size_t>(2, c.groups.size()));
        if (!c.groups.empty()) {
            // The largest group comes first in the list.
            EXPECT_EQ(s.expansionScoreLists[0].size(), c.groups[0].size());
        }
    }
}

TEST(BoardScoringTest, DesertScoresCountersOfCactiNotDried) {
    TestBoard t;
    t.Put(2, 2, FaceType::Desert_Cactus).Put(3, 3, FaceType::Desert_Cactus).Put(4, 4, FaceType::Desert_Oasi);
    t.board.GetCell(CellIndex(2, 2))->SetExpansionDataCounter(3);
    t.board.GetCell(CellIndex(3, 3))->SetExpansionDataCounter(5);
    t.board.GetCell(CellIndex(3, 3))->SetExpansionDataConsumed(true);
    ZEVRulesConfig config = UnitConfig(Expansion::Desert);
    config.expansionScoreMultiplier = 2;
    const ZEVPlayerScore s = Score(t, config);
    // The cactus at (2, 2) brings its counter of 3, times the multiplier of 2. The one at (3, 3)
    // is consumed, so its 5 is left out.
    EXPECT_EQ(s.expansionScore, 6);
    // The consumed cactus is still listed: the first list holds cacti whether or not they score,
    // the second holds oases.
    EXPECT_EQ(s.expansionScoreLists,
              (std::vector<std::vector<CellIndex>>{{CellIndex(2, 2), CellIndex(3, 3)}, {CellIndex(4, 4)}}));
    // Without the expansion the same cells score nothing.
    EXPECT_EQ(Score(t).expansionScore, 0);
}

TEST(BoardScoringTest, VillagesAndMultipliers) {
    TestBoard t;
    t.Exit(0, 2, LinkType::Highway).Exit(8, 2, LinkType::Highway);
    for (int x = 1; x <= 7; ++x) t.Draw(x, 2, H("EW"));
    t.Draw(4, 4, R("NS")).Link(true);
    ZEVRulesConfig config = UnitConfig();
    ZEVMatchState state = MakeState(t.board, config);
    // The village counter is an input here. Scoring turns it into points, two for each village, so
    // 3 gives 6.
    state.player.playerScore.villagesCounter = 3;
    CalculateScore(state, GoalStep::Check);
    EXPECT_EQ(state.player.playerScore.villagesScore, 6);

    config.networkScoreMultiplier = 3;
    config.centralScoreMultiplier = 2;
    config.highwayScoreMultiplier = 0;
    config.railwayScoreMultiplier = 5;
    config.villagesScoreMultiplier = 2;
    config.errorScoreMultiplier = -1;  // open ends turn into points
    ZEVMatchState multiplied = MakeState(t.board, config);
    multiplied.player.playerScore.villagesCounter = 3;
    CalculateScore(multiplied, GoalStep::Check);
    const ZEVPlayerScore& s = multiplied.player.playerScore;
    // The unmultiplied values are 4 for the two exits, 1 for the centre, 7 highway, 1 railway, 6
    // for villages and -2 for the open ends of the tile at (4, 4). Each is multiplied by its own
    // factor, so the highway drops to 0 and the errors become +2.
    EXPECT_EQ(s.exitScore, 12);
    EXPECT_EQ(s.centerScore, 2);
    EXPECT_EQ(s.longestHighwayScore, 0);
    EXPECT_EQ(s.longestRailwayScore, 5);
    EXPECT_EQ(s.villagesScore, 12);
    EXPECT_EQ(s.errorScore, 2);
}

TEST(BoardScoringTest, NetworkOfMoreThanTwelveExitsScoresAsTwelve) {
    // Thirteen railway exits on one line network: the table ends at twelve.
    TestBoard t;
    // Seven exits along the top and six along the bottom make thirteen. Column 1 joins the two
    // rows, and (1, 8) stays without an exit, so the corner tile at (1, 7) needs no south side.
    for (int x = 1; x <= 7; ++x) t.Exit(x, 0, LinkType::Railway);
    for (int x = 2; x <= 7; ++x) t.Exit(x, 8, LinkType::Railway);
    for (int x = 1; x <= 7; ++x) {
        t.Draw(x, 1, x == 1 ? R("ENS") : x == 7 ? R("WN") : R("EWN"));
        if (x >= 2) t.Draw(x, 7, x == 7 ? R("WS") : R("EWS"));
    }
    t.Draw(1, 2, R("NS")).Draw(1, 3, R("NS")).Draw(1, 4, R("NS")).Draw(1, 5, R("NS")).Draw(1, 6, R("NS"));
    t.Draw(1, 7, R("NE"));
    t.Link(true);
    const ZEVPlayerScore s = Score(t);
    // Checks the drawing itself: one loose side would show up here and could mean that the network
    // is split.
    EXPECT_EQ(s.errorScore, 0);
    EXPECT_EQ(s.exitScore, 45);
}

TEST(BoardScoringTest, ExitAndErrorCellListsOnlyGrow) {
    TestBoard t;
    t.Exit(0, 2, LinkType::Highway).Exit(8, 2, LinkType::Highway);
    for (int x = 1; x <= 7; ++x) t.Draw(x, 2, H("EW"));
    t.Link(true);
    ZEVMatchState state = MakeState(t.board);
    CalculateScore(state, GoalStep::Check);
    t.Remove(4, 2).Link(true);
    // The changed board goes into the same state, so the score still holds the lists of the first
    // evaluation.
    state.board = t.board;
    CalculateScore(state, GoalStep::Check);
    const ZEVPlayerScore& s = state.player.playerScore;
    // Without (4, 2) each half reaches a single exit, so the score is 0 and the network list is
    // rebuilt empty. The plain cell list keeps both old entries.
    EXPECT_EQ(s.exitScore, 0);
    EXPECT_TRUE(s.exitScoreConsolidatedNetworks.empty());
    EXPECT_EQ(s.exitScoreConsolidatedCells, (std::vector<CellIndex>{CellIndex(1, 2), CellIndex(7, 2)}));
    EXPECT_EQ(s.errorScore, -2);
    // The gap's two sides are now errors; putting the tile back keeps them listed.
    t.Draw(4, 2, H("EW")).Link(true);
    state.board = t.board;
    CalculateScore(state, GoalStep::Check);
    EXPECT_EQ(state.player.playerScore.errorScore, 0);
    // The points are worked out afresh and return to 0, but the list of marked cells doesn't
    // shrink. Read the score, not this list, to learn the current number of errors.
    EXPECT_EQ(state.player.playerScore.errorScoreConsolidatedCells.Count(), 2u);
    EXPECT_EQ(state.player.playerScore.exitScore, 4);
}

// Five filled central cells meet the first goal (round limit 3, values 4 early and 1 late).
TestBoard FiveCentral() {
    TestBoard t;
    for (int x = 3; x <= 5; ++x) t.Put(x, 3, FaceType::Mountain);
    // Three cells in row 3 and these two make exactly five.
    t.Put(3, 4, FaceType::Mountain).Put(4, 4, FaceType::Mountain).Link();
    return t;
}

TEST(BoardScoringTest, GoalMetWithinItsRoundLimitKeepsTheEarlyValue) {
    ZEVMatchState state = MakeState(FiveCentral().board);
    state.goals.goals[0] = Rules::ZEVGoal(GoalType::FiveCentralSpaces, 3);
    // A plain check looks at the turn in progress, so index 2 is round 3. At consolidation the
    // index has already moved on, so there round 3 is index 3, and both count as within the limit
    // of 3.
    state.turnIndex = 2;  // during turn 3
    CalculateScore(state, GoalStep::Check);
    EXPECT_EQ(state.player.playerScore.firstGoalScore, 4);
    // A plain check gives the points but sets no flag, so the goal can still be lost before the
    // pass.
    EXPECT_FALSE(state.goals.goals[0].consolidatedEarly);
    state.turnIndex = 3;  // the pass of turn 3
    CalculateScore(state, GoalStep::CheckAndConsolidate);
    EXPECT_TRUE(state.goals.goals[0].consolidatedEarly);
    EXPECT_EQ(state.player.playerScore.firstGoalScore, 4);
    // Consolidated: the goal stays met after the board changes.
    state.board = TestBoard().board;
    state.turnIndex = 6;
    CalculateScore(state, GoalStep::CheckAndConsolidate);
    EXPECT_EQ(state.player.playerScore.firstGoalScore, 4);
    EXPECT_FALSE(state.goals.goals[0].consolidatedLate);
}

TEST(BoardScoringTest, GoalMetAfterItsRoundLimitTakesTheLateValue) {
    ZEVRulesConfig config = UnitConfig();
    config.goalScoreMultiplier = 3;
    ZEVMatchState state = MakeState(FiveCentral().board, config);
    state.goals.goals[1] = Rules::ZEVGoal(GoalType::FiveCentralSpaces, 3);
    // The same index that was early at consolidation is late in a plain check, because it now
    // means round 4.
    state.turnIndex = 3;  // during turn 4
    CalculateScore(state, GoalStep::Check);
    // The late value of 1 times the goal multiplier of 3. The second goal slot feeds
    // secondGoalScore.
    EXPECT_EQ(state.player.playerScore.secondGoalScore, 3);
    state.turnIndex = 4;
    CalculateScore(state, GoalStep::CheckAndConsolidate);
    EXPECT_TRUE(state.goals.goals[1].consolidatedLate);
    EXPECT_FALSE(state.goals.goals[1].consolidatedEarly);
    EXPECT_EQ(state.player.playerScore.secondGoalScore, 3);
    EXPECT_EQ(state.player.playerScore.firstGoalScore, 0);  // an empty goal slot is never met
}

TEST(BoardScoringTest, PrePlacedCellSkipsTheGoalStep) {
    ZEVMatchState state = MakeState(FiveCentral().board);
    state.goals.goals[0] = Rules::ZEVGoal(GoalType::FiveCentralSpaces, 3);
    // A value the board could not produce, so it reveals whether the goal step ran.
    state.player.playerScore.firstGoalScore = 7;
    // This overload picks the goal step from the cause. A null cause leaves the goals alone while
    // the other scores are still computed, hence 7 unchanged and 5 for the centre.
    CalculateScore(state, nullptr);
    EXPECT_EQ(state.player.playerScore.firstGoalScore, 7);
    EXPECT_EQ(state.player.playerScore.centerScore, 5);
    // A pass selects consolidation, and index 1 lies within the round limit of 3, so the early
    // flag is set.
    const GeneralCause pass(0, CauseId::PassTurn, {0});
    state.turnIndex = 1;
    CalculateScore(state, &pass);
    EXPECT_TRUE(state.goals.goals[0].consolidatedEarly);
}

TEST(BoardScoringTest, LogScoreWritesTheRecap) {
    // The output callback drops its text; the test reads the lines back from the logger's own
    // list.
    Rules::EngineConsoleLogger console([](const std::string&) {});
    console.SetEnabled(true);
    ZEVPlayerScore score;
    score.exitScore = 12;
    score.centerScore = 5;
    LogScore(console, score);
    ASSERT_EQ(console.LogEnumerator().size(), 3u);
    EXPECT_EQ(console.LogEnumerator()[0], "");
    EXPECT_EQ(console.LogEnumerator()[1], "Player score recap");
    // Searching backwards from position 0 tests for a prefix, so the rest of the line may change
    // freely. The total is 12 + 5.
    EXPECT_EQ(console.LogEnumerator()[2].rfind("Total score = 17", 0), 0u);
}

}  // namespace
}  // namespace ZEV::CauseManagement::BoardScoring
