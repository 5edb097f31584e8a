#pragma once

#include <vector>

#include "view/board/BoardCellPlan.h"

// The per-cell gains of a turn (or, at game over, of the whole board) behind the score labels. Grids are
// added into; "newly consolidated" means in the current score's list and not in the previous one's, or, at
// game over, every cell of the current list.
namespace BoardPlan {

using ZEV::PublicAndInterfaces::IReadonlyPlayerScore;
using ScoreGrid = Grid<int32_t>;

// 4 on each newly consolidated exit cell, 5 on the last of them in list order when the exit score is 45.
ScoreGrid ExitScoreGrid(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                        bool isGameOver);
// The label slot of an exit cell, facing its edge: 1 west, 0 east, 3 north, 2 south; -1 inside.
int ExitLabelSlot(CellIndex cell);

void AddCenterScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                    ScoreGrid& cells, bool isGameOver);
// The growth of the longest route spread over the consequence's cells on that route, summing to the growth.
void AddLongestHighway(const std::vector<CellIndex>& consequenceCells, const IReadonlyPlayerScore& current,
                       const IReadonlyPlayerScore& previous, ScoreGrid& cells, bool isGameOver);
void AddLongestRailway(const std::vector<CellIndex>& consequenceCells, const IReadonlyPlayerScore& current,
                       const IReadonlyPlayerScore& previous, ScoreGrid& cells, bool isGameOver);
ScoreGrid VillageScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                       bool isGameOver);
// The expansion's growth over the given cells (half each, the odd point to the first); at game over 2 per
// cell of the largest group and 1 per cell of the second.
void AddExpansionScore(const IReadonlyPlayerScore& current, const IReadonlyPlayerScore& previous,
                       ScoreGrid& cells, const std::vector<CellIndex>& indexes, bool isGameOver);

// The forest, cactus and oasis cells a pass confirmed: its cell indexes from parameters[0] on.
std::vector<CellIndex> ExpansionIndexes(const std::vector<int32_t>& parameters,
                                        const std::vector<CellIndex>& cellIndexes);

bool AnyAtLeast(const ScoreGrid& cells, int32_t value);

}  // namespace BoardPlan
