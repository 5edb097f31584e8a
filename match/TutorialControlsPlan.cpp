/*
 * Works out which controls a tutorial step leaves usable. ForStep starts with everything off and
 * turns a control on when its flag is set; boxes and cells in a row or grid must also match the
 * step's index. An index of -1 therefore enables no box, even with the flag set.
 */
#include "match/TutorialControlsPlan.h"

namespace TutorialControlsPlan {

using namespace InteractionFilters;

Enabled ForStep(const TutorialStepFilters& step, size_t expansionDice) {
    Enabled e;
    e.startGame = step.Has(STARTGAME);
    if (step.Has(BOARD))
        for (int32_t r = 0; r < 7; ++r)
            for (int32_t c = 0; c < 7; ++c)
                e.board[r][c] = r == step.mainBoardIndex.x && c == step.mainBoardIndex.y;
    for (int32_t i = 0; i < 4; ++i) {
        e.routeDice[i] = step.Has(NORMALDICES) && i == step.normalIndex;
        e.routeUndo[i] = step.Has(UNDONORMALDICES) && i == step.normalIndex;
        e.factoryCopies[i] = step.Has(FACTORYDICES) && i == step.factoryIndex;
    }
    e.factoryUndo = step.Has(FACTORYDICES);
    for (int32_t i = 0; i < 6; ++i) {
        e.specialFaces[i] = step.Has(SPECIALDICES) && i == step.specialIndex;
        e.specialUndo[i] = step.Has(UNDOSPECIALDICES) && i == step.specialUndoIndex;
    }
    // Both lists get one entry for each die, false ones included, so entry i belongs to box i.
    for (size_t i = 0; i < expansionDice; ++i) {
        const auto at = static_cast<int32_t>(i);
        e.expansionDice.push_back(step.Has(EXPANSIONDICES) && at == step.expansionIndex);
        e.expansionUndo.push_back(step.Has(UNDOEXPANSIONDICES) && at == step.expansionUndoIndex);
    }
    e.factoryButton = step.Has(FACTORYDICE);
    e.goalsAndScores = step.Has(GOALCARDS);
    e.closeScorePopup = step.Has(CLOSEPOPUP);
    e.pass = step.Has(PASSTURN);
    return e;
}

}  // namespace TutorialControlsPlan
