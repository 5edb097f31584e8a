/*
 * Checks how a match state becomes the texts, marks and flags of the score display. The tests
 * write scores into a StateOf state and compare what the planning functions return. PlanRefresh
 * and PlanBadges weigh the current score against the one from the start of the turn, and their
 * second argument switches to the end-of-match reading. Several tests go on editing one state, so
 * the order of their steps matters.
 */
#include "results/ScoreHudPlan.h"

#include <gtest/gtest.h>

#include "results/tests/ResultsTestSupport.h"

namespace {

using namespace ResultsTest;
using namespace ScoreHudPlan;

TEST(ScoreHudPlan, MultiplierMarksFollowTheValue) {
    const struct {
        int32_t m;
        // The marks stand for a negative value, zero and a value above 1, in that order; a
        // multiplier of 1 sets none.
        MultiplierMarks marks;
    } cases[] = {{-2, {true, false, false}}, {0, {false, true, false}}, {1, {}}, {2, {false, false, true}}};
    for (const auto& c : cases) EXPECT_EQ(Marks(c.m), c.marks) << c.m;
    EXPECT_EQ(Signed(0), "0");
    EXPECT_EQ(Signed(3), "+3");
    EXPECT_EQ(Signed(-3), "-3");
    // The path ends in a number tied to the goal type, so renumbering the types would lead a goal
    // to another card.
    EXPECT_EQ(GoalCardPath(GoalType::FiveCentralSpaces), "GoalCards/GoalPrefab0");
    EXPECT_EQ(GoalCardPath(GoalType::OasisSameNetwork3), "GoalCards/GoalPrefab26");
}

TEST(ScoreHudPlan, TheLastTurnReadsTurnEndWithEveryCheckOn) {
    ZEVMatchState state = StateOf();
    const struct {
        int32_t turn;
        bool end;
        std::string counter;
        int32_t checks;
    } cases[] = {{0, false, "1/7", 1}, {3, false, "4/7", 4}, {7, true, "8/7", 8}};
    for (const auto& c : cases) {
        state.turnIndex = c.turn;
        const ScoreHudPlan::Refresh r = PlanRefresh(state, false);
        EXPECT_EQ(r.turnEnd, c.end) << c.turn;
        EXPECT_EQ(r.turnCounter, c.counter);
        EXPECT_EQ(r.landscapeTurn, std::to_string(c.turn + 1));
        EXPECT_EQ(r.markers, 7);
        // At the end every marker of the match (index < 7) is checked.
        EXPECT_EQ(r.checks, c.checks);
    }
}

TEST(ScoreHudPlan, ErrorsCountInTheTurnTextsOnlyAtTheEnd) {
    ZEVMatchState state = StateOf();
    auto& now = state.player.playerScore;
    auto& then = state.player.previousPlayerScore;
    then.exitScore = 8;
    then.errorScore = -2;
    now.exitScore = 12;
    now.centerScore = 3;
    now.errorScore = -5;
    const ScoreHudPlan::Refresh during = PlanRefresh(state, false);
    // During play the errors stay out of both texts: 8 before, and 12 + 3 - 8 = +7 gained. They
    // appear apart as -5.
    EXPECT_EQ(during.before, "8");
    EXPECT_EQ(during.gain, "+7");
    EXPECT_EQ(during.errors, "-5");
    const ScoreHudPlan::Refresh atEnd = PlanRefresh(state, true);
    // At the end the start value takes in its own errors, 8 - 2 = 6. The gain takes in the whole
    // current error score and not just its change: 7 - 5 = +2.
    EXPECT_EQ(atEnd.before, "6");
    EXPECT_EQ(atEnd.gain, "+2");
    // Rows: start-of-turn value, signed gain, and the gain animator only for a change.
    EXPECT_EQ(during.rows[0].before, "8");
    // Exits went from 8 to 12.
    EXPECT_EQ(during.rows[0].gain, "+4");
    EXPECT_TRUE(during.rows[0].in);
    // A row without a change reads "0" and does not start its gain animation.
    EXPECT_EQ(during.rows[2].gain, "0");
    EXPECT_FALSE(during.rows[2].in);
    // The error row shows its change alone: from -2 to -5 is -3.
    EXPECT_EQ(during.rows[6].before, "-2");
    EXPECT_EQ(during.rows[6].gain, "-3");

    // A turn that gained nothing reads "0", no sign.
    now = then;
    // now is a reference, so the assignment above overwrote the state's current score. Both sides
    // hold 8 for exits and -2 for errors.
    EXPECT_EQ(PlanRefresh(state, false).gain, "0");
    // At the end the gain carries the board's errors.
    EXPECT_EQ(PlanRefresh(state, true).gain, "-2");
    now.errorScore = then.errorScore = 0;
    EXPECT_EQ(PlanRefresh(state, true).gain, "0");
}

TEST(ScoreHudPlan, GoalValuesScalesAndMarks) {
    ZEVMatchState state = StateOf();  // early 4, late 1
    auto& goals = state.goals.goals;
    goals[0] = ZEV::Rules::ZEVGoal(GoalType::ThreeConnectedExits, 2);
    goals[1] = ZEV::Rules::ZEVGoal(GoalType::HighwaySixLength, 2);
    goals[2] = ZEV::Rules::ZEVGoal(GoalType::FourStationsSameNetwork, 2);
    // The second goal is fixed as early and the third as late, while the first is still open, so
    // the three can be told apart at each turn.
    goals[1].consolidatedEarly = true;
    goals[2].consolidatedLate = true;
    // The second goal holds 4 on both sides, so nothing was gained this turn; the first goes from
    // 0 to 1 and counts as scoring.
    state.player.previousPlayerScore.secondGoalScore = 4;
    state.player.playerScore.secondGoalScore = 4;
    state.player.playerScore.firstGoalScore = 1;

    state.turnIndex = 1;  // still early
    ScoreHudPlan::Refresh r = PlanRefresh(state, false);
    EXPECT_EQ(r.goals[0].value, 4);
    EXPECT_FALSE(r.goals[0].lateScale);
    EXPECT_EQ(r.goals[1].value, 4);
    EXPECT_EQ(r.goals[2].value, 1);  // a late goal shows the late value whatever the turn
    EXPECT_TRUE(r.goals[0].scoring);
    EXPECT_EQ(r.goals[0].current, "1");
    // The current score over the value on offer: 1 of 4.
    EXPECT_EQ(r.goals[0].proview, "1/4");
    EXPECT_EQ(r.goals[0].proviewGain, "+1");
    // Scoring alone does not tick a goal; it has to be consolidated.
    EXPECT_FALSE(r.goals[0].check);
    EXPECT_TRUE(r.goals[1].check);
    EXPECT_FALSE(r.goals[1].scoring);

    state.turnIndex = 5;  // past the limit
    r = PlanRefresh(state, false);
    // The open goal drops from 4 to 1 as soon as the turn is late, while the early one keeps its
    // 4.
    EXPECT_EQ(r.goals[0].value, 1);
    EXPECT_TRUE(r.goals[0].lateScale);
    EXPECT_FALSE(r.goals[1].lateScale);  // an early goal keeps its size
    EXPECT_EQ(r.goals[1].value, 4);
    EXPECT_TRUE(r.goals[2].lateScale);
}

TEST(ScoreHudPlan, NetworkLettersSkipEmptyNetworksAndTheSeventhIsAnError) {
    ZEVMatchState state = StateOf();
    auto& networks = state.player.playerScore.exitScoreConsolidatedNetworks;
    // Seven drawn networks, each one cell on the north edge, with empty lists among them.
    networks = {{},
                {CellIndex(1, 1)},
                {},
                {CellIndex(2, 1)},
                {CellIndex(3, 1)},
                {CellIndex(4, 1)},
                {},
                {CellIndex(5, 1)},
                {CellIndex(6, 1)},
                {CellIndex(7, 1)}};
    // Taken before the call, so that a change made while skipping the empty lists would be
    // noticed.
    const auto copy = networks;
    const auto marks = ExitMarks(state);
    // Ten lists, of which three are empty.
    ASSERT_EQ(marks.size(), 7u);
    const char* letters[] = {"a", "b", "c", "d", "e", "f", "ERROR"};
    for (size_t n = 0; n < marks.size(); ++n) {
        EXPECT_EQ(marks[n].letter, letters[n]);
        // Networks are numbered after the empty ones are skipped: the list at position 1 becomes
        // network 0 with letter "a".
        EXPECT_EQ(marks[n].network, static_cast<int>(n));
        // Cells count from 1 and marks from 0, so the cell with x = 1 gives i = 0.
        EXPECT_EQ(marks[n].i, static_cast<int>(n));
    }
    // Past the seventh network the text stays the same and no further letters follow.
    EXPECT_EQ(NetworkLetter(9), "ERROR");
    // The snapshot keeps its own list.
    EXPECT_EQ(networks, copy);
}

TEST(ScoreHudPlan, AnExitIsMarkedOnOneEdgeAndTakesTheRailArrowFromEitherLine) {
    ZEVMatchState state = StateOf();
    // Three ways to carry a line: railway as the first, railway as the second behind a highway,
    // and highway alone. The first two must give the rail arrow.
    DrawCell(state, 1, 1, FaceType::Base, LinkType::Railway);
    DrawCell(state, 4, 1, FaceType::Base, LinkType::Highway, LinkType::Railway);
    DrawCell(state, 5, 1, FaceType::Base, LinkType::Highway);
    state.player.playerScore.exitScoreConsolidatedNetworks = {
        {CellIndex(1, 1), CellIndex(4, 1), CellIndex(5, 1), CellIndex(1, 4), CellIndex(7, 3), CellIndex(3, 7),
         CellIndex(4, 4)}};
    const auto marks = ExitMarks(state);
    ASSERT_EQ(marks.size(), 6u);  // the inner cell (4, 4) has no edge
    const struct {
        int i, j, slot;
        // Slot 3 is the edge with y = 1, slot 1 the one with x = 1, slot 0 the one with x = 7 and
        // slot 2 the one with y = 7. The corner (1, 1) lies on two edges but is marked once, in
        // slot 3. The last three cells are not drawn here, so they have no railway.
        bool railway;
    } expected[] = {{0, 0, 3, true},  {3, 0, 3, true},  {4, 0, 3, false},
                    {0, 3, 1, false}, {6, 2, 0, false}, {2, 6, 2, false}};
    for (size_t k = 0; k < marks.size(); ++k) {
        EXPECT_EQ(marks[k].i, expected[k].i) << k;
        EXPECT_EQ(marks[k].j, expected[k].j) << k;
        EXPECT_EQ(marks[k].slot, expected[k].slot) << k;
        EXPECT_EQ(marks[k].railway, expected[k].railway) << k;
        EXPECT_EQ(marks[k].letter, "a");
    }
}

TEST(ScoreHudPlan, InitHidesUnusedGoalsAndKeepsTheTutorialOnTheBaseView) {
    ZEVMatchState state = StateOf(Expansion::Wood);
    // A default goal means that the slot is unused, so the middle card is hidden while its
    // neighbours keep their places.
    state.goals.goals[1] = ZEV::Rules::ZEVGoal();
    InitPlan plan = PlanInit(state, false, 1);
    EXPECT_EQ(plan.goalShown, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(plan.goalCard[0], GoalCardPath(state.goals.goals[0].GoalType()));
    EXPECT_EQ(plan.mode, 1);
    EXPECT_EQ(plan.expansionAlpha, 1);
    // The same state and requested mode 1 as above; only the tutorial flag forces mode 0.
    EXPECT_EQ(PlanInit(state, true, 1).mode, 0);
    EXPECT_EQ(PlanInit(StateOf(Expansion::Classic), false, 0).expansionAlpha, 0);
}

TEST(ScoreHudPlan, BadgesAndSwitches) {
    ZEVMatchState state = StateOf();
    state.player.previousPlayerScore.firstGoalScore = 4;
    state.player.playerScore.firstGoalScore = 4;
    state.player.playerScore.secondGoalScore = 1;
    // During a turn a badge appears for a goal whose score has changed: the first stays at 4 and
    // is hidden, the second goes from 0 to 1 and is shown.
    auto turn = PlanBadges(state, false);
    EXPECT_FALSE(turn[0].shown);
    EXPECT_TRUE(turn[1].shown);
    EXPECT_EQ(turn[1].score, 1);
    // The third goal has no score, but it is not marked out until the match has ended.
    EXPECT_FALSE(turn[2].out);
    auto end = PlanBadges(state, true);
    // At the end the first goal is shown for the 4 it holds, although nothing changed this turn.
    EXPECT_TRUE(end[0].shown);
    EXPECT_TRUE(end[2].out);
    EXPECT_FALSE(end[0].out);

    EXPECT_EQ(PlanSwitch(0, 0).mode, 1);
    EXPECT_EQ(PlanSwitch(0, 0).passes, 0);
    EXPECT_EQ(PlanSwitch(1, 9).mode, 0);
    EXPECT_EQ(PlanSwitch(1, 9).passes, 7);
    // A mode other than 0 or 1 comes back as 1, not as 6, so the result is again a known view.
    EXPECT_EQ(PlanSwitch(5, 3).mode, 1);
}

}  // namespace
