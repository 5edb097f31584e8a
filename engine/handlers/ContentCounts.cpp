/*
 * Keeps the university, factory and village counters in step with the board: what one function
 * adds for a face, the other takes back.
 */
#include "engine/handlers/ContentCounts.h"

#include <algorithm>

namespace ZEV::CauseManagement::Handlers {

using PublicAndInterfaces::CellIndex;
using Rules::CellSpecialContent;

void CountPlacedContent(Rules::ZEVMatchState& state, const Rules::Cell& placed, CellIndex index,
                        bool isUniversityBonus) {
    auto& board = state.board;
    switch (placed.SpecialContent()) {
        case CellSpecialContent::University:
            if (isUniversityBonus) break;
            board.SetUniversityCounter(board.UniversityCounter() + 1);
            // The third university switches the bonus on: the counter goes from 2 to 3 and the
            // flag is set. A fourth leaves it set.
            if (board.UniversityCounter() >= 3) state.activeUniversity = true;
            break;
        case CellSpecialContent::Factory:
            state.activeFactoryCounter += 1;
            break;
        case CellSpecialContent::Village:
            // A village face without a station changes neither the list nor the counter, and
            // removal applies the same test.
            if (placed.IsStation()) {
                state.player.playerScore.villagesScoreConsolidatedCells.push_back(index);
                state.player.playerScore.villagesCounter += 1;
            }
            break;
        default:
            break;
    }
}

// The removed cell has to be passed as it was before its reset, since its content and placement
// type choose the branch.
bool UncountRemovedContent(Rules::ZEVMatchState& state, const Rules::Cell& removed, CellIndex index) {
    auto& board = state.board;
    bool deactivated = false;
    switch (removed.SpecialContent()) {
        case CellSpecialContent::University:
            // A bonus tile was never counted, whichever removal takes it back.
            if (removed.PlacementType() == 1) break;
            board.SetUniversityCounter(board.UniversityCounter() - 1);
            // Going from 3 to 2 clears the flag and returns true; from 4 to 3 it stays on. From 2
            // to 1 the flag is already off, so the result is false.
            if (board.UniversityCounter() <= 2) {
                deactivated = state.activeUniversity;
                state.activeUniversity = false;
            }
            break;
        case CellSpecialContent::Factory:
            state.activeFactoryCounter -= 1;
            break;
        case CellSpecialContent::Village:
            if (removed.IsStation()) {
                auto& cells = state.player.playerScore.villagesScoreConsolidatedCells;
                if (auto it = std::find(cells.begin(), cells.end(), index); it != cells.end()) cells.erase(it);
                state.player.playerScore.villagesCounter -= 1;
            }
            break;
        default:
            break;
    }
    return deactivated;
}

}  // namespace ZEV::CauseManagement::Handlers
