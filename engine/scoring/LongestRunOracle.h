#pragma once

#include "engine/scoring/LongestRun.h"
#include "rules/ZEVBoard.h"

namespace ZEV::CauseManagement::BoardScoring {

// The run search exactly as the rules describe it: every inner cell and start side, every branch, with
// the visited map, the counters and the four run arrays copied at every step. Far too slow for play;
// tests and benchmarks hold FindLongestRuns against it.
LongestRuns FindLongestRunsExhaustive(const ZEVBoard& board);

}  // namespace ZEV::CauseManagement::BoardScoring
