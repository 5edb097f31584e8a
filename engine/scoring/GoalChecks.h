#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/scoring/RouteGraph.h"
#include "rules/Enums.h"
#include "rules/ZEVMatchState.h"
#include "rules/ZEVPlayerScore.h"

namespace ZEV::CauseManagement::BoardScoring {

// Whether a goal is met on the board. Reads the raw centre, village, run and expansion values that the
// same evaluation has just written into the score.
// The networks are found on first need and kept in the cache when one is given, so the goals of one
// evaluation share them.
using Networks = std::vector<std::vector<CellIndex>>;
bool CheckCompletion(Rules::GoalType goal, const Rules::ZEVPlayerScore& score, Rules::Expansion expansion,
                     const RouteGraph& graph, std::optional<Networks>* networks = nullptr);
bool CheckCompletion(Rules::GoalType goal, const Rules::ZEVMatchState& state);

// Four forests on one diagonal of the inner grid.
bool CalculateForestDiagonal(const RouteGraph& graph);
// Exits whose near cell is a forest; a corner forest beside two exits counts twice.
int32_t FindNearExitsForests(const RouteGraph& graph);

}  // namespace ZEV::CauseManagement::BoardScoring
