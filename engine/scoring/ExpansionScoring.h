#pragma once

#include <cstdint>
#include <vector>

#include "rules/Enums.h"
#include "rules/ZEVBoard.h"

namespace ZEV::CauseManagement::BoardScoring {

using CellGroups = std::vector<std::vector<PublicAndInterfaces::CellIndex>>;

struct ExpansionResult {
    int32_t score = 0;
    CellGroups groups;
};

// Forest groups, largest first: one group scores twice its size, more score twice the largest plus the
// second.
ExpansionResult CalculateForests(const Rules::ZEVBoard& board);
// Group 0 the cacti, group 1 the oases; the cacti not yet dried score their counters.
ExpansionResult CalculateDesert(const Rules::ZEVBoard& board);
// By the match's expansion; nothing without Wood or Desert.
ExpansionResult CalculateExpansionScore(const Rules::ZEVBoard& board, Rules::Expansion expansion);

}  // namespace ZEV::CauseManagement::BoardScoring
