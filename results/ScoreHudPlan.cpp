/*
 * Turns a match state into plain values for a view to draw: strings, flags, alphas and indexes,
 * with no scene object touched. Set-up, per-snapshot refresh, goal badges, exit marks and the view
 * switch each have their own function, which works only from its arguments, so nothing is kept
 * between calls and no call order is needed. Gains come from subtracting the previous player score
 * record from the current one, and the shared helpers for signs, marks and goal lookup keep the
 * results consistent between plans.
 */
#include "results/ScoreHudPlan.h"

#include <algorithm>

namespace ScoreHudPlan {

using ZEV::PublicAndInterfaces::CellIndex;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::LinkDirection;
using ZEV::Rules::LinkType;

namespace {

// Seven values for eight categories: goals are left out, so index 6 holds the errors here, while
// Category::Goals is 6. Don't index this array with a Category past Expansion.
std::array<int32_t, 7> RowValues(const ZEV::PublicAndInterfaces::IReadonlyPlayerScore& s) {
    return {s.ExitScore(),     s.CenterScore(),    s.LongestHighwayScore(), s.LongestRailwayScore(),
            s.VillagesScore(), s.ExpansionScore(), s.ErrorScore()};
}

// The direction's numeric value is the index into the link arrays. A cell can carry a second set
// of links, and a railway in either set is enough.
bool IsRailway(const ZEV::Rules::Cell& cell, LinkDirection direction) {
    const auto slot = static_cast<size_t>(direction);
    if (cell.CellLinks()[slot].Type() == LinkType::Railway) return true;
    return cell.HasSecondaryCellLinks() && cell.SecondaryCellLinks()[slot].Type() == LinkType::Railway;
}

}  // namespace

// Only 0 and 1 are matched; every other index reads the third goal.
int32_t GoalScore(const ZEV::PublicAndInterfaces::IReadonlyPlayerScore& score, int goal) {
    switch (goal) {
        case 0:
            return score.FirstGoalScore();
        case 1:
            return score.SecondGoalScore();
        default:
            return score.ThirdGoalScore();
    }
}

// A multiplier of 1 leaves all three flags false, so no mark shows. For example, 2 sets positive,
// 0 sets zero and -1 sets negative.
MultiplierMarks Marks(int32_t multiplier) {
    return {multiplier<0, multiplier == 0, multiplier> 1};
}

// Callers pair these with marks by position, so a reordering here must follow Category.
std::array<int32_t, kCategories> Multipliers(const ZEV::PublicAndInterfaces::ZEVRulesConfig& c) {
    return {c.networkScoreMultiplier, c.centralScoreMultiplier,  c.highwayScoreMultiplier,
            c.railwayScoreMultiplier, c.villagesScoreMultiplier, c.expansionScoreMultiplier,
            c.goalScoreMultiplier,    c.errorScoreMultiplier};
}

// Negative numbers already get their minus from std::to_string: 5 gives "+5", 0 gives "0", -3
// gives "-3".
std::string Signed(int32_t value) {
    return (value > 0 ? "+" : "") + std::to_string(value);
}

// The number in the path is one below the enum value, so a kind with value 4 loads
// "GoalCards/GoalPrefab3". PlanInit filters out None before calling.
std::string GoalCardPath(GoalType type) {
    return "GoalCards/GoalPrefab" + std::to_string(static_cast<int32_t>(type) - 1);
}

bool HasVillages(const IReadonlyMatchState& state) {
    const auto cells = state.Board().GetAllInnerCellReadOnly();
    for (const auto& column : cells)
        for (const auto& cell : column)
            if (cell.SpecialContent() == CellSpecialContent::Village) return true;
    return false;
}

bool HasExpansionRow(Expansion expansion) {
    return expansion != Expansion::None && expansion != Expansion::Classic;
}

// Both ends are checked, so a negative number gives "ERROR" as well, and so does a seventh
// network.
std::string NetworkLetter(int network) {
    static const char* const kLetters[] = {"a", "b", "c", "d", "e", "f"};
    return network >= 0 && network < 6 ? kLetters[network] : "ERROR";
}

std::vector<ExitMark> ExitMarks(const IReadonlyMatchState& state) {
    std::vector<ExitMark> marks;
    int network = 0;
    // Empty networks are passed over here; the snapshot keeps its own list as it is.
    for (const auto& cells : state.Player().PlayerScoreRef().ExitScoreConsolidatedNetworks()) {
        // Skipping before the counter moves keeps the letters consecutive: networks of 2, 0 and 3
        // cells become "a" and "b".
        if (cells.empty()) continue;
        for (const CellIndex& c : cells) {
            int slot = -1;
            LinkDirection direction = LinkDirection::N;
            // Board coordinates are 1-based here, with edges at 1 and 7. The rows are tested
            // before the columns, so a corner such as (1, 1) gets the north slot and not the west
            // one.
            if (c.y == 1) {
                slot = 3;
                direction = LinkDirection::N;
            } else if (c.y == 7) {
                slot = 2;
                direction = LinkDirection::S;
            } else if (c.x == 1) {
                slot = 1;
                direction = LinkDirection::W;
            } else if (c.x == 7) {
                slot = 0;
                direction = LinkDirection::E;
            }
            // Drops cells that lie on no edge, and cells of the north or south row whose x is out
            // of range, before the indexes are made 0-based.
            if (slot < 0 || c.x < 1 || c.x > 7) continue;
            const auto cell = state.Board().GetCellReadOnly(c);
            // A cell that can't be read still gets its mark, drawn as a road.
            marks.push_back({c.x - 1, c.y - 1, slot, cell && IsRailway(*cell, direction), network,
                             NetworkLetter(network)});
        }
        ++network;
    }
    return marks;
}

InitPlan PlanInit(const IReadonlyMatchState& state, bool tutorial, int storedMode) {
    InitPlan plan;
    const auto& goals = state.Goals().Goals();
    for (int i = 0; i < kGoals; ++i) {
        const GoalType type = goals[static_cast<size_t>(i)].GoalType();
        plan.goalShown[static_cast<size_t>(i)] = type != GoalType::None;
        // The path stays empty for an unused goal.
        if (type != GoalType::None) plan.goalCard[static_cast<size_t>(i)] = GoalCardPath(type);
    }
    // The tutorial ignores the stored choice and starts in the base view.
    plan.mode = tutorial ? 0 : storedMode;
    plan.villageAlpha = HasVillages(state) ? 1.0f : 0.0f;
    plan.expansionAlpha = HasExpansionRow(state.MatchStateConfig().availableExpansion) ? 1.0f : 0.0f;
    const auto multipliers = Multipliers(state.MatchStateConfig());
    for (int c = 0; c < kCategories; ++c)
        plan.marks[static_cast<size_t>(c)] = Marks(multipliers[static_cast<size_t>(c)]);
    return plan;
}

// A goal already consolidated keeps the value it was won at. Otherwise the round limit decides:
// with a limit of 3, turn index 2 still gives the early value (3 < 3 is false) and index 3 gives
// the late one.
int32_t GoalValue(const ZEV::Rules::ZEVGoal& goal, const IReadonlyMatchState& state) {
    const auto& config = state.MatchStateConfig();
    if (goal.ConsolidatedLate()) return config.lateGoalValue;
    if (goal.ConsolidatedEarly()) return config.earlyGoalValue;
    return goal.RoundLimit() < state.TurnIndex() + 1 ? config.lateGoalValue : config.earlyGoalValue;
}

Refresh PlanRefresh(const IReadonlyMatchState& state, bool isEndGame) {
    Refresh r;
    const auto& player = state.Player();
    const auto& current = player.PlayerScoreRef();
    const auto& previous = player.PreviousPlayerScoreRef();
    r.markers = state.MaxTurnIndex();
    r.checks = state.TurnIndex() + 1;
    // With a maximum of 7, index 6 reads "7/7"; at index 7 this flag is set and the end text
    // replaces the counter.
    r.turnEnd = state.TurnIndex() >= state.MaxTurnIndex();
    r.turnCounter = std::to_string(state.TurnIndex() + 1) + "/" + std::to_string(state.MaxTurnIndex());
    r.landscapeTurn = std::to_string(state.TurnIndex() + 1);

    // The errors count only once the board is final.
    const int32_t gain =
        player.PlayerScore() - player.PreviousPlayerScore() + (isEndGame ? current.ErrorScore() : 0);
    const int32_t before = player.PreviousPlayerScore() + (isEndGame ? previous.ErrorScore() : 0);
    r.before = std::to_string(before);
    r.gain = Signed(gain);
    r.errors = std::to_string(current.ErrorScore());

    const auto now = RowValues(current);
    const auto then = RowValues(previous);
    for (size_t i = 0; i < r.rows.size(); ++i) {
        // A loss counts as a change too. Going from 4 to 6 gives "4", "+2" and a shown row; from 0
        // to -1 gives "0", "-1" and a shown row.
        const int32_t diff = now[i] - then[i];
        r.rows[i] = {std::to_string(then[i]), Signed(diff), diff != 0};
    }

    const auto& goals = state.Goals().Goals();
    for (int i = 0; i < kGoals; ++i) {
        const auto& goal = goals[static_cast<size_t>(i)];
        Goal& g = r.goals[static_cast<size_t>(i)];
        g.value = GoalValue(goal, state);
        g.lateScale = goal.RoundLimit() < state.TurnIndex() + 1 && !goal.ConsolidatedEarly();
        const int32_t score = GoalScore(current, i);
        const int32_t diff = score - GoalScore(previous, i);
        // True only while the points are new and the goal isn't consolidated yet, either early or
        // late.
        g.scoring = diff != 0 && !goal.ConsolidatedEarly() && !goal.ConsolidatedLate();
        g.current = std::to_string(diff);
        // Goes by the previous record, so points gained this turn alone don't set the check.
        g.check = GoalScore(previous, i) != 0;
        g.proview = std::to_string(score) + "/" + std::to_string(g.value);
        g.proviewGain = Signed(diff);
        g.in = diff != 0;
    }
    return r;
}

std::array<Badge, kGoals> PlanBadges(const IReadonlyMatchState& state, bool isGameOver) {
    std::array<Badge, kGoals> badges{};
    const auto& current = state.Player().PlayerScoreRef();
    const auto& previous = state.Player().PreviousPlayerScoreRef();
    for (int k = 0; k < kGoals; ++k) {
        Badge& b = badges[static_cast<size_t>(k)];
        const int32_t score = GoalScore(current, k);
        b.score = score;
        // During play a badge needs a rise in this turn; at game over any goal with points shows
        // again, even if it was won turns ago.
        b.shown = score > GoalScore(previous, k) || (isGameOver && score > 0);
        b.out = isGameOver && score == 0;
    }
    return badges;
}

// Any stored value other than 1 goes to the detailed view. The turn is clamped to the markers: 9
// gives 7 passes, -1 gives 0.
Switch PlanSwitch(int storedMode, int32_t currentTurn) {
    return {storedMode == 1 ? 0 : 1, std::clamp(currentTurn, 0, kTurnMarkers)};
}

}  // namespace ScoreHudPlan
