#pragma once

#include <array>

#include "view/board/BoardCellPlan.h"

// The marks of the rail and highway exits on the board's ring, drawn on the border component of the inner
// cell beside each exit.
namespace BoardPlan {

struct ExitKindMarks {
    bool wireParent = false;  // the exit is not connected
    std::array<bool, 4> wires{};
    std::array<bool, 4> wireChild{};  // the wire's first child: the cell beside is open
    bool exitsParent = false;         // the exit is connected
    std::array<bool, 4> exits{};
};

struct ExitMarks {
    bool container = false;
    ExitKindMarks road, rail;
};

// Every inner cell's exit marks, everything else hidden. The ring is walked y outer, x inner; where two
// exits touch one cell, the later decides the shared parents.
Grid<ExitMarks> PlanExits(const IReadonlyMatchState& state);

}  // namespace BoardPlan
