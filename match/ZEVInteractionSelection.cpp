// The taps of the match screen: a board cell or a tray box turned into a selection or into causes, and the
// highlights of where the selected die may go.
#include <utility>

#include "app/AudioManager.h"
#include "engine/ZEVRules.h"
#include "match/ConfirmPlan.h"
#include "match/HighlightPlan.h"
#include "match/IMatchDisplay.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/Debug.h"
#include "platform/ui/CanvasGroup.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDiceManager.h"
#include "view/dice/ZEVGraphicDieBox.h"

using namespace SelectionPlan;
using ZEV::CauseManagement::ConsequenceList;
using ZEV::CauseManagement::InvalidType;
using ZEV::Rules::CellSpecialContent;
using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;
using Op = Highlight::Op;

namespace {

using ButtonRef = ZEVInteractionManager::ButtonRef;

// Takes a null box, so callers can pass the result of BoxOf or BoardBox straight in without
// checking it.
void SetState(ZEVGraphicDieBox* box, int state) {
    if (box) box->SetState(state);
}

// Whether the undo box is that of a route die, special face or expansion die no longer in the tray.
bool OfDieOffTray(const ButtonRef& undo, const IDiceTrayControls& controls, const IReadonlyMatchState* live) {
    // With no button or no live match the answer is false, and ResetLastInteractionGraphic then
    // gives the box state 3, as it would for a die still in the tray.
    if (!undo || !live) return false;
    const std::pair<int32_t, const IDiceTrayControls::Buttons*> rows[] = {
        {kRouteDie, &controls.undoNormalDiceButton},
        {kSpecialFace, &controls.undoSpecialDiceButton},
        {kExpansionDie, &controls.undoExpansionDiceButton}};
    // A match is by button identity, and its position in the row is the die's index: the third
    // button of undoSpecialDiceButton asks whether special face 2 is in the tray. The shared
    // undoFactoryDiceButton is in none of these rows, so it falls through to false.
    for (const auto& [type, row] : rows)
        for (size_t i = 0; i < row->size(); ++i)
            if ((*row)[i] == undo) return !InTray(type, static_cast<int32_t>(i), *live);
    return false;
}

}  // namespace

// Looks below the button's node for the die graphic. The result is null for an empty ref or a
// button without such a box, so it has to be checked or handed to SetState.
ZEVGraphicDieBox* ZEVInteractionManager::BoxOf(const ButtonRef& button) {
    return button ? button->gameObject().GetComponentInChildren<ZEVGraphicDieBox>(true) : nullptr;
}

// An index outside the row, negative ones included, gives an empty ref instead of reading past the
// end. SetCanvasOnCurrentInteractions and BoxOf both accept that empty ref.
ButtonRef ZEVInteractionManager::At(const std::vector<ButtonRef>& buttons, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= buttons.size()) return {};
    return buttons[static_cast<size_t>(index)];
}

// Cells are 1-based and the slot lists 0-based, so cell (1,1) is read from [0][0]. The IsBoardCell
// test comes before the subtraction because lastClicked may hold a selection code such as (-2,i)
// instead of a cell.
ZEVGraphicDieBox* ZEVInteractionManager::BoardBox(CellIndex cell) const {
    ZEVGraphicBoardManager* board = graphic ? graphic->BoardManager() : nullptr;
    if (!board || !IsBoardCell(cell) || static_cast<size_t>(cell.x - 1) >= board->allInstantiatedSlots.size())
        return nullptr;
    const auto& column = board->allInstantiatedSlots[static_cast<size_t>(cell.x - 1)];
    if (static_cast<size_t>(cell.y - 1) >= column.size()) return nullptr;
    return column[static_cast<size_t>(cell.y - 1)].diceBox.Get();
}

// Prefers the button on the die box itself and falls back to the cell's own button from Initialize
// when the box is missing or has none. The result can still be null.
platform::Button* ZEVInteractionManager::BoardBoxButton(CellIndex cell) const {
    if (ZEVGraphicDieBox* box = BoardBox(cell))
        if (platform::Button* button = box->button()) return button;
    // There is no IsBoardCell test on this path: a coordinate of 0 or below wraps to a huge size_t
    // after the subtraction and fails the bounds checks below.
    const auto r = static_cast<size_t>(cell.x - 1), c = static_cast<size_t>(cell.y - 1);
    if (r < boardButtons.size() && c < boardButtons[r].size()) return boardButtons[r][c].Get();
    return nullptr;
}

// Lifts a button above its surroundings by giving its node its own sorted canvas. An existing
// canvas is reused, so repeated taps don't stack several on one node. Callers use order 15 for a
// die that is on the board and 17 for one picked in the tray; ResetLastInteractionGraphic(true)
// takes the canvas away again.
void ZEVInteractionManager::SetCanvasOnCurrentInteractions(const ButtonRef& button, int32_t sortingOrder) {
    if (!button) return;
    platform::GameObject& node = button->gameObject();
    auto* canvas = node.GetComponent<platform::Canvas>();
    if (!canvas) canvas = node.AddComponent<platform::Canvas>();
    // Without this flag a nested canvas keeps its parent's sorting and the order set next has no
    // effect.
    canvas->overrideSorting = true;
    canvas->sortingOrder = sortingOrder;
}

// Works on the two remembered buttons, not on lastClicked, so it must run before a tap stores new
// ones; otherwise the new selection is cleared and the old one stays lit. It leaves both refs in
// place. Pass false to keep the canvas on the button.
void ZEVInteractionManager::ResetLastInteractionGraphic(bool removeCanvas) {
    if (lastButtonSelected) {
        if (ZEVGraphicDieBox* box = BoxOf(lastButtonSelected)) {
            box->SetState(0);
            box->HideSelections();
        }
        // At once: the same box may take a new canvas in this tap.
        if (removeCanvas)
            if (auto* canvas = lastButtonSelected->gameObject().GetComponent<platform::Canvas>())
                platform::Object::DestroyImmediate(canvas);
    }
    // A placed die's undo box keeps the empty look its placement gave it.
    if (!OfDieOffTray(lastUndoButtonSelected, *this, Live())) SetState(BoxOf(lastUndoButtonSelected), 3);
}

// Drops the selection with its graphics and highlights, but leaves confirmations and factory mode
// alone.
void ZEVInteractionManager::Deselect() {
    lastClicked = kNoSelection;
    ResetLastInteractionGraphic(true);
    HighlightsOff();
}

// All or nothing: if one cause in the batch is refused, none is sent. An empty batch or a missing
// simulator or match also returns false, but then refused is left untouched, so a caller that
// plays it shows nothing.
bool ZEVInteractionManager::TrySend(const CauseBatch& batch, ConsequenceList* refused) {
    ZEVSimulator* simulator = Simulator();
    const MatchState* live = Live();
    if (!simulator || !live || batch.empty()) return false;
    ConsequenceList consequences;
    if (!DryRun(*simulator, *live, batch, consequences)) {
        if (refused) *refused = std::move(consequences);
        return false;
    }
    // The order matters, because the dry run approved the causes as this sequence.
    for (const auto& cause : batch) bridge->EnqueueCause(cause);
    return true;
}

// Each refusal gets its own coroutine, so several play side by side and this call returns at once.
// An empty list does nothing.
void ZEVInteractionManager::PlayInvalid(const ConsequenceList& consequences) {
    if (!graphic) return;
    for (const auto& consequence : consequences)
        StartCoroutine(graphic->ApplyInvalidConsequence(consequence));
}

void ZEVInteractionManager::HighlightsOff() {
    if (const MatchState* live = Live(); live && graphic) graphic->SetPlacementHighlights(*live, {});
}

// Marks the cells that RefusedCells reports for the given die. lastClicked is part of that
// question, so callers set it to the new selection first; with the old value the answer would be
// for the wrong die or tile.
void ZEVInteractionManager::ShowHighlight(const Highlight& highlight, const MatchState& snapshot) {
    ZEVSimulator* simulator = Simulator();
    const MatchState* live = Live();
    // Op::None leaves the present highlights as they are. Clearing them takes HighlightsOff.
    if (highlight.op == Op::None || !simulator || !live || !graphic) return;
    std::vector<const ZEV::Rules::Cell*> cells;
    for (CellIndex cell :
         HighlightPlan::RefusedCells(*simulator, *live, snapshot, highlight, lastClicked, Context()))
        cells.push_back(snapshot.Board().GetCell(cell));
    graphic->SetPlacementHighlights(snapshot, cells);
}

// This wrapper and those below only fill in a Highlight and pass it to ShowHighlight; i is the
// die's index in its own row.
void ZEVInteractionManager::SetBaseHighlights(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Base, i, false, false}, snapshot);
}
void ZEVInteractionManager::SetSpecialHighlights(int32_t i, const MatchState& snapshot,
                                                 bool usingUniversity) {
    ShowHighlight({Op::Special, i, false, usingUniversity}, snapshot);
}
// Forest and desert dice share Op::Expansion, so this and SetDesertHighlights make the same
// request.
void ZEVInteractionManager::SetForestHighlights(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Expansion, i, false, false}, snapshot);
}
void ZEVInteractionManager::SetDesertHighlights(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Expansion, i, false, false}, snapshot);
}
void ZEVInteractionManager::SetFactoryHighlights(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Factory, i, false, false}, snapshot);
}
// The WithRemove forms differ from the plain ones only in the third Highlight field, which is true
// here.
void ZEVInteractionManager::SetBaseHighlightsWithRemove(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Base, i, true, false}, snapshot);
}
void ZEVInteractionManager::SetSpecialHighlightsWithRemove(int32_t i, const MatchState& snapshot,
                                                           bool usingUniversity) {
    ShowHighlight({Op::Special, i, true, usingUniversity}, snapshot);
}
void ZEVInteractionManager::SetForestHighlightsWithRemove(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Expansion, i, true, false}, snapshot);
}
void ZEVInteractionManager::SetDesertHighlightsWithRemove(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Expansion, i, true, false}, snapshot);
}
void ZEVInteractionManager::SetFactoryHighlightsWithRemove(int32_t i, const MatchState& snapshot) {
    ShowHighlight({Op::Factory, i, true, false}, snapshot);
}

// Switching the display mode also drops the selection, so no highlights drawn for the earlier mode
// stay on the board.
void ZEVInteractionManager::InvertHighlights() {
    if (graphic) graphic->SetInverted(!graphic->Inverted());
    ResetLastInteractionGraphic(true);
    lastClicked = kNoSelection;
    HighlightsOff();
}

// Runs for each slider movement and sets the outlines directly: a value of 0.25 leaves them at
// alpha 0.75, and 1 hides them. Boxes without a stroke group are skipped.
void ZEVInteractionManager::OnPreConfirmDrag(float value) {
    ZEVGraphicBoardManager* board = graphic ? graphic->BoardManager() : nullptr;
    if (!board) return;
    for (const auto& column : board->allInstantiatedSlots)
        for (const auto& slot : column)
            if (ZEVGraphicDieBox* box = slot.diceBox.Get(); box && box->strokeCanvasGroup)
                box->strokeCanvasGroup->alpha = 1 - value;
}

// Shows the undo control for a factory copy and points the one shared undo button at that copy's
// source die.
void ZEVInteractionManager::SetFactoryUndo(const Snapshot& snapshot, CellIndex cellIndex, int32_t index) {
    ZEVGraphicDiceManager* tray = Tray();
    if (!tray) return;
    tray->SetFactoryUndo(snapshot, cellIndex, index);
    // The tray still receives an index of -1, but no tap is bound for it, since there is no source
    // die to undo.
    if (index == -1 || !undoFactoryDiceButton) return;
    // The button is shared by the factory copies, so the previous handler has to go first.
    // Otherwise one tap would run SetChangeLastClicked for the old source as well as the new one.
    undoFactoryDiceButton->onClick.RemoveAllListeners();
    // The snapshot is captured by value because the handler runs long after this call's reference
    // has ended. A later tap therefore brings the snapshot from binding time, while
    // SetChangeLastClicked does its dry runs on the live match.
    undoFactoryDiceButton->onClick.AddListener(
        *this, [this, index, snapshot] { SetChangeLastClicked(kCopySource, index, snapshot); });
}

// An onlyOneActivate of -1 means no factory undo is showing, so repeated calls are harmless.
void ZEVInteractionManager::RemoveFactoryUndo(const Snapshot& snapshot) {
    ZEVGraphicDiceManager* tray = Tray();
    if (tray && tray->onlyOneActivate != -1) tray->RemoveFactoryUndo(snapshot);
}

// The flag is cleared before the factory is updated, and one live snapshot serves both calls so
// that they work from the same state.
void ZEVInteractionManager::LeaveFactoryMode() {
    isFactoryModeActive = false;
    const Snapshot live = LiveSnapshot();
    UpdateFactory(live);
    RemoveFactoryUndo(live);
}

// Turning the mode on or off ends the current selection either way, so the next board tap starts
// without a chosen die.
void ZEVInteractionManager::ToggleFactoryMode(const Snapshot& snapshot) {
    CancelConfirmations(false);
    AudioManager::PlayParallel("FactoryButton");
    isFactoryModeActive = !isFactoryModeActive;
    ResetLastInteractionGraphic(true);
    UpdateFactory(snapshot);
    lastClicked = kNoSelection;
}

// Takes back whatever the sliders have begun, since another tap means the player has not
// confirmed. A half-confirmed slider loses its flag and runs its fallback; any other gets
// onCancel, which also covers one let go midway. Tray taps pass true for withPreTurn, while board
// taps and the factory toggle pass false and leave the pre-turn slider as it is.
void ZEVInteractionManager::CancelConfirmations(bool withPreTurn) {
    const auto arrow = [this](bool shown) {
        if (confirmArrow) confirmArrow->SetActive(shown);
    };
    if (resetTurnButton) {
        if (resetTurnPreConfirmed) {
            // The half-confirmed state is held twice, here and in the slider, and both must be
            // cleared together; the pass and pre-turn branches do the same.
            resetTurnPreConfirmed = false;
            resetTurnButton->preConfirmed = false;
            arrow(true);
            StartFallback(*resetTurnButton);
        } else {
            resetTurnButton->onCancel.Invoke();
            arrow(true);
        }
    }
    if (passTurnButton) {
        if (preConfirmed) {
            preConfirmed = false;
            passTurnButton->preConfirmed = false;
            SetConfirmStatus(false, false);
            StartFallback(*passTurnButton);
        } else {
            passTurnButton->onCancel.Invoke();
            SetConfirmStatus(false, false);
        }
    }
    if (withPreTurn && preTurnButton) {
        if (preTurnConfirmed) {
            preTurnConfirmed = false;
            preTurnButton->preConfirmed = false;
            // Reads lastClicked as it stood before the tap, because SetChangeLastClicked cancels
            // first and selects afterwards.
            SetConfirmStatusPreTurn(lastClicked.x == kSpecialFace, true);
            StartFallback(*preTurnButton);
        } else {
            preTurnButton->onCancel.Invoke();
            SetConfirmStatusPreTurn(lastClicked.x == kSpecialFace, false);
        }
    }
}

// Entry point for a tap on a board cell. ForBoardTap picks the action from the current selection,
// the tapped cell and whether that cell holds a tile. Confirmations are cancelled even when the
// tap leads to nothing.
void ZEVInteractionManager::SetBoardInteractions(CellIndex index) {
    CancelConfirmations(false);
    const MatchState* live = Live();
    const ZEV::Rules::Cell* cell = live ? live->Board().GetCell(index) : nullptr;
    if (!cell) return;
    platform::Debug::Log(BoardTapLog(*cell, index));
    switch (ForBoardTap(lastClicked, index, cell->Type() != FaceType::Empty)) {
        case BoardAction::Select:
            SelectTile(index);
            break;
        case BoardAction::Place:
            Place(index);
            break;
        case BoardAction::Rotate: {
            ConsequenceList refused;
            // Of the actions here, only a refused rotation plays its refusal; a refused placement
            // or move just leaves the board unchanged.
            if (!TrySend(RotateBatch(index, Context()), &refused)) PlayInvalid(refused);
            break;
        }
        case BoardAction::Move:
            Move(lastClicked, index);
            break;
        case BoardAction::Nothing:
            break;
    }
}

// Puts the selected die on the cell and makes that tile the new selection. With lastClicked at
// (-2,3), for example, the batch is for route die 3, the lit button is normalDiceButton[3], and
// lastClicked ends as the cell, so the next tap acts on the tile.
void ZEVInteractionManager::Place(CellIndex cell) {
    const MatchState* live = Live();
    ZEVSimulator* simulator = Simulator();
    if (!live || !simulator) return;
    const CauseBatch batch = PlaceBatch(lastClicked, cell, *live, Context());
    ConsequenceList consequences;
    // Uses DryRun directly instead of TrySend because the old graphics must be reset between
    // approval and sending. A refusal returns here with selection and graphics unchanged.
    if (batch.empty() || !DryRun(*simulator, *live, batch, consequences)) return;
    ButtonRef button;
    switch (lastClicked.x) {
        case kRouteDie:
            button = At(normalDiceButton, lastClicked.y);
            break;
        case kSpecialFace:
            button = At(specialDiceButton, lastClicked.y);
            break;
        case kExpansionDie:
            button = At(expansionDiceButton, lastClicked.y);
            break;
        default:
            // For a factory copy the button comes from the remembered source die, not from
            // lastClicked.
            button = At(factoryDiceButtons, currentlySelectedFactoryDuplicated);
            break;
    }
    // Noted now because lastClicked is overwritten with the cell before the answer is needed.
    const bool copy = lastClicked.x == kCopySource;
    // Runs before the causes go out, so the undo box is judged by the match as it was before the
    // placement. It also sets the old box to state 0, so the new state has to be set after it.
    ResetLastInteractionGraphic(false);
    for (const auto& cause : batch) bridge->EnqueueCause(cause);
    if (ZEVGraphicDieBox* box = BoxOf(button)) {
        box->SetState(1);
        box->SetBool("IsPlaced", true);
    }
    SetCanvasOnCurrentInteractions(button, 15);
    lastClicked = cell;
    if (copy) SetFactoryHighlightsWithRemove(currentlySelectedFactoryDuplicated, *live);
}

void ZEVInteractionManager::Move(CellIndex from, CellIndex to) {
    const MatchState* live = Live();
    const ZEV::Rules::Cell* tile = live ? live->Board().GetCell(from) : nullptr;
    if (!tile) return;
    // The namespace is spelled out because inside the class a plain Move would find this member
    // function; SelectTile below does the same.
    const MovePlan move = SelectionPlan::Move(*tile, to, *live, Context());
    if (TrySend(move.batch)) {
        // Set before ShowHighlight, which reads it. The parameter from is a copy, so it doesn't
        // change along with lastClicked.
        lastClicked = to;
        ShowHighlight(move.highlight, *live);
    }
    // Runs for both outcomes: after a move it lights the box on the new cell, after a refusal the
    // box on the old one.
    SetState(BoardBox(lastClicked), 1);
}

// Selects a tile already on the board together with the tray die it came from, so the undo box on
// that die lights up too. The steps are ordered: plan from the old selection, clear its graphics,
// then store and light the new one.
void ZEVInteractionManager::SelectTile(CellIndex cell) {
    const MatchState* live = Live();
    const ZEV::Rules::Cell* tile = live ? live->Board().GetCell(cell) : nullptr;
    if (!tile) return;
    const SelectTilePlan plan = SelectionPlan::SelectTile(lastClicked, *tile);
    if (plan.leaveFactoryMode) LeaveFactoryMode();
    AudioManager::PlayParallelWithRandom("TileSelect");
    if (plan.clearHighlightsFirst) HighlightsOff();
    ResetLastInteractionGraphic(plan.removeCanvas);
    // Only now may the old selection go, as the plan above was built from it.
    lastClicked = cell;
    ZEVGraphicDieBox* box = BoardBox(cell);
    if (box) {
        // Comes after the reset, which may have put this same box back to 0: a selected factory
        // copy keeps its board button in lastButtonSelected.
        box->SetState(1);
        if (plan.markPlaced) box->SetBool("IsPlaced", true);
    }
    // The tray row and its undo row run in parallel, so one die index finds both buttons. If the
    // index is outside a row, the refs are empty and the calls below do nothing.
    const auto selectFrom = [&](const std::vector<ButtonRef>& tray, const std::vector<ButtonRef>& undo) {
        lastButtonSelected = At(tray, plan.die);
        lastUndoButtonSelected = At(undo, plan.die);
        SetState(BoxOf(lastUndoButtonSelected), 4);
        SetCanvasOnCurrentInteractions(lastButtonSelected, 15);
    };
    switch (plan.kind) {
        case TileKind::FactoryCopy:
            SetFactoryUndo(LiveSnapshot(), cell, plan.die);
            // A copy uses up no tray die of its own, so the lifted button is the one on the board
            // cell and the undo button is the shared factory one.
            lastButtonSelected = ButtonRef(BoardBoxButton(cell));
            lastUndoButtonSelected = undoFactoryDiceButton;
            SetState(BoxOf(undoFactoryDiceButton), 4);
            SetCanvasOnCurrentInteractions(lastButtonSelected, 15);
            break;
        case TileKind::Route:
            selectFrom(normalDiceButton, undoNormalDiceButton);
            break;
        case TileKind::Special:
            selectFrom(specialDiceButton, undoSpecialDiceButton);
            break;
        case TileKind::Expansion:
            selectFrom(expansionDiceButton, undoExpansionDiceButton);
            break;
        case TileKind::Empty:
            break;
    }
    ShowHighlight(plan.highlight, *live);
    if (!box) return;
    platform::Ref<platform::GameObject> mark;
    // Only these four contents have a selection mark; for the rest mark stays empty and nothing is
    // switched on.
    switch (tile->SpecialContent()) {
        case CellSpecialContent::Research:
            mark = box->selectedResearch;
            break;
        case CellSpecialContent::Village:
            mark = box->selectedVillage;
            break;
        case CellSpecialContent::Factory:
            mark = box->selectedFactory;
            break;
        case CellSpecialContent::University:
            mark = box->selectedUniversity;
            break;
        default:
            break;
    }
    if (mark) mark->SetActive(true);
}

// Entry point for a tap on a tray box or its undo box. Type is one of the negative selection codes
// and index the position in that row. ForTrayTap decides the action from the selection, the given
// snapshot and the live match, and each branch below only carries it out.
void ZEVInteractionManager::SetChangeLastClicked(int32_t type, int32_t index, const Snapshot& snapshot) {
    CancelConfirmations(true);
    platform::Debug::Log(TrayTapLog(type, index));
    const MatchState* live = Live();
    if (!live || !snapshot) return;
    {
        // Clears the factory undo left by an earlier selection before the new tap is planned.
        const Snapshot current = LiveSnapshot();
        UpdateFactory(current);
        RemoveFactoryUndo(current);
    }
    // lastClicked holds either a cell or a negative selection code, so the board is asked only in
    // the first case.
    const ZEV::Rules::Cell* selected =
        IsBoardCell(lastClicked) ? live->Board().GetCell(lastClicked) : nullptr;
    const TrayPlan plan =
        ForTrayTap(type, index, lastClicked, selected, *snapshot, *live, isFactoryModeActive, Context());
    // Place later uses this to find the source die's button. An ignored tap keeps the earlier
    // source.
    if (plan.action != TrayAction::Ignore && type == kCopySource) currentlySelectedFactoryDuplicated = index;
    if (plan.openExpansionTray) SetExpansionTrayClosed(false);

    const std::vector<ButtonRef>* row = &normalDiceButton;
    const std::vector<ButtonRef>* undoRow = &undoNormalDiceButton;
    if (type == kSpecialFace) {
        row = &specialDiceButton;
        undoRow = &undoSpecialDiceButton;
    } else if (type == kExpansionDie) {
        row = &expansionDiceButton;
        undoRow = &undoExpansionDiceButton;
    }
    // For a copy source the rows above stay on the route dice, so the button is taken from
    // factoryDiceButtons, and the SearchBoard and SelectSource branches use undoFactoryDiceButton
    // in place of undo.
    const ButtonRef button = type == kCopySource ? At(factoryDiceButtons, index) : At(*row, index);
    const ButtonRef undo = At(*undoRow, index);

    switch (plan.action) {
        case TrayAction::Ignore:
            break;
        case TrayAction::Deselect:
            lastClicked = kNoSelection;
            ResetLastInteractionGraphic(true);
            HighlightsOff();
            platform::Debug::Log("#INTERACTIONS# Changed last clicked to " + lastClicked.ToString());
            break;
        case TrayAction::SelectDie:
            ResetLastInteractionGraphic(true);
            // The selection becomes the die itself: tapping route die 2 gives (-2,2), which Place
            // reads when a cell is tapped next.
            lastClicked = CellIndex(type, index);
            SetState(BoxOf(button), 1);
            SetState(BoxOf(undo), 3);
            lastUndoButtonSelected = undo;
            lastButtonSelected = button;
            SetCanvasOnCurrentInteractions(button, 17);
            ShowHighlight(plan.highlight, *live);
            break;
        case TrayAction::Undo: {
            ConsequenceList refused;
            ZEVSimulator* simulator = Simulator();
            // As in Place, the dry run is separate from sending so the reset can come in between.
            // A refusal plays and keeps the selection; without a simulator the list is empty and
            // nothing plays.
            if (!simulator || !DryRun(*simulator, *live, plan.batch, refused)) {
                PlayInvalid(refused);
                break;
            }
            ResetLastInteractionGraphic(false);
            for (const auto& cause : plan.batch) bridge->EnqueueCause(cause);
            // The die returns to the tray still selected, so the next cell tapped can take it
            // again.
            lastClicked = CellIndex(type, index);
            if (ZEVGraphicDieBox* box = BoxOf(button)) {
                box->SetState(1);
                box->SetBool("IsPlaced", false);
            }
            SetCanvasOnCurrentInteractions(button, 17);
            SetState(BoxOf(undo), 3);
            lastUndoButtonSelected = undo;
            lastButtonSelected = button;
            ShowHighlight(plan.highlight, *live);
            break;
        }
        case TrayAction::SearchBoard:
            ResetLastInteractionGraphic(true);
            // Leaves before plan.found is read, since it holds no cell here.
            if (!plan.found) break;
            lastClicked = *plan.found;
            if (type == kCopySource) {
                SetState(BoxOf(undoFactoryDiceButton), 4);
                lastUndoButtonSelected = undoFactoryDiceButton;
            } else {
                // A route die lights its tray box, while a special face or expansion die lights
                // the box on the board cell where it was found.
                SetState(type == kRouteDie ? BoxOf(button) : BoardBox(*plan.found), 1);
                SetState(BoxOf(undo), 4);
                lastUndoButtonSelected = undo;
            }
            lastButtonSelected = button;
            SetCanvasOnCurrentInteractions(button, 15);
            ShowHighlight(plan.highlight, *live);
            break;
        case TrayAction::SelectSource:
            ResetLastInteractionGraphic(true);
            lastClicked = CellIndex(kCopySource, index);
            SetState(BoxOf(button), 1);
            lastUndoButtonSelected = undoFactoryDiceButton;
            lastButtonSelected = button;
            SetCanvasOnCurrentInteractions(button, 17);
            ShowHighlight(plan.highlight, *live);
            break;
        case TrayAction::UndoCopy: {
            ResetLastInteractionGraphic(false);
            ConsequenceList refused;
            if (TrySend(plan.batch, &refused)) {
                // Dropping both refs along with the selection keeps the next reset from touching
                // boxes of a copy that is gone.
                lastClicked = kNoSelection;
                lastUndoButtonSelected = {};
                lastButtonSelected = {};
            } else {
                PlayInvalid(refused);
            }
            break;
        }
    }
    // Reached after each action, including ignored and refused taps, because the tap has already
    // cancelled confirmations and updated the factory by then.
    UpdateInteractions(snapshot);
}
