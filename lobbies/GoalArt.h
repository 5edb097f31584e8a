#pragma once

#include <set>
#include <utility>

#include "rules/Enums.h"

// The goal thumbnails "Goals_Thumbs/Goal-1" (no goal) to "Goals_Thumbs/Goal26", drawn by code: a 7 x 7
// board with the cells the goal asks for filled, in the colour of the goal's group.
namespace GoalArt {

using Cells = std::set<std::pair<int, int>>;  // x, y from the top left, 0..6

Cells Pattern(ZEV::Rules::GoalType goal);
void Register();

}  // namespace GoalArt
