#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scoring/RouteGraph.h"
#include "rules/ZEVBoard.h"

namespace ZEV::CauseManagement::BoardScoring {

// The longest highway (slot 0) and railway (slot 1) runs: their lengths in cell visits, and the cells of
// the first longest run found in scan order with the side through which the run entered each of them.
struct LongestRuns {
    std::array<int32_t, 2> length{0, 0};
    std::array<std::vector<CellIndex>, 2> cells;
    std::array<std::vector<LinkDirection>, 2> directions;

    bool operator==(const LongestRuns&) const = default;
};

// The run search in the exhaustive walk's order, with branch-and-bound: a branch is cut when no run in it
// could become strictly longer than the best one of its type, and the visited sides are undone on the way
// back instead of copied. The bound is the unused edges still reachable, less those that any trail from
// the current cell must leave out for parity and distance between odd cells; a run that starts again at
// a station counts only at cells the scan has not passed, since those it passed had starts of their own
// with more edges free. The graph work runs on bitmasks of the inner cells. Because only a strictly
// longer run replaces the best one, this gives the same runs as the exhaustive walk (LongestRunOracle.h).
// On crowded boards the search expects a length first (the network's bound, or a guess far below it),
// which tightens the cut; a miss proves that length out of reach and costs one more pass.
LongestRuns FindLongestRuns(const RouteGraph& graph);
LongestRuns FindLongestRuns(const ZEVBoard& board);

}  // namespace ZEV::CauseManagement::BoardScoring
