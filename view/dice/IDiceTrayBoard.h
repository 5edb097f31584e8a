#pragma once

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "view/dice/ZEVGraphicDieBox.h"

// The board cells as the dice tray sees them, indexed [x − 1, y − 1] for the inner cell (x, y): the parent a
// die box stands under (the board's diceParentMatrix) and the box the cell's slot refers to (the diceBox of
// allInstantiatedSlots). The board view implements it.
class IDiceTrayBoard {
public:
    static constexpr int kCells = 7;

    virtual ~IDiceTrayBoard() = default;

    // None outside 0..6.
    virtual platform::GameObject* DiceParent(int i, int j) const = 0;
    virtual platform::Ref<ZEVGraphicDieBox> GetDiceBox(int i, int j) const = 0;
    // Ignored outside 0..6.
    virtual void SetDiceBox(int i, int j, platform::Ref<ZEVGraphicDieBox> box) = 0;
};
