#pragma once

#include <vector>

#include "engine/ZEVSimulator.h"
#include "match/SelectionPlan.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"

// Where a selected die cannot go: for every empty inner cell the placement (or the removal of the die's
// tile, then the placement) is dry-run over the live state, and the cells where it is refused are listed.
namespace HighlightPlan {

using SelectionPlan::CauseBatch;
using SelectionPlan::CellIndex;
using SelectionPlan::Context;
using SelectionPlan::Highlight;
using SelectionPlan::IReadonlyMatchState;

// The batch tried on the empty cell. lastClicked names the copy a factory removal takes.
CauseBatch BatchFor(const Highlight& highlight, CellIndex cell, CellIndex lastClicked, const Context& ctx);

// The empty inner cells of the snapshot's board (x outer, y inner) where the batch is refused on the live
// state. Nothing is cached: every call runs one dry run per empty cell.
std::vector<CellIndex> RefusedCells(ZEVSimulator& simulator, const IReadonlyMatchState& live,
                                    const IReadonlyMatchState& snapshot, const Highlight& highlight,
                                    CellIndex lastClicked, const Context& ctx);

}  // namespace HighlightPlan
