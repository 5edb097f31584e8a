#pragma once

#include <vector>

#include "rules/CellIndex.h"
#include "rules/Enums.h"
#include "rules/ZEVBoard.h"

namespace ZEV::CauseManagement::BoardScoring {

// Appends the placed, unconfirmed cells that no road of matching kind joins, directly or through other
// cells, to an exit, a confirmed cell or an expansion cell. Link statuses are not read.
void GetUnlinkedCells(const Rules::ZEVBoard& board,
                      std::vector<PublicAndInterfaces::CellIndex>& unlinkedCells);

// The cacti that accepting the desert malus would dry: those with no oasis beside them, inner grid order
// (first index outer). Empty outside the desert expansion.
std::vector<PublicAndInterfaces::CellIndex> GetAcceptAridityPreview(const Rules::ZEVBoard& board,
                                                                    Rules::Expansion expansion);

}  // namespace ZEV::CauseManagement::BoardScoring
