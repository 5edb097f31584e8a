/*
 * Turns a match state into flags for the controls and dice, without changing the state or keeping
 * any of its own. A pending desert choice is the main switch: it closes normal play and leaves
 * open what can answer it.
 */
#include "match/ControlsPlan.h"

#include <algorithm>

namespace ControlsPlan {

using ZEV::CauseManagement::CauseId;
using ZEV::Rules::FaceType;

namespace {

bool IsArid(const ZEV::Rules::Dice& die) {
    return die.CurrentFace().FaceType() == FaceType::Desert_Arid;
}

bool ChoicePending(const IReadonlyMatchState& s) {
    return IsPossible(s, CauseId::AcceptExpansionMalus) || IsPossible(s, CauseId::DiscardSpecial);
}

}  // namespace

bool IsPossible(const IReadonlyMatchState& s, CauseId id) {
    const auto& possible = s.GetPossibleCauses();
    return std::find(possible.begin(), possible.end(), id) != possible.end();
}

Enabled ForNormalPlay(const IReadonlyMatchState& s) {
    const auto& dice = s.Dices();
    Enabled e;
    e.choice = ChoicePending(s);
    e.board = !e.choice;
    const auto usable = dice.BaseDiceUsable();
    for (size_t i = 0; i < kRouteDice; ++i) e.routeDice[i] = !e.choice && usable[i];
    e.factoryCopies = !e.choice;
    const auto usedInTurn = dice.SpecialDiceUsedInTurn();
    // A special face is open in two ways: none was used this turn and fewer than 3 in the match,
    // or an unused university allows an extra one. With 3 already used, the university still opens
    // the faces not drawn this turn.
    const bool specialLeft = !dice.SpecialDiceUsedCurrentTurn() && dice.UsedSpecialCounter() < 3;
    const bool universityOpen = s.ActiveUniversity() && !s.UsedUniversity();
    for (size_t i = 0; i < kSpecialFaces; ++i) {
        // The choice is deliberately not tested here, since discarding a special face is one of
        // its answers.
        e.specialFaces[i] = specialLeft || (usedInTurn[i] != s.TurnIndex() && universityOpen);
        e.specialUndoWithoutFace[i] = usedInTurn[i] == s.TurnIndex();
    }
    for (const auto& die : dice.ExpansionDices()) {
        e.expansionDice.push_back(!e.choice || IsArid(die));
        // During the choice the arid dice get the undo box, and outside it the others do. An arid
        // die outside the choice is thus enabled without an undo.
        e.expansionUndo.push_back(e.choice == IsArid(die));
    }
    e.factoryButton = s.UsedFactory() < s.ActiveFactoryCounter() && !e.choice;
    e.turnControls = !e.choice;
    e.preTurn = e.choice;
    return e;
}

DiceLook Look(const IReadonlyMatchState& s) {
    DiceLook look;
    const bool malus = IsPossible(s, CauseId::AcceptExpansionMalus);
    const auto usable = s.Dices().BaseDiceUsable();
    // The look follows the malus alone. While just a discard is pending, usable route dice keep
    // their normal look although ForNormalPlay disables them.
    for (size_t i = 0; i < kRouteDice; ++i) look.routeDisabled[i] = !usable[i] || malus;
    for (const auto& die : s.Dices().ExpansionDices())
        look.expansionDisabled.push_back(malus && !IsArid(die));
    return look;
}

FactoryTray Factory(const IReadonlyMatchState& s) {
    FactoryTray tray;
    // With 3 active factories and 1 used, 2 copies are left and the counter shows sprite 2. With 1
    // left the tray is on without a counter, and the sprite stays -1.
    const int32_t left = s.ActiveFactoryCounter() - s.UsedFactory();
    tray.on = left > 0;
    tray.counterShown = left > 1;
    if (tray.counterShown) tray.counterSprite = left;
    return tray;
}

}  // namespace ControlsPlan
