/*
 * Scores the board for the expansion in play and returns the cells behind the score in groups.
 * Both calculations scan the stored board with y outer and x inner. Forests are gathered by a
 * recursive fill over neighbouring cells, while the desert is a plain tally by face type.
 */
#include "engine/scoring/ExpansionScoring.h"

#include <algorithm>
#include <array>

namespace ZEV::CauseManagement::BoardScoring {

using PublicAndInterfaces::CellIndex;
using Rules::Cell;
using Rules::FaceType;
using Rules::ZEVBoard;

namespace {

using Checked = std::array<std::array<bool, ZEVBoard::kSizeY>, ZEVBoard::kSizeX>;

void GrowForest(const ZEVBoard& board, const Cell& cell, Checked& checked, std::vector<CellIndex>& group) {
    const CellIndex at = cell.Index();
    // Marked before moving on to the neighbours, or two adjacent forests would recurse into each
    // other without end.
    checked[static_cast<size_t>(at.x)][static_cast<size_t>(at.y)] = true;
    group.push_back(at);
    for (const CellIndex n : cell.Surrounding()) {
        // An x of -1 means there is no neighbour, and must be ruled out before it is used as an
        // index.
        if (n.x == -1 || checked[static_cast<size_t>(n.x)][static_cast<size_t>(n.y)]) continue;
        const Cell& next = *board.GetCell(n);
        if (next.Type() == FaceType::Forest) GrowForest(board, next, checked, group);
    }
}

}  // namespace

ExpansionResult CalculateForests(const ZEVBoard& board) {
    ExpansionResult result;
    Checked checked{};
    for (int y = 0; y < board.StoredYSize(); ++y)
        for (int x = 0; x < board.StoredXSize(); ++x) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            if (cell.Type() != FaceType::Forest || checked[static_cast<size_t>(x)][static_cast<size_t>(y)])
                continue;
            GrowForest(board, cell, checked, result.groups.emplace_back());
        }
    // The score reads groups 0 and 1, so the largest must come first; groups of equal size stay in
    // scan order. Sizes 3, 5 and 1 become 5, 3, 1 and score 2 * 5 + 3 = 13.
    std::stable_sort(result.groups.begin(), result.groups.end(),
                     [](const auto& a, const auto& b) { return a.size() > b.size(); });
    if (result.groups.size() == 1) {
        result.score = 2 * static_cast<int32_t>(result.groups[0].size());
    } else if (result.groups.size() > 1) {
        result.score =
            2 * static_cast<int32_t>(result.groups[0].size()) + static_cast<int32_t>(result.groups[1].size());
    }
    return result;
}

ExpansionResult CalculateDesert(const ZEVBoard& board) {
    ExpansionResult result;
    // Both groups exist even when empty, so index 1 is valid on a board without oases.
    result.groups.resize(2);
    for (int y = 0; y < board.StoredYSize(); ++y)
        for (int x = 0; x < board.StoredXSize(); ++x) {
            const Cell& cell = *board.GetCell(CellIndex(x, y));
            if (cell.Type() == FaceType::Desert_Cactus) {
                result.groups[0].push_back(cell.Index());
                // A consumed cactus is still listed in its group but adds no points.
                if (!cell.ExpansionDataConsumed()) result.score += cell.ExpansionDataCounter();
            } else if (cell.Type() == FaceType::Desert_Oasi) {
                result.groups[1].push_back(cell.Index());
            }
        }
    return result;
}

ExpansionResult CalculateExpansionScore(const ZEVBoard& board, Rules::Expansion expansion) {
    if (expansion == Rules::Expansion::Desert) return CalculateDesert(board);
    if (expansion == Rules::Expansion::Wood) return CalculateForests(board);
    return {};
}

}  // namespace ZEV::CauseManagement::BoardScoring
