#pragma once

#include <cstdint>
#include <vector>

#include "engine/scoring/RouteGraph.h"

namespace ZEV::CauseManagement::BoardScoring {

// The exit networks as exit scoring counts them.
struct LinkedExits {
    std::vector<int32_t> counts;                   // exits found per scored network, none zero
    std::vector<CellIndex> nearCells;              // near cells recorded over the whole pass
    std::vector<std::vector<CellIndex>> networks;  // near cells per network, only those with two or more
};

// The exit cells, y outer and x inner.
std::vector<int> ExitsInScanOrder(const RouteGraph& graph);
// The inner cell next to an exit; the two exits beside an inner corner share it.
CellIndex NearCell(const ZEVBoard& board, CellIndex exit);
CellIndex NearCell(const RouteGraph& graph, CellIndex exit);

LinkedExits GetLinkedExits(const RouteGraph& graph);
// Points of the counted networks before the multiplier.
int32_t ExitPoints(const std::vector<int32_t>& counts);

// Every network reached from an exit through linked links, exit cells included, each cell once; no
// network is empty and each exit belongs to the first one that reaches it.
std::vector<std::vector<CellIndex>> GetNetworks(const RouteGraph& graph);

}  // namespace ZEV::CauseManagement::BoardScoring
