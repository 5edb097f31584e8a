#pragma once

#include "engine/scoring/RouteGraph.h"

namespace ZEV::CauseManagement::BoardScoring {

// True when the lines hold a closed loop of linked cells (highway, railway or both through stations),
// never through an exit. The walk tries every inner cell and start side and stops at the first loop.
bool FindCircularPath(const RouteGraph& graph);

}  // namespace ZEV::CauseManagement::BoardScoring
