/*
 * Turns the board into the score fields of the player. One route graph is built per calculation
 * and shared by exits, longest runs and goals, while centre, open ends and expansion points are
 * read from the board. These steps write raw counts, goals are checked against the raw counts, and
 * multipliers come last, so the order of calls matters. The received cause decides whether goals
 * are skipped, checked or also consolidated.
 */
#include "engine/scoring/BoardScoring.h"

#include <algorithm>

#include "engine/GeneralCause.h"
#include "engine/scoring/ExitNetworks.h"
#include "engine/scoring/ExpansionScoring.h"
#include "engine/scoring/GoalChecks.h"
#include "engine/scoring/LongestRun.h"
#include "engine/scoring/RouteGraph.h"

namespace ZEV::CauseManagement::BoardScoring {

using Rules::Expansion;
using Rules::ZEVMatchState;
using Rules::ZEVPlayerScore;

namespace {

template <typename T>
void AddIfAbsent(std::vector<T>& list, const T& value) {
    if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// Scores are 32-bit and multipliers come from configuration: wrap as 32-bit arithmetic does rather than
// overflow.
int32_t Times(int64_t a, int64_t b) {
    // Both operands come from 32-bit values, so the 64-bit product cannot overflow before it is
    // cut down. A product of 3,000,000,000 comes back as -1,294,967,296.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(a * b)));
}

bool IsOpenStatus(LinkStatus status) {
    return status == LinkStatus::Unlinked || status == LinkStatus::Error;
}

void ScoreCentreAndOpenEnds(const ZEVBoard& board, ZEVPlayerScore& score) {
    // Emptied first, since AddIfAbsent only adds and would keep cells that have been taken back
    // since.
    score.centerScoreConsolidatedCells.clear();
    int32_t centre = 0;
    int32_t openEnds = 0;
    for (int i = 0; i < ZEVBoard::kInnerSizeX; ++i)
        for (int j = 0; j < ZEVBoard::kInnerSizeY; ++j) {
            const Cell& cell = *board.GetCell(CellIndex(i + 1, j + 1));
            // The loop indexes start at 0 and board positions at 1, so this is the block from 3 to
            // 5 on both axes, worth at most 9 before the multiplier.
            if (i >= 2 && i <= 4 && j >= 2 && j <= 4 && cell.Type() != FaceType::Empty) {
                ++centre;
                AddIfAbsent(score.centerScoreConsolidatedCells, cell.Index());
            }
            for (const auto* links : {&cell.CellLinks(), &cell.SecondaryCellLinks()})
                for (const auto& link : *links) {
                    if (link.Type() == LinkType::None || !IsOpenStatus(link.LinkStatus())) continue;
                    const FaceType facing = board.GetCellUsingDirection(cell, link.Direction())->Type();
                    // A route that runs into the border or a mountain costs nothing.
                    if (facing == FaceType::Border || facing == FaceType::Mountain) continue;
                    // Counted per link, so one cell can add several, and a clash between two
                    // neighbours counts on each side that carries an open status.
                    ++openEnds;
                    if (link.LinkStatus() == LinkStatus::Error)
                        AddIfAbsent(score.errorScoreConsolidatedCells.GetOrAdd(cell.Index()),
                                    link.Direction());
                }
        }
    // Stored as a negative number: four open ends give -4, which the multiplier then scales.
    score.errorScore = -openEnds;
    score.centerScore = centre;
}

void ScoreExits(const RouteGraph& graph, ZEVPlayerScore& score) {
    LinkedExits linked = GetLinkedExits(graph);
    for (const auto& network : linked.networks)
        for (const CellIndex near : network) AddIfAbsent(score.exitScoreConsolidatedCells, near);
    // Moved only after the loop above has read the networks; the counts are a separate member and
    // remain usable.
    score.exitScoreConsolidatedNetworks = std::move(linked.networks);
    score.exitScore = ExitPoints(linked.counts);
}

// Index 0 is the highway and index 1 the railway in all three arrays.
void ScoreRuns(const RouteGraph& graph, ZEVPlayerScore& score) {
    LongestRuns runs = FindLongestRuns(graph);
    score.longestHighwayScore = runs.length[0];
    score.longestRailwayScore = runs.length[1];
    score.longestHighwayScoreConsolidatedCells = std::move(runs.cells[0]);
    score.longestRailwayScoreConsolidatedCells = std::move(runs.cells[1]);
    score.longestHighwayScoreConsolidatedDirections = std::move(runs.directions[0]);
    score.longestRailwayScoreConsolidatedDirections = std::move(runs.directions[1]);
}

void ScoreExpansion(const ZEVBoard& board, Expansion expansion, ZEVPlayerScore& score) {
    if (expansion != Expansion::Wood && expansion != Expansion::Desert) return;
    ExpansionResult result = CalculateExpansionScore(board, expansion);
    score.expansionScore = result.score;
    // The full list is saved before the cut. With five groups this keeps five and
    // expansionScoreLists gets the first two; the score is not affected.
    score.expansionScoreListsNotTruncated = result.groups;
    if (result.groups.size() > 2) result.groups.resize(2);
    score.expansionScoreLists = std::move(result.groups);
}

void ScoreGoals(ZEVMatchState& state, const RouteGraph& graph, GoalStep step) {
    ZEVPlayerScore& score = state.player.playerScore;
    const auto& config = state.MatchStateConfig();
    const int32_t turn = state.turnIndex;
    std::array<int32_t*, 3> targets{&score.firstGoalScore, &score.secondGoalScore, &score.thirdGoalScore};
    // Declared outside the loop so that networks stored by one check can serve the goals after it.
    std::optional<Networks> networks;
    for (size_t k = 0; k < state.goals.goals.size(); ++k) {
        Rules::ZEVGoal& goal = state.goals.goals[k];
        // A consolidated goal stays done without a new check, even if the board would no longer
        // meet it.
        const bool done = goal.consolidatedEarly || goal.consolidatedLate ||
                          CheckCompletion(goal.goalType, score, config.availableExpansion, graph, &networks);
        if (step == GoalStep::CheckAndConsolidate && done) {
            // When a pass consolidates, the turn index has already been raised, so it is compared
            // as it stands. The value below adds 1 for a goal not yet consolidated. With a limit
            // of 5, a goal met during turn 4 previews as early (4 + 1 <= 5) and is consolidated
            // early at 5; one met during turn 5 is late in both.
            if (turn <= goal.roundLimit)
                goal.consolidatedEarly = true;
            else if (!goal.consolidatedEarly)
                goal.consolidatedLate = true;
        }
        int32_t value = 0;
        if (done)
            value = goal.consolidatedEarly || turn + 1 <= goal.roundLimit ? config.earlyGoalValue
                                                                          : config.lateGoalValue;
        // There are three score fields; a goal beyond the third can still be consolidated but
        // writes no score.
        if (k < targets.size()) *targets[k] = Times(value, config.goalScoreMultiplier);
    }
}

// Scales the fields in place, so it must run once on fresh raw counts. Goal scores are missing
// here because ScoreGoals has already multiplied them.
void ApplyMultipliers(const PublicAndInterfaces::ZEVRulesConfig& config, ZEVPlayerScore& score) {
    score.exitScore = Times(score.exitScore, config.networkScoreMultiplier);
    score.centerScore = Times(score.centerScore, config.centralScoreMultiplier);
    score.longestHighwayScore = Times(score.longestHighwayScore, config.highwayScoreMultiplier);
    score.longestRailwayScore = Times(score.longestRailwayScore, config.railwayScoreMultiplier);
    score.expansionScore = Times(score.expansionScore, config.expansionScoreMultiplier);
    score.errorScore = Times(score.errorScore, config.errorScoreMultiplier);
    // Built from the counter, not from the previous score: three villages with a multiplier of 1
    // give 6.
    score.villagesScore = Times(Times(score.villagesCounter, config.villagesScoreMultiplier), 2);
}

}  // namespace

void CalculateScore(ZEVMatchState& state, GoalStep goals) {
    ZEVPlayerScore& score = state.player.playerScore;
    const auto& config = state.MatchStateConfig();
    ScoreCentreAndOpenEnds(state.board, score);
    const RouteGraph graph(state.board);
    ScoreExits(graph, score);
    ScoreRuns(graph, score);
    ScoreExpansion(state.board, config.availableExpansion, score);
    // Needs the raw scores from the steps above. When skipped, the goal scores keep their earlier
    // values.
    if (goals != GoalStep::Skip) ScoreGoals(state, graph, goals);
    ApplyMultipliers(config, score);
}

// A null cause selects Skip, so a recalculation without a player action leaves goals untouched.
void CalculateScore(ZEVMatchState& state, const GeneralCause* receivedCause) {
    GoalStep step = GoalStep::Skip;
    if (receivedCause)
        step = receivedCause->causeId == CauseId::PassTurn ? GoalStep::CheckAndConsolidate : GoalStep::Check;
    CalculateScore(state, step);
}

void LogScore(Rules::IRulebookConsole& console, const ZEVPlayerScore& score) {
    console.Return();
    console.WL("Player score recap");
    console.WL("Total score = {0}, exit score = {1}", score.GetPlayerScore(), score.exitScore);
}

}  // namespace ZEV::CauseManagement::BoardScoring
