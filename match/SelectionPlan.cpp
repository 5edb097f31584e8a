/*
 * Turns taps on the board and the tray into plans: plain values that hold an action, a batch of
 * causes and a highlight. ForBoardTap classifies a board tap, after which PlaceBatch, RotateBatch
 * or Move supplies the causes, or SelectTile the new selection; ForTrayTap decides a tray tap on
 * its own. These functions read the match state and keep nothing between calls, so the same inputs
 * give the same plan. DryRun alone acts on something, the simulator it is handed. KindOf is the
 * common test that tells tiles apart, and its order of checks is what Move, SelectTile and the log
 * lines rest on.
 */
#include "match/SelectionPlan.h"

#include <memory>
#include <utility>
#include <vector>

#include "engine/GeneralCause.h"

namespace SelectionPlan {

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::CauseManagement::GeneralCauseWithIndexes;
using ZEV::CauseManagement::InvalidType;
using ZEV::Rules::FaceType;
using Op = Highlight::Op;

namespace {

// A cause bound to a cell: the cell travels as a list of one index, beside the integer parameters.
std::shared_ptr<const GeneralCause> At(const Context& ctx, CauseId id, std::vector<int32_t> parameters,
                                       CellIndex cell) {
    return std::make_shared<GeneralCauseWithIndexes>(ctx.localId, id, std::move(parameters),
                                                     std::vector<CellIndex>{cell});
}

// A cause without a cell, for the tray undo, which passes the die index alone.
std::shared_ptr<const GeneralCause> Plain(const Context& ctx, CauseId id, std::vector<int32_t> parameters) {
    return std::make_shared<GeneralCause>(ctx.localId, id, std::move(parameters));
}

// Null counts as holding nothing, so the cell of a selection that is no board cell can be passed
// straight in.
bool HoldsUnconfirmedTile(const IReadonlyCell* cell) {
    return cell && cell->Type() != FaceType::Empty && !cell->IsConfirmed();
}

// The die index a tray row reads from a cell.
int32_t IndexFor(int32_t type, const IReadonlyCell& cell) {
    switch (type) {
        case kSpecialFace:
            return cell.SpecialIndex();
        case kExpansionDie:
            return cell.ExpansionIndex();
        // Copies carry the base index of their source die, so route dice and copies read the same
        // field.
        default:
            return cell.BaseIndex();
    }
}

// Every unconfirmed tile of the die, in board order over the whole grid; the last one wins.
std::optional<CellIndex> Search(const IReadonlyMatchState& live, int32_t type, int32_t index,
                                bool ordinaryOnly) {
    // Each match overwrites the one before, with x as the outer loop: matches at (2,5) and (3,1)
    // give (3,1).
    std::optional<CellIndex> found;
    const auto& board = live.Board();
    for (int32_t x = 0; x < board.StoredXSize(); ++x)
        for (int32_t y = 0; y < board.StoredYSize(); ++y) {
            const IReadonlyCell* cell = board.GetCell(CellIndex(x, y));
            if (!cell || cell->IsConfirmed() || cell->Type() == FaceType::Empty) continue;
            if (IndexFor(type, *cell) != index) continue;
            // Placement type 0 is a factory copy, which shares its base index with a route die.
            // Without this test a search for route die 1 could return the copy of die 1.
            if (ordinaryOnly && cell->PlacementType() != -1) continue;
            found = CellIndex(x, y);
        }
    return found;
}

// Only the expansion list is checked against its size, since its length depends on the match. For
// the other rows the caller must have compared index with TrayCount first; a negative index would
// turn into a huge size_t. The copy source has no availability of its own and gets false.
bool Available(int32_t type, int32_t index, const IReadonlyMatchState& snapshot) {
    const auto& dice = snapshot.Dices();
    const auto at = static_cast<size_t>(index);
    switch (type) {
        case kRouteDie:
            return dice.BaseDiceAvailable()[at];
        case kSpecialFace:
            return dice.SpecialDiceAvailable()[at];
        case kExpansionDie:
            return at < dice.ExpansionDiceAvailable().size() && dice.ExpansionDiceAvailable()[at];
        default:
            return false;
    }
}

Op RowOp(int32_t type) {
    switch (type) {
        case kSpecialFace:
            return Op::Special;
        case kExpansionDie:
            return Op::Expansion;
        default:
            return Op::Base;
    }
}

}  // namespace

// The placement type is tested before the indexes because a copy has a base index too. Tested
// later, a copy with base index 2 would pass for route tile 2, and Move would remove it with
// RemoveTile instead of RemoveFactoryDuplicated. A cell that is not empty but has no index set
// still counts as Empty.
TileKind KindOf(const IReadonlyCell& cell) {
    if (cell.Type() == FaceType::Empty) return TileKind::Empty;
    if (cell.PlacementType() == 0) return TileKind::FactoryCopy;
    if (cell.BaseIndex() >= 0) return TileKind::Route;
    if (cell.SpecialIndex() >= 0) return TileKind::Special;
    if (cell.ExpansionIndex() >= 0) return TileKind::Expansion;
    return TileKind::Empty;
}

// Goes through KindOf instead of taking the first index that is set, so that the index belongs to
// the kind CodeOf reports for the same cell.
int32_t DieOf(const IReadonlyCell& cell) {
    switch (KindOf(cell)) {
        case TileKind::FactoryCopy:
        case TileKind::Route:
            return cell.BaseIndex();
        case TileKind::Special:
            return cell.SpecialIndex();
        case TileKind::Expansion:
            return cell.ExpansionIndex();
        case TileKind::Empty:
            break;
    }
    return -1;
}

int32_t CodeOf(TileKind kind) {
    switch (kind) {
        case TileKind::FactoryCopy:
            return kCopySource;
        case TileKind::Route:
            return kRouteDie;
        case TileKind::Special:
            return kSpecialFace;
        case TileKind::Expansion:
            return kExpansionDie;
        case TileKind::Empty:
            break;
    }
    return kNothing;
}

std::string BoardTapLog(const IReadonlyCell& cell, CellIndex tapped) {
    return "#INTERACTIONS# SET CHANGE LAST CLICKED " + std::to_string(CodeOf(KindOf(cell))) + " " +
           std::to_string(DieOf(cell)) + " " + tapped.ToCompactString();
}

std::string TrayTapLog(int32_t type, int32_t index) {
    return "#INTERACTIONS# SET CHANGE LAST CLICKED " + std::to_string(type) + " " + std::to_string(index);
}

// The order of the tests decides. A tile under the tap is selected before placing or moving is
// considered, so neither action is chosen for an occupied cell. On an empty cell, lastClicked
// (-2,1) gives Place, (3,4) gives Move and (-1,-1) gives Nothing.
BoardAction ForBoardTap(CellIndex lastClicked, CellIndex tapped, bool tappedHoldsTile) {
    // Must come first: a second tap on a tile would otherwise select it again, and one on a
    // selected cell that is now empty would become a move onto itself.
    if (lastClicked == tapped && IsBoardCell(lastClicked))
        return tappedHoldsTile ? BoardAction::Rotate : BoardAction::Nothing;
    if (tappedHoldsTile) return BoardAction::Select;
    if (IsDieCode(lastClicked)) return BoardAction::Place;
    if (IsBoardCell(lastClicked)) return BoardAction::Move;
    return BoardAction::Nothing;
}

CauseBatch PlaceBatch(CellIndex lastClicked, CellIndex cell, const IReadonlyMatchState& live,
                      const Context& ctx) {
    // A die code keeps the die index in y: (-3,4) places special face 4.
    const int32_t i = lastClicked.y;
    switch (lastClicked.x) {
        case kRouteDie:
            return {At(ctx, CauseId::PlaceTile, {i}, cell)};
        case kSpecialFace: {
            // The same special face is placed through the University only while that is active and
            // not yet used.
            const bool university = live.ActiveUniversity() && !live.UsedUniversity();
            return {At(ctx, university ? CauseId::PlaceUniversity : CauseId::PlaceSpecialTile, {i}, cell)};
        }
        case kExpansionDie:
            return {At(ctx, CauseId::PlaceExpansionTile, {i}, cell)};
        case kCopySource:
            // The parameter is the source die from the context, not the index in lastClicked.
            return {At(ctx, CauseId::PlaceFactoryDuplicated, {ctx.copySource}, cell)};
        default:
            return {};
    }
}

CauseBatch RotateBatch(CellIndex cell, const Context& ctx) {
    return {At(ctx, CauseId::RotateTile, {0}, cell)};
}

// Each batch lists the removal before the placement, so that the die is off its old cell when the
// new one is tried.
MovePlan Move(const IReadonlyCell& from, CellIndex to, const IReadonlyMatchState& live, const Context& ctx) {
    const CellIndex s = from.Index();
    MovePlan move;
    switch (KindOf(from)) {
        case TileKind::Route: {
            const int32_t b = from.BaseIndex();
            move.batch = {At(ctx, CauseId::RemoveTile, {b, -1}, s), At(ctx, CauseId::PlaceTile, {b}, to)};
            move.highlight = {Op::Base, b, true, false};
            break;
        }
        case TileKind::FactoryCopy: {
            const int32_t b = from.BaseIndex();
            // The removal names the die the copy on the cell carries, the placement the current
            // source of the context. The highlight stays None.
            move.batch = {At(ctx, CauseId::RemoveFactoryDuplicated, {b, -1}, s),
                          At(ctx, CauseId::PlaceFactoryDuplicated, {ctx.copySource}, to)};
            break;
        }
        case TileKind::Special: {
            const int32_t f = from.SpecialIndex();
            // One test picks both causes, so removal and placement stay of the same sort: with
            // UsedUniversityIndex 3, face 3 moves as a University tile and face 2 as an ordinary
            // one.
            const bool university = live.UsedUniversityIndex() == f;
            move.batch = {
                At(ctx, university ? CauseId::RemoveUniversity : CauseId::RemoveSpecialTile, {f, -1}, s),
                At(ctx, university ? CauseId::PlaceUniversity : CauseId::PlaceSpecialTile, {f}, to)};
            move.highlight = {Op::Special, f, true, university};
            break;
        }
        case TileKind::Expansion: {
            const int32_t e = from.ExpansionIndex();
            move.batch = {At(ctx, CauseId::RemoveExpansionTile, {e, -1}, s),
                          At(ctx, CauseId::PlaceExpansionTile, {e}, to)};
            move.highlight = {Op::Expansion, e, true, false};
            break;
        }
        case TileKind::Empty:
            break;
    }
    return move;
}

SelectTilePlan SelectTile(CellIndex lastClicked, const IReadonlyCell& tile) {
    SelectTilePlan plan;
    // Any code outside -5 to -2 with x below 1 counts as nothing, x = 0 included.
    const bool fromNothing = !IsDieCode(lastClicked) && !IsBoardCell(lastClicked);
    const bool fromDie = IsDieCode(lastClicked);
    // Only a selection of route, special or expansion die leaves factory mode as it is.
    plan.leaveFactoryMode = !fromDie || lastClicked.x == kCopySource;
    plan.removeCanvas = !fromDie;
    plan.clearHighlightsFirst = fromNothing;
    plan.markPlaced = lastClicked.x == kCopySource;
    plan.kind = KindOf(tile);
    plan.die = DieOf(tile);
    switch (plan.kind) {
        case TileKind::FactoryCopy:
            plan.factoryUndo = true;
            plan.highlight = {Op::Factory, plan.die, true, false};
            break;
        case TileKind::Route:
            plan.highlight = {Op::Base, plan.die, true, false};
            break;
        case TileKind::Special:
            plan.highlight = {Op::Special, plan.die, true, tile.PlacementType() == 1};
            break;
        case TileKind::Expansion:
            plan.highlight = {Op::Expansion, plan.die, true, false};
            break;
        case TileKind::Empty:
            break;
    }
    // From no selection only an expansion tile shows where it could go.
    if (fromNothing && plan.kind != TileKind::Expansion) plan.highlight = {};
    return plan;
}

int32_t TrayCount(int32_t type, const IReadonlyMatchState& state) {
    switch (type) {
        case kRouteDie:
        case kCopySource:
            return static_cast<int32_t>(ZEV::Rules::ZEVDices::kBaseDiceCount);
        case kSpecialFace:
            return static_cast<int32_t>(ZEV::Rules::ZEVDices::kSpecialFaceCount);
        case kExpansionDie:
            return static_cast<int32_t>(state.Dices().ExpansionDices().size());
        default:
            // No index is below 0, so an unknown type makes InTray false and ForTrayTap answer
            // Ignore.
            return 0;
    }
}

bool InTray(int32_t type, int32_t index, const IReadonlyMatchState& live) {
    // The range tests must stay ahead of Available: && stops at the first false, which keeps a bad
    // index from reaching its lists.
    return type != kCopySource && index >= 0 && index < TrayCount(type, live) && Available(type, index, live);
}

TrayPlan ForTrayTap(int32_t type, int32_t index, CellIndex lastClicked, const IReadonlyCell* selected,
                    const IReadonlyMatchState& snapshot, const IReadonlyMatchState& live, bool factoryMode,
                    const Context& ctx) {
    TrayPlan plan;
    // The route undo boxes carry 11 while factory mode is on: no die of the tray.
    if (index < 0 || index >= TrayCount(type, snapshot) || index >= TrayCount(type, live)) return plan;
    // Set ahead of the other returns, so a Deselect in the special row carries it too.
    plan.openExpansionTray = type == kSpecialFace;
    if (lastClicked == CellIndex(type, index)) {
        plan.action = TrayAction::Deselect;
        return plan;
    }
    const bool selectedTile = HoldsUnconfirmedTile(selected);

    if (type == kCopySource) {
        // In factory mode the tap only names the die to copy; neither its availability nor the
        // board matters.
        if (factoryMode) {
            plan.action = TrayAction::SelectSource;
            plan.highlight = {Op::Factory, index, false, false};
            return plan;
        }
        if (selectedTile && selected->BaseIndex() == index) {
            plan.action = TrayAction::UndoCopy;
            plan.batch = {At(ctx, CauseId::RemoveFactoryDuplicated, {index}, selected->Index())};
            return plan;
        }
        plan.action = TrayAction::SearchBoard;
        // Searching as kRouteDie reads the base index. With a tile selected, copies of the die are
        // found as well; without one, only tiles with placement type -1.
        plan.found = Search(live, kRouteDie, index, !selectedTile);
        plan.highlight = selectedTile ? Highlight{Op::Base, index, true, false}
                                      : Highlight{Op::Factory, index, true, false};
        return plan;
    }

    // Tested before the undo: a die still in the tray is picked up whatever tile is selected, and
    // only a used one goes on to undo or search.
    if (Available(type, index, snapshot)) {
        plan.action = TrayAction::SelectDie;
        plan.highlight = {RowOp(type), index, false, false};
        return plan;
    }
    if (selectedTile && IndexFor(type, *selected) == index) {
        plan.action = TrayAction::Undo;
        // These parameters hold only the die index, without the -1 that Move appends to its
        // removals.
        switch (type) {
            case kRouteDie:
                plan.batch = {Plain(ctx, CauseId::RemoveTile, {index})};
                break;
            case kSpecialFace:
                plan.batch = {Plain(
                    ctx,
                    selected->PlacementType() == 1 ? CauseId::RemoveUniversity : CauseId::RemoveSpecialTile,
                    {index})};
                break;
            default:
                plan.batch = {Plain(ctx, CauseId::RemoveExpansionTile, {index})};
                // A freed expansion die shows where it may go again; the others are selected bare.
                plan.highlight = {Op::Expansion, index, false, false};
                break;
        }
        return plan;
    }
    plan.action = TrayAction::SearchBoard;
    // The filter concerns the route row alone, the one whose index is shared with copies.
    plan.found = Search(live, type, index, type == kRouteDie && !selectedTile);
    plan.highlight = {RowOp(type), index, true, false};
    // The cell may be read without a null test: Search returns only cells that it got from this
    // same board and found not null.
    if (type == kSpecialFace && plan.found)
        plan.highlight.university = live.Board().GetCell(*plan.found)->PlacementType() == 1;
    return plan;
}

bool DryRun(ZEVSimulator& simulator, const IReadonlyMatchState& live, const CauseBatch& batch,
            ZEV::CauseManagement::ConsequenceList& consequences) {
    // Starts each run from the live state, so that an earlier dry run has no bearing on this one.
    simulator.ForceState(live);
    simulator.SimulateCauseBatch(batch, consequences);
    // The list belongs to the caller and stays filled after either result.
    for (const auto& consequence : consequences)
        if (consequence->invalidType != InvalidType::None) return false;
    return true;
}

}  // namespace SelectionPlan
