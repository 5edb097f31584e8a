#pragma once

#include "rules/ZEVMatchState.h"

// What a face's special content adds to the match counters when it is placed, and takes back when it
// is removed; placement and the turn's undo must keep these in step.
namespace ZEV::CauseManagement::Handlers {

// A university bonus tile does not count towards the next bonus.
void CountPlacedContent(Rules::ZEVMatchState& state, const Rules::Cell& placed,
                        PublicAndInterfaces::CellIndex index, bool isUniversityBonus);

// Returns whether the university bonus went from active to inactive.
bool UncountRemovedContent(Rules::ZEVMatchState& state, const Rules::Cell& removed,
                           PublicAndInterfaces::CellIndex index);

}  // namespace ZEV::CauseManagement::Handlers
