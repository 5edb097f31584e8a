/*
 * Carries a match from turn to turn: it closes a turn and rolls the next, takes back unconfirmed
 * placements, and settles the aridity choice. The handlers change the shared match state first,
 * then refresh score, possible causes and usable flags, and append consequences in the order the
 * receiver should see them. An arid roll raises a choice before the turn. With no special die left
 * the malus is applied at once; otherwise a discarded special die or an accepted malus answers it.
 * On the last turn index the match ends directly, or after that answer.
 */
#include <algorithm>

#include "engine/ZEVCauseManager.h"
#include "engine/ZEVRules.h"
#include "engine/handlers/ContentCounts.h"
#include "engine/handlers/HandlerSupport.h"
#include "engine/scoring/UnlinkedCells.h"

namespace ZEV::CauseManagement {

using namespace Handlers;
using Rules::Cell;
using Rules::CellSpecialContent;
using Rules::DiceState;
using Rules::Expansion;
using Rules::FaceType;

namespace {

// With any other expansion, both passing and resetting a turn skip the expansion dice and the arid
// check.
bool RollsExpansionDice(Expansion expansion) {
    return expansion == Expansion::Wood || expansion == Expansion::Desert;
}

// The last face of that name; none leaves the die as it is.
void ShowFaceNamed(Rules::Dice& die, const std::string& name) {
    for (size_t i = 0; i < Rules::Dice::kFaceCount; ++i)
        if (die.DiceFaces()[i].Name() == name) die.SetState(static_cast<DiceState>(i));
}

}  // namespace

std::vector<CellIndex> ZEVCauseManager::DryCacti() {
    auto& state = State();
    // The list is complete before any cell is marked, so marking one cell cannot change which
    // others are chosen.
    std::vector<CellIndex> dried =
        BoardScoring::GetAcceptAridityPreview(state.board, state.MatchStateConfig().availableExpansion);
    for (CellIndex index : dried) {
        Cell& cell = *state.board.GetCell(index);
        cell.SetExpansionDataConsumed(true);
        cell.SetExpansionTurnCounter(state.turnIndex);
    }
    return dried;
}

// Only clears flags, so a die that is already unavailable stays so. The loop stops at the shorter
// of the two lists.
void ZEVCauseManager::MakeAridDiceUnavailable() {
    auto& dices = State().dices;
    for (size_t i = 0; i < dices.expansionDiceList.size() && i < dices.expansionDiceAvailable.size(); ++i)
        if (dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid)
            dices.expansionDiceAvailable[i] = false;
}

// Returns whether any expansion die shows the arid face, and rewrites the availability of all of
// them. With no special die left, an arid die and a plain one become false and true; with one
// special left, both become true, because the player can still answer the roll with it.
bool ZEVCauseManager::EvaluateAridRoll(bool& noSpecialLeft) {
    auto& dices = State().dices;
    int32_t specialsLeft = 0;
    for (size_t i = 0; i < dices.specialFaceList.size() && i < dices.specialDiceAvailable.size(); ++i)
        if (dices.specialDiceAvailable[i]) ++specialsLeft;
    bool arid = false;
    for (size_t i = 0; i < dices.expansionDiceList.size() && i < dices.expansionDiceAvailable.size(); ++i) {
        const bool isArid = dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid;
        // The old flag is overwritten, not merged. The callers run this after a new roll or after
        // a reset has taken placements back, when no unconfirmed tile holds an expansion die.
        dices.expansionDiceAvailable[i] = specialsLeft > 0 || !isArid;
        arid = arid || isArid;
    }
    noSpecialLeft = specialsLeft == 0;
    return arid;
}

// Does the work of ManageAcceptExpansionMalus without waiting for the player. Cells and dice
// change before the score is calculated so that it reflects the dried cells, and passing false
// withdraws the pre-turn choice.
void ZEVCauseManager::ApplyAutomaticMalus(const GeneralCause& receivedCause, ConsequenceList& consList) {
    std::vector<CellIndex> dried = DryCacti();
    MakeAridDiceUnavailable();
    CalculateScore(&receivedCause);
    SetPossibleCauses(false);
    SetUsableFlags();
    SetPossibleCauses(false);
    consList.push_back(WithCells(receivedCause.playerId, ConsequenceId::ExpansionMalusAccepted,
                                 receivedCause.parameters, std::move(dried)));
}

// Does not score or log; callers do that beforehand so the recap comes before the end of the
// match.
void ZEVCauseManager::EndGame(const GeneralCause& receivedCause, ConsequenceList& consList) {
    SetGameOverPossibleCauses();
    consList.push_back(Plain(receivedCause.playerId, ConsequenceId::GameEnded, receivedCause.parameters));
}

void ZEVCauseManager::ManageTurnPassed(const GeneralCause& receivedCause, ConsequenceList& consList,
                                       bool exportSnapshot, bool) {
    auto& state = State();
    auto& dices = state.dices;
    const auto& config = state.MatchStateConfig();
    // Raised before anything else, so the fixed dice lookup, the goal limits, the stamps on dried
    // cells and the last-turn test all see the new turn.
    state.turnIndex += 1;

    std::vector<CellIndex> confirmed;
    // Counts only newly confirmed Base and Special cells, while the list also takes expansion
    // tiles. Two route tiles and one forest placed this turn give drawn = 2 and three entries in
    // confirmed.
    int32_t drawn = 0;
    ForEachInnerCell([&](CellIndex index) {
        Cell& cell = *state.board.GetCell(index);
        if (cell.Type() != FaceType::Base && cell.Type() != FaceType::Special) return;
        if (!cell.IsConfirmed()) {
            confirmed.push_back(index);
            ++drawn;
        }
        cell.SetConfirmed(true);
    });
    // A separate pass puts the expansion tiles after the Base and Special ones in the list and
    // keeps them out of drawn.
    ForEachInnerCell([&](CellIndex index) {
        Cell& cell = *state.board.GetCell(index);
        const FaceType type = cell.Type();
        if (type != FaceType::Forest && type != FaceType::Desert_Cactus && type != FaceType::Desert_Oasi)
            return;
        if (!cell.IsConfirmed()) confirmed.push_back(index);
        cell.SetConfirmed(true);
    });

    // An activation still open when the turn closes counts as used, so this must be recorded
    // before the flag is cleared.
    if (state.activeUniversity) state.usedUniversity = true;
    state.activeUniversity = false;
    state.usedUniversityIndex = -1;
    state.activeFactoryCounter = 0;
    state.usedFactory = 0;
    dices.specialDiceUsedCurrentTurn = false;

    // The index is already that of the new turn: passing turn 0 reads entry 1. Once the turns run
    // past the end of the list, the dice are rolled at random.
    const bool fixed =
        config.fixedDices == 1 && static_cast<size_t>(state.turnIndex) < config.fixedDicesList.size();
    for (size_t i = 0; i < config.baseDiceNames.size() && i < dices.diceList.size(); ++i) {
        if (fixed) {
            const auto& names = config.fixedDicesList[static_cast<size_t>(state.turnIndex)];
            if (i < names.size()) ShowFaceNamed(dices.diceList[i], names[i]);
        } else {
            dices.diceList[i].SetState(static_cast<DiceState>(state.random.Next(6)));
        }
        if (i < dices.baseDiceAvailable.size()) dices.baseDiceAvailable[i] = true;
    }

    bool isPreTurnChoice = false, noSpecialLeft = false;
    if (RollsExpansionDice(config.availableExpansion)) {
        // The fixed list covers base dice only; expansion dice are always random. They draw after
        // the base dice from the same generator, so changing the order of draws changes the rolls.
        for (size_t i = 0; i < config.expansionDiceNames.size() && i < dices.expansionDiceList.size(); ++i)
            dices.expansionDiceList[i].SetState(static_cast<DiceState>(state.random.Next(6)));
        isPreTurnChoice = EvaluateAridRoll(noSpecialLeft);
    }

    // Must come before turnPassed, whose copy of the state then carries the new score.
    if (exportSnapshot) CalculateScore(&receivedCause);

    // The state is copied when this is called, not here, so moving a call changes what the linked
    // snapshot shows.
    auto turnPassed = [&] {
        auto passed = WithCells(receivedCause.playerId, ConsequenceId::TurnPassed, {drawn}, confirmed);
        passed->linkedSnapshot = state.Copy();
        consList.push_back(std::move(passed));
    };
    auto expansionTriggered = [&] {
        consList.push_back(
            Plain(receivedCause.playerId, ConsequenceId::ExpansionTriggered, receivedCause.parameters));
    };

    // Tested after the increment: with a maximum of 7, the pass that goes from 6 to 7 closes the
    // match and no tiles are placed on turn 7.
    if (state.turnIndex == state.maxTurnIndex) {
        state.board.SetAllLinks(true);
        LogScore();
        turnPassed();
        if (isPreTurnChoice) {
            SetPossibleCauses(true);
            expansionTriggered();
            if (noSpecialLeft) {
                ApplyAutomaticMalus(receivedCause, consList);
                // The malus may have changed the score logged above, so the recap is written again
                // before the end.
                LogScore();
                EndGame(receivedCause, consList);
            }
            // Otherwise the player's answer to the choice ends the match.
            return;
        }
        EndGame(receivedCause, consList);
        return;
    }

    SetStartTurnPossibleCauses();
    SetUsableFlags();
    SetPossibleCauses(isPreTurnChoice);
    // Here the snapshot is taken after the causes and flags of the new turn are set, but before an
    // automatic malus, which follows as a consequence of its own.
    turnPassed();
    if (isPreTurnChoice) {
        expansionTriggered();
        if (noSpecialLeft) ApplyAutomaticMalus(receivedCause, consList);
    }
}

// Undoes the current turn from the cells themselves: each unconfirmed tile records which die or
// allowance paid for it, and that is given back. Confirmed tiles are left alone.
bool ZEVCauseManager::ManageTurnReset(const GeneralCause& receivedCause, ConsequenceList& consList,
                                      bool calculateScore, bool) {
    auto& state = State();
    auto& dices = state.dices;
    auto& board = state.board;

    // Gathered first, so the board is not altered while it is being walked.
    std::vector<CellIndex> taken;
    ForEachInnerCell([&](CellIndex index) {
        const Cell& cell = *board.GetCell(index);
        if (cell.Type() != FaceType::Empty && !cell.IsConfirmed()) taken.push_back(index);
    });

    bool deactivated = false;
    for (CellIndex index : taken) {
        Cell& cell = *board.GetCell(index);
        // A copy by value is needed because the cell is reset on the next line, while the branches
        // below still need its placement type and dice indexes.
        const Cell copy = cell;
        cell.ResetCell(index, copy.SpecialContent());
        board.SetAllLinks(false);
        if (UncountRemovedContent(state, copy, index)) deactivated = true;
        // Placement type is tested before the dice indexes, so the order of branches matters. A
        // type 1 tile with special index 3 frees that die but leaves usedSpecialDiceCounter alone;
        // an ordinary tile with the same index also lowers the counter, say from 2 to 1.
        if (copy.PlacementType() == 1) {
            const auto face = static_cast<size_t>(copy.SpecialIndex());
            dices.specialDiceAvailable[face] = true;
            dices.specialDiceUsedInTurn[face] = -1;
            state.usedUniversity = false;
            state.usedUniversityIndex = -1;
        } else if (copy.PlacementType() == 0) {
            // Type 0 gives back one factory use and no die.
            state.usedFactory -= 1;
        } else if (copy.BaseIndex() != -1) {
            dices.baseDiceAvailable[static_cast<size_t>(copy.BaseIndex())] = true;
        } else if (copy.SpecialIndex() != -1) {
            const auto face = static_cast<size_t>(copy.SpecialIndex());
            dices.specialDiceAvailable[face] = true;
            // -1 means not used in any turn; spending a die by discard stores the turn index here.
            dices.specialDiceUsedInTurn[face] = -1;
            dices.specialDiceUsedCurrentTurn = false;
            dices.usedSpecialDiceCounter -= 1;
        } else if (copy.ExpansionIndex() != -1) {
            dices.expansionDiceAvailable[static_cast<size_t>(copy.ExpansionIndex())] = true;
        }
    }

    if (calculateScore) CalculateScore(&receivedCause);

    bool isPreTurnChoice = false, noSpecialLeft = false;
    // Worked out again because the reset may have returned a special die, which decides whether
    // arid dice are available.
    if (state.turnIndex != 0 && RollsExpansionDice(state.MatchStateConfig().availableExpansion))
        isPreTurnChoice = EvaluateAridRoll(noSpecialLeft);

    SetPossibleCauses(isPreTurnChoice);
    if (calculateScore) SetUsableFlags();
    SetPossibleCauses(isPreTurnChoice);

    // Sent once, however many removed tiles caused a deactivation.
    if (deactivated)
        consList.push_back(Plain(receivedCause.playerId, ConsequenceId::UniversityDeactivated, {}));
    consList.push_back(Plain(receivedCause.playerId, ConsequenceId::TurnResetted, {0}));
    if (isPreTurnChoice)
        consList.push_back(Plain(receivedCause.playerId, ConsequenceId::ExpansionTriggered, {0}));
    return true;
}

// Spends a special die without placing it. All checks come before the first change, so a refusal
// leaves the state as it was; the comma expression queues the refusal and then returns false.
bool ZEVCauseManager::ManageDiscardSpecial(const GeneralCause& receivedCause, ConsequenceList& consList,
                                           bool calculateScore, bool) {
    auto& state = State();
    auto& dices = state.dices;
    if (receivedCause.parameters.empty())
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    const int32_t p = receivedCause.parameters.front();
    if (p < 0 || static_cast<size_t>(p) >= dices.specialFaceList.size())
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    const auto face = static_cast<size_t>(p);
    if (!dices.specialDiceAvailable[face])
        return RefusePlain(consList, receivedCause, InvalidType::UnavailableDice), false;

    // No cell records this use, so ManageTurnReset, which works from cells, does not give the die
    // back.
    dices.specialDiceAvailable[face] = false;
    dices.usedSpecialDiceCounter += 1;
    dices.specialDiceUsedInTurn[face] = state.turnIndex;
    dices.specialDiceUsedCurrentTurn = true;
    Refresh(&receivedCause, calculateScore);
    consList.push_back(
        Plain(receivedCause.playerId, ConsequenceId::SpecialDiscarded, receivedCause.parameters));
    // On the last turn index this discard is the answer the match was waiting for.
    if (state.turnIndex == state.maxTurnIndex) {
        LogScore();
        EndGame(receivedCause, consList);
    }
    return true;
}

// The parameters must not be empty, but their values are only passed on in the consequence.
bool ZEVCauseManager::ManageAcceptExpansionMalus(const GeneralCause& receivedCause, ConsequenceList& consList,
                                                 bool calculateScore, bool) {
    auto& state = State();
    if (receivedCause.parameters.empty())
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    std::vector<CellIndex> dried = DryCacti();
    MakeAridDiceUnavailable();
    Refresh(&receivedCause, calculateScore);
    consList.push_back(WithCells(receivedCause.playerId, ConsequenceId::ExpansionMalusAccepted,
                                 receivedCause.parameters, std::move(dried)));
    if (state.turnIndex == state.maxTurnIndex) {
        LogScore();
        EndGame(receivedCause, consList);
    }
    return true;
}

// Returns false with nothing changed when there is no hidden die, the cell is not an inner one or
// the face is out of range. It queues no consequence, so the caller has to report the result.
bool ZEVCauseManager::ManageHiddenTilePlaced(CellIndex index, int32_t faceIndex, ::Rotations rotation,
                                             bool calculateScore) {
    auto& state = State();
    auto& board = state.board;
    const Rules::Dice* hidden = state.dices.HiddenDice();
    if (!hidden || !IsInner(index) || faceIndex < 0 ||
        faceIndex >= static_cast<int32_t>(Rules::Dice::kFaceCount))
        return false;

    Cell& cell = *board.GetCell(index);
    cell.PopulateWithDiceFace(hidden->DiceFaces()[static_cast<size_t>(faceIndex)]);
    board.GetBestRotation(cell, true, rotation);
    board.SetAllLinks(false);
    CountPlacedContent(state, cell, index, false);
    // Confirmed at once, so a turn reset does not remove the tile and the next pass does not count
    // it as drawn.
    cell.SetConfirmed(true);
    Refresh(nullptr, calculateScore);
    return true;
}

ConsequenceList ZEVCauseManager::GetStartGameConsequences() {
    ConsequenceList list;
    list.push_back(std::make_shared<GeneralConsequence>(0, ConsequenceId::GameStarted, std::vector<int32_t>{},
                                                        State().Copy(), InvalidType::None));
    return list;
}

}  // namespace ZEV::CauseManagement
