/*
 * Decides which player actions are allowed at the moment, sends an allowed one to its handler and
 * returns the consequences. The allowed list, possibleCauses, lives in the match state, as do the
 * dice flags it is computed from. CauseValidator checks an incoming cause against that list;
 * SetPossibleCauses rebuilds it from the state, first by overwriting and then by appending.
 * Refresh ties scoring, usable flags and list together, and the list has to come last because it
 * depends on the flags.
 */
#include "engine/ZEVCauseManager.h"

#include <algorithm>

#include "engine/ZEVRules.h"
#include "engine/ZEVSimulator.h"
#include "engine/handlers/HandlerSupport.h"
#include "engine/scoring/BoardScoring.h"
#include "rules/EnumNames.h"

namespace ZEV::CauseManagement {

using namespace Handlers;
using Rules::ZEVMatchState;

ZEVCauseManager::ZEVCauseManager(Rules::ZEVRules& _rules) : rules(_rules) {}

ZEVMatchState& ZEVCauseManager::State() {
    return rules.matchState;
}

const ZEVMatchState& ZEVCauseManager::State() const {
    return rules.matchState;
}

// The handlers get the result list by reference. A cause that is not allowed gives exactly one
// InvalidCauseReceived entry with NonPossibleCause and reaches no handler. exportSnapshot switches
// on both the score argument and the snapshots.
ConsequenceList ZEVCauseManager::CauseValidator(const GeneralCause& receivedCause, bool exportSnapshot) {
    ConsequenceList list;
    // Only the simulator honours the dry-run form; live it is an ordinary placement.
    const bool isDryRun = rules.IsSimulation() && receivedCause.causeId == CauseId::PlaceTile &&
                          receivedCause.parameters.size() == 2 && receivedCause.parameters[1] == -2;
    const auto& possible = State().possibleCauses;
    const bool isPossible =
        std::find(possible.begin(), possible.end(), receivedCause.causeId) != possible.end();

    // A dry run passes even when PlaceTile is not on the list.
    if (isDryRun || isPossible) {
        const bool score = exportSnapshot;
        switch (receivedCause.causeId) {
            case CauseId::PlaceTile:
                ManageTilePlaced(receivedCause, list, score, isDryRun);
                break;
            case CauseId::RemoveTile:
                ManageTileRemoved(receivedCause, list, score, false);
                break;
            case CauseId::RotateTile:
                ManageTileRotated(receivedCause, list, score, false);
                break;
            case CauseId::PlaceSpecialTile:
                ManageSpecialTilePlaced(receivedCause, list, score, false);
                break;
            case CauseId::RemoveSpecialTile:
                ManageSpecialTileRemoved(receivedCause, list, score, false);
                break;
            case CauseId::PlaceExpansionTile:
                ManageExpansionTilePlaced(receivedCause, list, score, false);
                break;
            case CauseId::RemoveExpansionTile:
                ManageExpansionTileRemoved(receivedCause, list, score, false);
                break;
            case CauseId::PassTurn:
                ManageTurnPassed(receivedCause, list, score, false);
                break;
            case CauseId::PlaceFactoryDuplicated:
                ManageFactoryTilePlaced(receivedCause, list, score, false);
                break;
            case CauseId::RemoveFactoryDuplicated:
                ManageFactoryTileRemoved(receivedCause, list, score, false);
                break;
            case CauseId::PlaceUniversity:
                ManageUniversityTilePlaced(receivedCause, list, score, false);
                break;
            case CauseId::RemoveUniversity:
                ManageUniversityTileRemoved(receivedCause, list, score, false);
                break;
            case CauseId::ResetTurn:
                ManageTurnReset(receivedCause, list, score, false);
                break;
            case CauseId::DiscardSpecial:
                ManageDiscardSpecial(receivedCause, list, score, false);
                break;
            case CauseId::AcceptExpansionMalus:
                ManageAcceptExpansionMalus(receivedCause, list, score, false);
                break;
            // Refused even if it is on the list, since no handler takes it.
            case CauseId::DoPreTurnExpansion:
            default:
                list.push_back(
                    Plain(0, ConsequenceId::InvalidCauseReceived, {0}, InvalidType::NonPossibleCause));
                break;
        }
    } else {
        list.push_back(Plain(0, ConsequenceId::InvalidCauseReceived, {0}, InvalidType::NonPossibleCause));
    }

    // Runs after the handler, so the copies show the state the cause left behind.
    if (exportSnapshot) {
        // Consequences without a snapshot of their own share none: each gets its own copy.
        for (auto& consequence : list)
            if (!consequence->linkedSnapshot) consequence->linkedSnapshot = State().Copy();
    }
    return list;
}

// Keeps ids unique, so SetPossibleCauses can add the same one from several branches, and keeps the
// order of first insertion.
void ZEVCauseManager::AddPossibleCause(CauseId id) {
    auto& list = State().possibleCauses;
    if (std::find(list.begin(), list.end(), id) == list.end()) list.push_back(id);
}

// The pre-turn choice replaces everything else. Otherwise one base list is assigned first and the
// optional causes are appended; an assignment after an append would lose it. Reads baseDiceUsable,
// which SetUsableFlags writes.
void ZEVCauseManager::SetPossibleCauses(bool isPreTurnChoice) {
    if (isPreTurnChoice) {
        SetPreTurnChoicePossibleCauses();
        return;
    }
    const ZEVMatchState& state = State();
    const auto& dices = state.dices;

    // allBlocked stays true unless some die is both available and usable. With available {1, 0}
    // and usable {0, 1} it stays true, and the second die sets anyPlaced.
    bool allBlocked = true, anyPlaced = false;
    for (size_t i = 0; i < dices.diceList.size() && i < dices.baseDiceAvailable.size(); ++i) {
        if (dices.baseDiceAvailable[i] && dices.baseDiceUsable[i]) allBlocked = false;
        if (!dices.baseDiceAvailable[i]) anyPlaced = true;
    }
    // With no expansion dice both start values stay, so neither placing nor removing one is
    // offered.
    bool someExpansionUsed = false, allExpansionUsed = true;
    for (size_t i = 0; i < dices.expansionDiceList.size() && i < dices.expansionDiceAvailable.size(); ++i) {
        if (!dices.expansionDiceAvailable[i])
            someExpansionUsed = true;
        else
            allExpansionUsed = false;
    }
    // Blocks once a special die was used this turn, or when the counter has reached 3.
    const bool specialBlocked = dices.specialDiceUsedCurrentTurn || dices.usedSpecialDiceCounter > 2;

    // PassTurn is offered only when no base die can be placed.
    if (!allBlocked && !specialBlocked)
        SetPlacePossibleCauses();
    else if (!allBlocked)
        SetNormalPlacePossibleCauses();
    else if (!specialBlocked)
        SetPassTurnOrPlaceSpecialPossibleCauses();
    else
        SetPassTurnPossibleCauses();

    // A special die used this turn always passes the first test, since its use also sets
    // specialBlocked. With the counter at 3 and none used this turn, nothing is added.
    if ((specialBlocked && dices.specialDiceUsedCurrentTurn) || (!specialBlocked && state.usedUniversity))
        AddRemoveSpecialPossibleCauses();
    // Despite its name this appends, so the base list chosen above survives.
    if (!allExpansionUsed) SetExpansionPlacePossibleCauses();
    if (someExpansionUsed) {
        AddRemoveExpansionPossibleCauses();
        AddRotatePossibleCauses();
    }
    // A placed base die allows rotation and removal; a special die or university alone adds only
    // rotation here.
    if (anyPlaced) {
        AddRotatePossibleCauses();
        AddRemovePossibleCauses();
    } else if (dices.specialDiceUsedCurrentTurn || state.usedUniversity) {
        AddRotatePossibleCauses();
    }
    // With one of two factories used, both placing and removing are offered.
    if (state.usedFactory < state.activeFactoryCounter) AddFactoryPossibleCauses();
    if (state.usedFactory > 0) AddRemoveFactoryPossibleCauses();
    if (state.activeUniversity && !state.usedUniversity) AddUniversityPossibleCauses();
    if (state.activeUniversity && state.usedUniversity) AddRemoveUniversityPossibleCauses();
    if (someExpansionUsed || anyPlaced || dices.specialDiceUsedCurrentTurn)
        AddPossibleCause(CauseId::ResetTurn);
}

void ZEVCauseManager::SetStartTurnPossibleCauses() {
    State().possibleCauses = {CauseId::PlaceTile, CauseId::PlaceSpecialTile};
}
// With an empty list CauseValidator refuses everything but a simulator's dry run.
void ZEVCauseManager::SetGameOverPossibleCauses() {
    State().possibleCauses.clear();
}
void ZEVCauseManager::SetPreTurnChoicePossibleCauses() {
    State().possibleCauses = {CauseId::AcceptExpansionMalus, CauseId::DiscardSpecial};
}
void ZEVCauseManager::SetPassTurnPossibleCauses() {
    State().possibleCauses = {CauseId::PassTurn};
}
void ZEVCauseManager::SetPassTurnOrPlaceSpecialPossibleCauses() {
    State().possibleCauses = {CauseId::PassTurn, CauseId::PlaceSpecialTile};
}
void ZEVCauseManager::SetNormalPlacePossibleCauses() {
    State().possibleCauses = {CauseId::PlaceTile};
}
void ZEVCauseManager::SetPlacePossibleCauses() {
    State().possibleCauses = {CauseId::PlaceTile, CauseId::PlaceSpecialTile};
}
void ZEVCauseManager::SetExpansionPlacePossibleCauses() {
    AddPossibleCause(CauseId::PlaceExpansionTile);
}
void ZEVCauseManager::AddRemoveSpecialPossibleCauses() {
    AddPossibleCause(CauseId::RemoveSpecialTile);
}
void ZEVCauseManager::AddRemoveExpansionPossibleCauses() {
    AddPossibleCause(CauseId::RemoveExpansionTile);
}
void ZEVCauseManager::AddRotatePossibleCauses() {
    AddPossibleCause(CauseId::RotateTile);
}
void ZEVCauseManager::AddRemovePossibleCauses() {
    AddPossibleCause(CauseId::RemoveTile);
}
void ZEVCauseManager::AddFactoryPossibleCauses() {
    AddPossibleCause(CauseId::PlaceFactoryDuplicated);
}
void ZEVCauseManager::AddRemoveFactoryPossibleCauses() {
    AddPossibleCause(CauseId::RemoveFactoryDuplicated);
}
void ZEVCauseManager::AddUniversityPossibleCauses() {
    AddPossibleCause(CauseId::PlaceUniversity);
}
void ZEVCauseManager::AddRemoveUniversityPossibleCauses() {
    AddPossibleCause(CauseId::RemoveUniversity);
}

// Each name is followed by the separator, so a filled list ends in " / " and an empty one gives
// empty text.
std::string ZEVCauseManager::PossibleCausesAsString() const {
    std::string text;
    for (CauseId id : State().possibleCauses) text += Rules::EnumName(id) + " / ";
    return text;
}

// There is one slot: saving again overwrites the earlier list.
void ZEVCauseManager::SaveCurrentPossibleCauses() {
    State().temporarySavedPossibleCauses = State().possibleCauses;
}

// Copies rather than moves, so the saved list can be restored again.
void ZEVCauseManager::RestorePreviousPossibleCauses() {
    State().possibleCauses = State().temporarySavedPossibleCauses;
}

// Tries the die's current face on empty inner cells until one links. An index outside either list
// is not usable, while a die already placed reports true; that cannot unblock a turn, because
// SetPossibleCauses also asks for availability.
bool ZEVCauseManager::IsBaseDiceUsable(int32_t index) const {
    const ZEVMatchState& state = State();
    const auto& dices = state.dices;
    if (index < 0 || static_cast<size_t>(index) >= dices.diceList.size() ||
        static_cast<size_t>(index) >= dices.baseDiceAvailable.size())
        return false;
    if (!dices.baseDiceAvailable[static_cast<size_t>(index)]) return true;
    const Rules::DiceFace& face = dices.diceList[static_cast<size_t>(index)].CurrentFace();
    bool usable = false;
    ForEachInnerCell([&](CellIndex at) {
        // The callback cannot stop the walk, so after the first hit this return skips the
        // remaining cells and keeps the result from being overwritten.
        if (usable || !state.board.IsCellEmpty(at)) return;
        // Works on a copy, so the board itself stays unchanged.
        Rules::Cell trial = *state.board.GetCell(at);
        trial.PopulateWithDiceFace(face);
        usable = state.board.CheckIfLinkable(trial);
    });
    return usable;
}

// Same question as IsBaseDiceUsable, answered by playing the placement through the simulator, cell
// by cell; without a simulator it falls back to the link check.
bool ZEVCauseManager::IsBaseDiceUsableBySimulation(int32_t index) {
    const ZEVMatchState& state = State();
    if (index < 0 || static_cast<size_t>(index) >= state.dices.diceList.size() ||
        static_cast<size_t>(index) >= state.dices.baseDiceAvailable.size())
        return false;
    if (!state.dices.baseDiceAvailable[static_cast<size_t>(index)]) return true;
    ZEVSimulator* simulator = rules.Simulator();
    if (!simulator) return IsBaseDiceUsable(index);
    bool usable = false;
    ForEachInnerCell([&](CellIndex at) {
        if (usable || state.board.GetCell(at)->Type() != Rules::FaceType::Empty) return;
        // Forces the real state again before each try, so that a try does not start from what an
        // earlier one left.
        simulator->ForceState(state);
        ConsequenceList produced;
        // The second parameter -2 is the dry-run form that CauseValidator recognises.
        simulator->SimulateCause(GeneralCauseWithIndexes(0, CauseId::PlaceTile, {index, -2}, {at}), produced);
        usable = std::none_of(produced.begin(), produced.end(), [](const ConsequencePtr& c) {
            return c->consequenceId == ConsequenceId::InvalidCauseReceived;
        });
    });
    return usable;
}

void ZEVCauseManager::SetUsableFlags() {
    auto& dices = State().dices;
    // Flags beyond the dice list become false.
    for (size_t i = 0; i < dices.baseDiceUsable.size(); ++i)
        dices.baseDiceUsable[i] = i < dices.diceList.size() && IsBaseDiceUsable(static_cast<int32_t>(i));
}

// receivedCause only passes through to scoring. Without calculateScore the usable flags keep their
// earlier values.
void ZEVCauseManager::Refresh(const GeneralCause* receivedCause, bool calculateScore) {
    if (calculateScore) {
        CalculateScore(receivedCause);
        SetPossibleCauses(false);
        SetUsableFlags();
    } else {
        SetPossibleCauses(false);
    }
    // Needed after SetUsableFlags: if the last open die has just turned unusable, only this later
    // pass replaces PlaceTile with PassTurn.
    SetPossibleCauses(false);
}

void ZEVCauseManager::CalculateScore(const GeneralCause* receivedCause) {
    BoardScoring::CalculateScore(State(), receivedCause);
}

void ZEVCauseManager::LogScore() {
    if (Rules::IRulebookConsole* logger = rules.Logger())
        BoardScoring::LogScore(*logger, State().player.playerScore);
}

}  // namespace ZEV::CauseManagement
