#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/CellIndex.h"

// The controls a tutorial step allows: its filter flags and the index of the die (or undo box) of each tray
// row it is about. The tutorial's steps carry these fields.
namespace InteractionFilters {
enum : uint32_t {
    NONE = 0,
    BOARD = 1,
    NORMALDICES = 2,
    UNDONORMALDICES = 4,
    SPECIALDICES = 8,
    UNDOSPECIALDICES = 16,
    FACTORYDICE = 32,
    UNDOFACTORYDICES = 64,
    OKBUTTON = 128,
    GOALCARDS = 256,
    PASSTURN = 512,
    EXPANSIONDICES = 1024,
    UNDOEXPANSIONDICES = 2048,
    STARTGAME = 4096,
    CLOSEPOPUP = 8192,
    FACTORYDICES = 16384,
};
}  // namespace InteractionFilters

struct TutorialStepFilters {
    uint32_t interactionFilters = InteractionFilters::NONE;
    ZEV::PublicAndInterfaces::CellIndex mainBoardIndex{-1, -1};  // 0-based row and column of the button grid
    int32_t normalIndex = -1, normalUndoIndex = -1, specialIndex = -1, specialUndoIndex = -1,
            expansionIndex = -1, expansionUndoIndex = -1, factoryIndex = -1;

    bool Has(uint32_t flags) const { return (interactionFilters & flags) != 0; }
};

namespace TutorialControlsPlan {

struct Enabled {
    bool startGame = false;                      // with the zoom on and the veil down
    std::array<std::array<bool, 7>, 7> board{};  // [row][column] of the button grid
    std::array<bool, 4> routeDice{}, routeUndo{}, factoryCopies{};
    bool factoryUndo = false;
    std::array<bool, 6> specialFaces{}, specialUndo{};
    std::vector<bool> expansionDice, expansionUndo;
    bool factoryButton = false;
    bool goalsAndScores = false;
    bool closeScorePopup = false;
    bool pass = false;  // the slider and its plain button; reset and pre-turn never
};

Enabled ForStep(const TutorialStepFilters& step, size_t expansionDice);

}  // namespace TutorialControlsPlan
