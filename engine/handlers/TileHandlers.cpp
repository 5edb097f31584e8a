/*
 * Draws, takes back and turns tiles on the board. The public handlers only pick an origin; Place
 * and Remove hold the shared steps, and the origin decides which dice, flags and counters are
 * touched. A change is tried on the board itself: the cell is saved, altered and tested, then put
 * back if the test fails. Dice flags and content counters follow only once the tile is accepted,
 * and the consequences come last. What Place writes into a cell, its die index and placement type,
 * is what Remove later uses to find and undo it.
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
using Rules::FaceType;

namespace {

// Takes an int because Origin is private to the manager. The table follows the order of the Origin
// enumerators and has no range check, so a new or moved enumerator must be matched here and in
// RemovedId.
ConsequenceId PlacedId(int origin) {
    constexpr ConsequenceId ids[] = {ConsequenceId::TilePlaced, ConsequenceId::SpecialTilePlaced,
                                     ConsequenceId::ExpansionTilePlaced, ConsequenceId::FactoryPlaced,
                                     ConsequenceId::UniversityPlaced};
    return ids[origin];
}

ConsequenceId RemovedId(int origin) {
    constexpr ConsequenceId ids[] = {ConsequenceId::TileRemoved, ConsequenceId::SpecialTileRemoved,
                                     ConsequenceId::ExpansionTileRemoved, ConsequenceId::FactoryRemoved,
                                     ConsequenceId::UniversityRemoved};
    return ids[origin];
}

}  // namespace

// The handlers for placing differ only in the origin they pass; isSimulation matters in Place for
// the tutorial rotation alone.
bool ZEVCauseManager::ManageTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                       bool calculateScore, bool isSimulation) {
    return Place(Origin::Route, receivedCause, consList, calculateScore, isSimulation);
}
bool ZEVCauseManager::ManageSpecialTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                              bool calculateScore, bool isSimulation) {
    return Place(Origin::Special, receivedCause, consList, calculateScore, isSimulation);
}
bool ZEVCauseManager::ManageExpansionTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                                bool calculateScore, bool isSimulation) {
    return Place(Origin::Expansion, receivedCause, consList, calculateScore, isSimulation);
}
bool ZEVCauseManager::ManageFactoryTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                              bool calculateScore, bool isSimulation) {
    return Place(Origin::Factory, receivedCause, consList, calculateScore, isSimulation);
}
bool ZEVCauseManager::ManageUniversityTilePlaced(const GeneralCause& receivedCause, ConsequenceList& consList,
                                                 bool calculateScore, bool isSimulation) {
    return Place(Origin::University, receivedCause, consList, calculateScore, isSimulation);
}

// Removal has no step that differs between a live match and a dry run, so the last parameter is
// ignored.
bool ZEVCauseManager::ManageTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                        bool calculateScore, bool) {
    return Remove(Origin::Route, receivedCause, consList, calculateScore);
}
bool ZEVCauseManager::ManageSpecialTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                               bool calculateScore, bool) {
    return Remove(Origin::Special, receivedCause, consList, calculateScore);
}
bool ZEVCauseManager::ManageExpansionTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                                 bool calculateScore, bool) {
    return Remove(Origin::Expansion, receivedCause, consList, calculateScore);
}
bool ZEVCauseManager::ManageFactoryTileRemoved(const GeneralCause& receivedCause, ConsequenceList& consList,
                                               bool calculateScore, bool) {
    return Remove(Origin::Factory, receivedCause, consList, calculateScore);
}
bool ZEVCauseManager::ManageUniversityTileRemoved(const GeneralCause& receivedCause,
                                                  ConsequenceList& consList, bool calculateScore, bool) {
    return Remove(Origin::University, receivedCause, consList, calculateScore);
}

// Returns true after changing the state and appending the placement, or false after appending one
// refusal. The tests run from the cause's form to the die, the cell and then the links, so the
// first one that fails decides the reported reason.
bool ZEVCauseManager::Place(Origin origin, const GeneralCause& receivedCause, ConsequenceList& consList,
                            bool calculateScore, bool isSimulation) {
    auto& state = State();
    auto& dices = state.dices;
    auto& board = state.board;
    // The origins share their source of faces: a factory copy shows the face of a route die, and a
    // university bonus shows one of the special faces. Only the bookkeeping further down tells
    // them apart.
    const bool byRoute = origin == Origin::Route || origin == Origin::Factory;
    const bool bySpecial = origin == Origin::Special || origin == Origin::University;
    const bool byExpansion = origin == Origin::Expansion;

    if (receivedCause.parameters.empty())
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    const int32_t p = receivedCause.parameters.front();
    // A route die beyond the four has no flags of its own.
    const size_t count = byRoute     ? std::min(dices.diceList.size(), dices.baseDiceAvailable.size())
                         : bySpecial ? dices.specialFaceList.size()
                                     : dices.expansionDiceList.size();
    if (p < 0 || static_cast<size_t>(p) >= count)
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    const auto at = static_cast<size_t>(p);

    const GeneralCauseWithIndexes* withIndexes = WithIndexes(receivedCause);
    if (!withIndexes) return RefusePlain(consList, receivedCause, InvalidType::InvalidCauseClass), false;
    const std::vector<CellIndex>& cells = withIndexes->cellIndexes;
    // Expansion refusals leave out the cells even when the caller passes them; the other origins
    // report them.
    auto refuse = [&](InvalidType why, std::vector<CellIndex> reported) {
        if (byExpansion)
            RefusePlain(consList, receivedCause, why);
        else
            RefuseWithCells(consList, receivedCause, why, std::move(reported));
        return false;
    };
    if (cells.empty()) return refuse(InvalidType::MissingCellIndex, {});
    const CellIndex target = cells.front();
    if (!IsInner(target)) return refuse(InvalidType::UnavailablePlaceIndex, cells);

    // A factory copy skips this test, and its case in the switch below leaves baseDiceAvailable
    // alone, so it can repeat a die that has already been drawn this turn.
    if (origin == Origin::Route && !dices.baseDiceAvailable[at])
        return refuse(InvalidType::UnavailableDice, cells);
    if (bySpecial && !dices.specialDiceAvailable[at]) return refuse(InvalidType::UnavailableDice, cells);
    // An expansion die showing Desert_Arid cannot be drawn even while its flag says it is
    // available.
    if (byExpansion && (!dices.expansionDiceAvailable[at] ||
                        dices.expansionDiceList[at].CurrentFace().FaceType() == FaceType::Desert_Arid))
        return refuse(InvalidType::UnavailableDice, cells);
    if (origin == Origin::Special && dices.usedSpecialDiceCounter >= 3 && dices.specialDiceUsedCurrentTurn)
        return refuse(InvalidType::SpecialDiceLimitExceeded, cells);
    if (!board.IsCellEmpty(target)) return refuse(InvalidType::AlreadyOccupied, cells);

    Cell& cell = *board.GetCell(target);
    // The link tests work on a cell that already shows the face, so the face is written to the
    // board first. This copy is what a failed test puts back.
    const Cell backup = cell;
    cell.PopulateWithDiceFace(byRoute     ? dices.diceList[at].CurrentFace()
                              : bySpecial ? dices.specialFaceList[at]
                                          : dices.expansionDiceList[at].CurrentFace());
    // Expansion faces go through a different link test from the rest and are refused as WrongLinks
    // instead of NotLinked.
    const bool fits = byExpansion ? board.CheckIfAnyPossibleLink(cell) : board.CheckIfLinkable(cell);
    if (!fits) {
        board.SetCell(target, backup);
        return refuse(byExpansion ? InvalidType::WrongLinks : InvalidType::NotLinked, cells);
    }

    // Marked as used only after the link test, so a refused tile leaves the bonus available.
    // Placement type 1 stays on the cell and is how removal recognises a bonus tile later.
    if (origin == Origin::University) {
        state.usedUniversity = true;
        state.usedUniversityIndex = p;
        cell.SetPlacementType(1);
    }

    // The default forces nothing. Dry runs do not ask the tutorial, and the callback is tested
    // first because calling an empty std::function throws.
    Rules::TutorialRotation forced;
    if (!isSimulation && rules.TutorialRotationCallback()) forced = rules.TutorialRotationCallback()();
    board.GetBestRotation(cell, forced.needCustomRotation, forced.finalRotation);
    // The links are set again only now, when the orientation of the new tile is settled.
    board.SetAllLinks(false);

    // Each case uses up what the tile was drawn from and writes the index into the cell. Remove
    // searches by that index and reverses the same fields, so a change here needs its counterpart
    // there.
    switch (origin) {
        case Origin::Route:
            dices.baseDiceAvailable[at] = false;
            cell.SetDiceIndex(p);
            break;
        case Origin::Special:
            dices.specialDiceUsedCurrentTurn = true;
            dices.usedSpecialDiceCounter += 1;
            dices.specialDiceAvailable[at] = false;
            // Records the turn of use: a face drawn in turn 4 stores 4, and removal sets it back
            // to -1.
            dices.specialDiceUsedInTurn[at] = state.turnIndex;
            cell.SetSpecialDiceIndex(p);
            break;
        case Origin::Expansion:
            dices.expansionDiceAvailable[at] = false;
            cell.SetExpansionDiceIndex(p);
            break;
        // Counts one more factory use instead of spending a die. Placement type 0 keeps this tile
        // apart from the route tile that carries the same die index, which has -1.
        case Origin::Factory:
            cell.SetDiceIndex(p);
            state.usedFactory += 1;
            cell.SetPlacementType(0);
            break;
        // The bonus uses up the special face but leaves specialDiceUsedCurrentTurn and
        // usedSpecialDiceCounter as they are, so it takes nothing from the ordinary special
        // allowance.
        case Origin::University:
            dices.specialDiceAvailable[at] = false;
            dices.specialDiceUsedInTurn[at] = state.turnIndex;
            cell.SetSpecialDiceIndex(p);
            break;
    }

    // Has to run before the activation test below, which reads the flag this call may just have
    // set.
    CountPlacedContent(state, cell, target, origin == Origin::University);

    Refresh(&receivedCause, calculateScore);

    consList.push_back(WithCells(receivedCause.playerId, PlacedId(static_cast<int>(origin)),
                                 receivedCause.parameters, cells));
    // Sent after each accepted placement while the bonus is active and unused, not just after the
    // one that activated it, so a receiver must accept repeats.
    if (origin != Origin::University && state.activeUniversity && !state.usedUniversity)
        consList.push_back(
            Plain(receivedCause.playerId, ConsequenceId::UniversityActivated, receivedCause.parameters));
    return true;
}

// Finds the tile, checks that nothing relies on it, takes it off on trial and keeps the result
// only if no other tile loses its link. A refusal returns false with the cell as it was; success
// gives back the die or face and the counters.
bool ZEVCauseManager::Remove(Origin origin, const GeneralCause& receivedCause, ConsequenceList& consList,
                             bool calculateScore) {
    auto& state = State();
    auto& dices = state.dices;
    auto& board = state.board;

    if (receivedCause.parameters.empty())
        return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    const int32_t p = receivedCause.parameters.front();

    CellIndex found = PublicAndInterfaces::kNoCell;
    // A factory copy is found by its cell, because the die index alone is ambiguous: the route
    // tile and its copies can all carry the same one. The other origins search the board by index.
    if (origin == Origin::Factory) {
        const GeneralCauseWithIndexes* withIndexes = WithIndexes(receivedCause);
        if (!withIndexes) return RefusePlain(consList, receivedCause, InvalidType::InvalidCauseClass), false;
        if (withIndexes->cellIndexes.empty())
            return RefusePlain(consList, receivedCause, InvalidType::MissingCellIndex), false;
        const CellIndex named = withIndexes->cellIndexes.front();
        if (!IsInner(named))
            return RefusePlain(consList, receivedCause, InvalidType::UnavailablePlaceIndex), false;
        const Cell& copy = *board.GetCell(named);
        if (copy.IsConfirmed())
            return RefuseWithCells(consList, receivedCause, InvalidType::AlreadyConfirmed, {named}), false;
        // Only an unconfirmed factory copy may go this way; anything else keeps its own removal.
        if (copy.PlacementType() != 0 || copy.Type() == FaceType::Empty)
            return RefuseWithCells(consList, receivedCause, InvalidType::WrongParameters, {named}), false;
        found = named;
    } else {
        const size_t count = origin == Origin::Route
                                 ? std::min(dices.diceList.size(), dices.baseDiceAvailable.size())
                             : origin == Origin::Expansion ? dices.expansionDiceList.size()
                                                           : dices.specialFaceList.size();
        if (p < 0 || static_cast<size_t>(p) >= count)
            return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
        // Confirmed tiles are passed over, so only those still open to change can be taken back.
        // The scan does not stop at a match; if several cells matched, the last one visited would
        // be used.
        ForEachInnerCell([&](CellIndex index) {
            const Cell& cell = *board.GetCell(index);
            if (cell.IsConfirmed() || cell.Type() == FaceType::Empty) return;
            bool match = false;
            switch (origin) {
                case Origin::Route:
                    // Without the test for -1, a factory copy of the same die, which has type 0,
                    // would match as well.
                    match = cell.PlacementType() == -1 && cell.BaseIndex() == p;
                    break;
                case Origin::Special:
                    // Placement type is not tested here, so a university bonus drawn with this
                    // face is found too; isBonus below then selects the right counters to undo.
                    match = cell.SpecialIndex() == p;
                    break;
                case Origin::Expansion:
                    match = cell.PlacementType() == -1 && cell.ExpansionIndex() == p;
                    break;
                case Origin::University:
                    match = cell.PlacementType() == 1 && cell.SpecialIndex() == p;
                    break;
                case Origin::Factory:
                    break;
            }
            if (match) found = index;
        });
        // Nothing of this turn carries that die or face.
        if (found.x == -1) return RefusePlain(consList, receivedCause, InvalidType::WrongParameters), false;
    }

    Cell& cell = *board.GetCell(found);
    // Read from the cell before it is reset, as cell refers to the board itself. For a factory
    // copy this is the die it shows, whatever index the cause gave.
    const int32_t reported = origin == Origin::Route || origin == Origin::Factory ? cell.BaseIndex()
                             : origin == Origin::Expansion                        ? cell.ExpansionIndex()
                                                                                  : cell.SpecialIndex();
    // Returns the cells to report when the tile supports a use already made, or nothing if it is
    // free to go. With one active factory and one use, removing that factory is blocked; with two
    // active and one use it is not. Likewise a university is held at a count of 3 once the bonus
    // is used, but not at 4.
    auto dependants = [&]() -> std::vector<CellIndex> {
        const CellSpecialContent content = board.GetCellSpecialContent(found);
        if (content == CellSpecialContent::Factory && state.usedFactory == state.activeFactoryCounter)
            return board.FindFactory();
        if (content == CellSpecialContent::University && state.usedUniversity &&
            board.UniversityCounter() == 3)
            return board.FindUniversities();
        return {};
    };
    // The tile that was to be removed comes first in the report, followed by the cells that
    // dependants returned.
    auto blocked = [&](const std::vector<CellIndex>& on) {
        std::vector<CellIndex> reportedCells{found};
        reportedCells.insert(reportedCells.end(), on.begin(), on.end());
        RefuseWithCells(consList, receivedCause, InvalidType::BlockedSpecial, std::move(reportedCells));
        return false;
    };

    // A university removal makes this check after the link test instead, so when both would fail
    // it reports NotRemovable where the other origins report BlockedSpecial.
    if (origin != Origin::University) {
        if (auto on = dependants(); !on.empty()) return blocked(on);
    }

    // Trial removal: the search for unlinked tiles needs the board without this tile and with its
    // links set again. The saved copy also supplies the content and placement type after the
    // reset.
    const Cell backup = cell;
    cell.ResetCell(found, backup.SpecialContent());
    board.SetAllLinks(false);
    std::vector<CellIndex> unlinked;
    BoardScoring::GetUnlinkedCells(board, unlinked);
    // Undoing the trial takes both steps: restoring the cell alone would leave the links as they
    // were set without it.
    if (!unlinked.empty()) {
        board.SetCell(found, backup);
        board.SetAllLinks(false);
        std::vector<CellIndex> reportedCells;
        // An expansion refusal lists only the tiles that would be cut off; for the others the
        // removed tile leads the list.
        if (origin != Origin::Expansion) reportedCells.push_back(found);
        reportedCells.insert(reportedCells.end(), unlinked.begin(), unlinked.end());
        RefuseWithCells(consList, receivedCause, InvalidType::NotRemovable, std::move(reportedCells));
        return false;
    }
    if (origin == Origin::University) {
        if (auto on = dependants(); !on.empty()) {
            board.SetCell(found, backup);
            board.SetAllLinks(false);
            return blocked(on);
        }
    }

    // A university bonus was never counted as a special face, whichever removal takes it back.
    const bool isBonus = backup.PlacementType() == 1;
    // Takes the saved copy because the cell on the board has been reset by now.
    const bool deactivated = UncountRemovedContent(state, backup, found);

    const auto at = static_cast<size_t>(reported);
    // Reverses the bookkeeping of Place. A factory copy never made its die unavailable, so only
    // the use count goes down.
    switch (origin) {
        case Origin::Route:
            dices.baseDiceAvailable[at] = true;
            break;
        case Origin::Expansion:
            dices.expansionDiceAvailable[at] = true;
            break;
        case Origin::Factory:
            state.usedFactory -= 1;
            break;
        case Origin::Special:
        case Origin::University:
            dices.specialDiceAvailable[at] = true;
            dices.specialDiceUsedInTurn[at] = -1;
            // Follows how the tile was drawn and not the origin of the cause: a bonus taken back
            // as a special tile frees the university bonus and leaves the ordinary special count
            // untouched.
            if (isBonus) {
                state.usedUniversity = false;
                state.usedUniversityIndex = -1;
            } else {
                dices.specialDiceUsedCurrentTurn = false;
                dices.usedSpecialDiceCounter -= 1;
            }
            break;
    }

    Refresh(&receivedCause, calculateScore);

    // The index comes from the cell, and a second parameter in the cause is answered with -1: a
    // cause with 2 and 5 for die 2 yields 2 and -1, while one with just 2 yields 2.
    std::vector<int32_t> parameters{reported};
    if (receivedCause.parameters.size() > 1) parameters.push_back(-1);
    auto removed =
        WithCells(receivedCause.playerId, RemovedId(static_cast<int>(origin)), parameters, {found});
    auto universityOff = [&] {
        if (deactivated)
            consList.push_back(Plain(receivedCause.playerId, ConsequenceId::UniversityDeactivated, {}));
    };
    // The order of the two consequences depends on the origin: removal first for route and special
    // tiles, deactivation first for expansion and factory tiles. A university removal sends no
    // deactivation, because its bonus tile was never counted and so cannot switch the bonus off.
    if (origin == Origin::Route || origin == Origin::Special) {
        consList.push_back(std::move(removed));
        universityOff();
    } else if (origin == Origin::University) {
        consList.push_back(std::move(removed));
    } else {
        universityOff();
        consList.push_back(std::move(removed));
    }
    return true;
}

// Turns an unconfirmed tile to the next orientation that leaves no tile unlinked. If none does,
// the cell and links are restored and the cause is refused with CantRotate.
bool ZEVCauseManager::ManageTileRotated(const GeneralCause& receivedCause, ConsequenceList& consList,
                                        bool calculateScore, bool) {
    auto& board = State().board;
    const GeneralCauseWithIndexes* withIndexes = WithIndexes(receivedCause);
    if (!withIndexes) return RefusePlain(consList, receivedCause, InvalidType::InvalidCauseClass), false;
    const std::vector<CellIndex>& cells = withIndexes->cellIndexes;
    if (cells.empty()) return RefusePlain(consList, receivedCause, InvalidType::MissingCellIndex), false;
    const CellIndex index = cells.front();
    if (!IsInner(index))
        return RefusePlain(consList, receivedCause, InvalidType::UnavailablePlaceIndex), false;

    Cell& slot = *board.GetCell(index);
    if (slot.IsConfirmed())
        return RefuseWithCells(consList, receivedCause, InvalidType::AlreadyConfirmed, cells), false;
    const size_t count = slot.PossibleOrientations().size();
    if (slot.Type() == FaceType::Empty || count == 0)
        return RefuseWithCells(consList, receivedCause, InvalidType::CantRotate, cells), false;

    // The slot itself is the working copy; the backup is the live cell as it was.
    Cell backup = slot;
    const int32_t from = static_cast<int32_t>(backup.CurrentOrientation());
    int32_t chosen = -1;
    // Tries at most as many turns as there are orientations and stops once the starting one comes
    // round again, so a tile with a single orientation ends without a choice. The links are set
    // again at each try, since the unlinked search has to see the turned tile.
    for (size_t attempt = 0; attempt < count; ++attempt) {
        const auto next = static_cast<int32_t>(board.GetNextPossibleRotation(slot));
        if (next == from) break;
        board.SetAllLinks(false);
        std::vector<CellIndex> unlinked;
        BoardScoring::GetUnlinkedCells(board, unlinked);
        if (unlinked.empty()) {
            chosen = next;
            break;
        }
    }

    if (chosen < 0) {
        board.SetCell(index, backup);
        board.SetAllLinks(false);
        return RefuseWithCells(consList, receivedCause, InvalidType::CantRotate, cells), false;
    }

    // Counts the turns from the old orientation to the chosen one, wrapping past the end. With
    // four orientations, going from 1 to 3 takes 2 turns, and going from 3 to 1 takes 4 - 3 + 1 =
    // 2.
    const int32_t steps = chosen > from ? chosen - from : static_cast<int32_t>(count) - from + chosen;
    // The turns are replayed on the saved cell, which then replaces the one used for the trials,
    // so nothing else the trials changed in it is kept.
    for (int32_t step = 0; step < steps; ++step) backup.SetNextRotation();
    board.SetCell(index, backup);
    board.SetAllLinks(false);
    SetPossibleCauses(false);
    // When the caller asks for no score, the usable flags are not recomputed here either.
    if (calculateScore) {
        CalculateScore(&receivedCause);
        SetUsableFlags();
    }
    SetPossibleCauses(false);
    consList.push_back(
        WithCells(receivedCause.playerId, ConsequenceId::TileRotated, receivedCause.parameters, cells));
    return true;
}

}  // namespace ZEV::CauseManagement
