/*
 * Drives the interaction manager through the InputRig, by taps or direct calls, and checks the
 * selection, the log, the highlights and the accepted causes. A selection is a CellIndex: board
 * cells count from 1, while a negative x names a kind of tray box and y its index, as in (-2, 2)
 * for route die 2. Expected cells are worked out on copies of the rulebook, so the live match
 * stays as it was. Tests that write to the match state recompute the possible causes before they
 * use it. After a tap that sends a cause the rig must settle, because the veil swallows taps while
 * the action plays.
 */
#include <gtest/gtest.h>

#include "app/LocalizationManager.h"
#include "engine/ZEVCauseManager.h"
#include "match/HighlightPlan.h"
#include "match/tests/InputTestSupport.h"
#include "platform/PlayerPrefs.h"

namespace MatchTest {
namespace {

using SelectionPlan::kNoSelection;

// Joins the causes from index `from` on, one per line. Tests take the list's size as a mark before
// a tap, so an exact match also proves that no further cause was sent; with nothing new the result
// is empty.
std::string Text(const GameText::CauseList& causes, size_t from) {
    std::string text;
    for (size_t i = from; i < causes.size(); ++i) text += causes[i]->ToString() + "\n";
    return text;
}

// The cell part of a cause's text, with the leading space that joins it to the parameters: {3, 4}
// gives " Indexes[0] = CellIndex => x = 3, y = 4".
std::string At(CellIndex cell) {
    return " Indexes[0] = CellIndex => x = " + std::to_string(cell.x) + ", y = " + std::to_string(cell.y);
}

// The empty cells where an independent copy of the match takes the cause, in board order.
std::vector<CellIndex> Fits(const ZEVRules& rules, CauseId id, int32_t die) {
    std::vector<CellIndex> fits;
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y) {
            if (!rules.matchState.board.IsCellEmpty({x, y})) continue;
            // Each cell gets a fresh copy, since an accepted cause would fill the board and change
            // the answer for the cells after it.
            auto copy = rules.CopyRulebook();
            if (!Refused(Apply(*copy, *CellCause(id, {die}, CellIndex(x, y))))) fits.emplace_back(x, y);
        }
    return fits;
}

// The empty cells missing from `fits`, in the same board order as Fits, so the result can be
// compared with a highlight list element by element. With an empty `fits` it returns every empty
// cell.
std::vector<CellIndex> EmptyCellsBut(const ZEVMatchState& s, const std::vector<CellIndex>& fits) {
    std::vector<CellIndex> rest;
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y)
            if (s.board.IsCellEmpty({x, y}) &&
                std::find(fits.begin(), fits.end(), CellIndex(x, y)) == fits.end())
                rest.emplace_back(x, y);
    return rest;
}

// Follows one die through its placement, rotation, move and removal. Each step starts from the
// selection and board the step before left behind, so steps cannot be reordered or dropped alone.
TEST(Interaction, PlaceRotateMoveUndoAndDeselectByTaps) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(11)));
    rig.Begin();
    auto& c = rig.Controls();
    ZEVRules& rules = *rig.session->bridge->rulebook;

    rig.Tap(c.normalDiceButton[2]);
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# SET CHANGE LAST CLICKED -2 2"));
    EXPECT_EQ(c.lastClicked, CellIndex(-2, 2));
    // The highlighted cells are where an independent copy of the match refuses the die.
    const std::vector<CellIndex> fits = Fits(rules, CauseId::PlaceTile, 2);
    ASSERT_GE(fits.size(), 2u);
    ASSERT_FALSE(rig.session->display->highlights.empty());
    EXPECT_EQ(rig.session->display->highlights.back(), EmptyCellsBut(rules.matchState, fits));

    size_t mark = rig.Accepted().size();
    rig.TapCell(fits[0]);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = PlaceTile PlayerId = 0 Parameters[0] = 2" + At(fits[0]) + "\n");
    EXPECT_EQ(c.lastClicked, fits[0]);

    mark = rig.Accepted().size();
    // A second tap on the selected cell asks for a rotation, which the rules may take or refuse
    // for this face and cell. Both outcomes pass, but a refusal has to add to the display's
    // invalid list, so a tap that does nothing at all fails.
    const size_t refusals = rig.session->display->invalid.size();
    rig.TapCell(fits[0]);
    rig.Settle();
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# SET CHANGE LAST CLICKED -2 2 (" +
                                    std::to_string(fits[0].x) + "," + std::to_string(fits[0].y) + ")"));
    if (rig.Accepted().size() > mark)
        EXPECT_EQ(Text(rig.Accepted(), mark),
                  "CauseId = RotateTile PlayerId = 0 Parameters[0] = 0" + At(fits[0]) + "\n");
    else
        EXPECT_GT(rig.session->display->invalid.size(), refusals) << "a refused rotation plays its refusal";
    EXPECT_EQ(c.lastClicked, fits[0]) << "the selection stays";

    // A move: the removal, marked as a move's first half, then the placement.
    CellIndex target = kNoSelection;
    // Finds the first empty cell where the whole move, removal and placement together, passes a
    // dry run. Checking the placement alone would judge it with the tile still on its old cell.
    for (CellIndex cell : EmptyCellsBut(rules.matchState, {})) {
        ConsequenceList out;
        const auto move =
            SelectionPlan::Move(*rules.matchState.board.GetCell(fits[0]), cell, rules.matchState, {});
        if (SelectionPlan::DryRun(*rules.Simulator(), rules.matchState, move.batch, out)) {
            target = cell;
            break;
        }
    }
    ASSERT_NE(target, kNoSelection);
    mark = rig.Accepted().size();
    rig.TapCell(target);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = RemoveTile PlayerId = 0 Parameters[0] = 2" + At(fits[0]) +
                  "\nCauseId = PlaceTile PlayerId = 0 Parameters[0] = 2" + At(target) + "\n");
    // The cause's text shows only the first parameter, so the -1 that marks half a move has to be
    // checked on the parameters themselves.
    EXPECT_EQ(rig.Accepted()[mark]->parameters, (std::vector<int32_t>{2, -1}))
        << "the removal is a move's first half";
    EXPECT_EQ(c.lastClicked, target);
    EXPECT_TRUE(rules.matchState.board.IsCellEmpty(fits[0]));

    // The undo box takes the die back with a removal that names no cell; the die stays selected.
    mark = rig.Accepted().size();
    rig.Tap(c.undoNormalDiceButton[2]);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark), "CauseId = RemoveTile PlayerId = 0 Parameters[0] = 2\n");
    EXPECT_EQ(c.lastClicked, CellIndex(-2, 2));
    EXPECT_TRUE(rules.matchState.board.IsCellEmpty(target));

    // The same box again deselects and switches the highlights off.
    rig.Tap(c.normalDiceButton[2]);
    EXPECT_EQ(c.lastClicked, kNoSelection);
    EXPECT_TRUE(rig.session->display->highlights.back().empty());
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# Changed last clicked to "));

    // A placement where the die is refused sends nothing and keeps the die selected.
    rig.Tap(c.normalDiceButton[1]);
    const auto refusedCells = EmptyCellsBut(rules.matchState, Fits(rules, CauseId::PlaceTile, 1));
    ASSERT_FALSE(refusedCells.empty());
    mark = rig.Accepted().size();
    rig.TapCell(refusedCells[0]);
    // Settling although nothing is expected gives a wrongly sent cause the time to reach the list
    // before its size is compared.
    rig.Settle();
    EXPECT_EQ(rig.Accepted().size(), mark);
    EXPECT_EQ(c.lastClicked, CellIndex(-2, 1));
}

TEST(Interaction, AFactoryCopyIsPlacedAndUndone) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(5)));
    rig.Begin();
    auto& c = rig.Controls();
    ZEVRules& rules = *rig.session->bridge->rulebook;
    // The factory is switched on in the state instead of being played for. The possible causes
    // were computed without it, so they are recomputed before the copy is selected.
    rules.matchState.activeFactoryCounter = 1;
    rules.CauseManager().SetPossibleCauses(false);

    // Factory mode: route die 1 is the copy's source, then the copy goes on a cell where it fits.
    c.isFactoryModeActive = true;
    // This direct call stands for a tap on copy box 1. The y of the selection and the chosen
    // source die are therefore both 1.
    c.SetChangeLastClicked(-5, 1, rules.CreateSnapshot());
    EXPECT_EQ(c.lastClicked, CellIndex(-5, 1));
    EXPECT_EQ(c.currentlySelectedFactoryDuplicated, 1);
    const auto fits = Fits(rules, CauseId::PlaceFactoryDuplicated, 1);
    ASSERT_FALSE(fits.empty());
    size_t mark = rig.Accepted().size();
    rig.TapCell(fits[0]);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = PlaceFactoryDuplicated PlayerId = 0 Parameters[0] = 1" + At(fits[0]) + "\n");

    // The copy tapped on the board after another selection: factory mode goes; its undo box's call takes it
    // back at its cell.
    c.Deselect();
    rig.TapCell(fits[0]);
    EXPECT_FALSE(c.isFactoryModeActive);
    EXPECT_EQ(c.lastClicked, fits[0]);
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# SET CHANGE LAST CLICKED -5 1"));
    mark = rig.Accepted().size();
    // The same arguments chose a source earlier, with factory mode on. Now the mode is off and the
    // copy's cell is selected, so they take the copy back instead, and nothing stays selected.
    c.SetChangeLastClicked(-5, 1, rules.CreateSnapshot());
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = RemoveFactoryDuplicated PlayerId = 0 Parameters[0] = 1" + At(fits[0]) + "\n");
    EXPECT_EQ(c.lastClicked, kNoSelection);
    EXPECT_TRUE(rules.matchState.board.IsCellEmpty(fits[0]));

    // The route undo boxes carry 11 while factory mode is on: such a tap selects and sends nothing.
    c.isFactoryModeActive = true;
    mark = rig.Accepted().size();
    c.SetChangeLastClicked(-2, 11, rules.CreateSnapshot());
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# SET CHANGE LAST CLICKED -2 11"));
    EXPECT_EQ(c.lastClicked, kNoSelection);
    EXPECT_EQ(rig.Accepted().size(), mark);
}

// A face placed through the university has its own pair of causes, and moving it must use that
// pair for both halves.
TEST(Interaction, AFacePlacedThroughTheUniversityMovesThroughIt) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(9)));
    rig.Begin();
    auto& c = rig.Controls();
    ZEVRules& rules = *rig.session->bridge->rulebook;
    rules.matchState.activeUniversity = true;
    // Two refreshes follow the change of state: the first makes the rules offer the university's
    // causes, the second hands the controls a new snapshot, before the special box gets a real
    // tap.
    rules.CauseManager().SetPossibleCauses(false);
    c.UpdateInteractions(rules.CreateSnapshot());

    rig.Tap(c.specialDiceButton[3]);
    EXPECT_EQ(c.lastClicked, CellIndex(-3, 3));
    const auto fits = Fits(rules, CauseId::PlaceUniversity, 3);
    // One cell takes the face first and another is needed as the target of the move.
    ASSERT_GE(fits.size(), 2u);
    size_t mark = rig.Accepted().size();
    rig.TapCell(fits[0]);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = PlaceUniversity PlayerId = 0 Parameters[0] = 3" + At(fits[0]) + "\n");
    // The match must have recorded face 3 as the one placed through the university, since the move
    // below is expected to send university causes rather than plain special ones.
    ASSERT_EQ(rules.matchState.UsedUniversityIndex(), 3);

    CellIndex target = kNoSelection;
    // These cells fitted while the board lacked the face, so each is tried again as a full move
    // from fits[0] before it is tapped.
    for (CellIndex cell : fits)
        if (cell != fits[0]) {
            ConsequenceList out;
            const auto move =
                SelectionPlan::Move(*rules.matchState.board.GetCell(fits[0]), cell, rules.matchState, {});
            if (SelectionPlan::DryRun(*rules.Simulator(), rules.matchState, move.batch, out)) {
                target = cell;
                break;
            }
        }
    ASSERT_NE(target, kNoSelection);
    mark = rig.Accepted().size();
    rig.TapCell(target);
    rig.Settle();
    EXPECT_EQ(Text(rig.Accepted(), mark),
              "CauseId = RemoveUniversity PlayerId = 0 Parameters[0] = 3" + At(fits[0]) +
                  "\nCauseId = PlaceUniversity PlayerId = 0 Parameters[0] = 3" + At(target) + "\n");
    EXPECT_EQ(rig.Accepted()[mark]->parameters, (std::vector<int32_t>{3, -1}));
}

TEST(Interaction, TheVeilKeepsTapsFromTheBoardAndTheTrayUntilTheControlsAreBound) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(11)));
    auto& c = rig.Controls();
    // Before the start: only the start button answers.
    rig.Tap(c.normalDiceButton[0]);
    EXPECT_FALSE(rig.session->Logged("SET CHANGE LAST CLICKED"));
    rig.Begin();
    EXPECT_FALSE(rig.veil->activeSelf());
    // While an action plays, the veil is up again and a tap reaches nothing.
    const auto fits = Fits(*rig.session->bridge->rulebook, CauseId::PlaceTile, 0);
    // There is no settling between these two taps and the next pair: the placement must still be
    // playing when the veil is tested.
    rig.Tap(c.normalDiceButton[0]);
    rig.TapCell(fits[0]);
    EXPECT_TRUE(rig.veil->activeSelf());
    // The two taps above logged the same phrase, so the log is emptied before its absence is
    // checked.
    rig.session->log.clear();
    rig.Tap(c.normalDiceButton[1]);
    rig.TapCell(fits[1]);
    EXPECT_FALSE(rig.session->Logged("SET CHANGE LAST CLICKED"));
    rig.Settle();
    EXPECT_FALSE(rig.veil->activeSelf());
    // The box ignored a moment ago answers now, which shows that the veil, not the box itself,
    // held the earlier tap back.
    rig.Tap(c.normalDiceButton[1]);
    EXPECT_TRUE(rig.session->Logged("SET CHANGE LAST CLICKED -2 1"));
}

TEST(Interaction, ATutorialStepEnablesOnlyTheCellItNames) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(11)));
    rig.Begin();
    auto& c = rig.Controls();
    TutorialStepFilters step;
    step.interactionFilters = InteractionFilters::BOARD;
    // Counted from 0, unlike the cells of TapCell: {2, 3} here is boardButtons[2][3], which is
    // tapped below as {3, 4}.
    step.mainBoardIndex = {2, 3};
    c.ManagePossibleCausesInteractionsTutorial(step, false);
    for (int r = 0; r < 7; ++r)
        for (int col = 0; col < 7; ++col)
            EXPECT_EQ(c.boardButtons[r][col]->interactable(), r == 2 && col == 3) << r << "," << col;
    EXPECT_FALSE(c.normalDiceButton[0]->interactable());
    EXPECT_FALSE(c.passTurnButton->IsInteractable());
    rig.TapCell({3, 4});
    // No tray box was selected before this tap, so the log shows -1 -1 ahead of the cell.
    EXPECT_TRUE(rig.session->Logged("#INTERACTIONS# SET CHANGE LAST CLICKED -1 -1 (3,4)"));
    // Without this the line of the allowed tap would still be found and the check on the disabled
    // cell would fail.
    rig.session->log.clear();
    rig.TapCell({3, 3});
    EXPECT_FALSE(rig.session->Logged("SET CHANGE LAST CLICKED"));
}

TEST(Interaction, TheStoredProViewPicksTheSwitchButton) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(11)));
    auto& c = rig.Controls();
    // The rig makes no switch buttons, so the test adds two of its own before the controls are
    // initialized and bound.
    for (const char* name : {"SwitchBase", "SwitchPro"})
        c.switchUIButton.emplace_back(
            platform::GameObject::Create(name, rig.canvas)->AddComponent<platform::Button>());
    // Each row holds the stored value and whether the first and second button should show: 1 shows
    // the first, 0 the second, and 2 neither. Initialize runs again for each row to pick up the
    // new value.
    for (const auto& [proview, first, second] :
         std::vector<std::tuple<int, bool, bool>>{{1, true, false}, {0, false, true}, {2, false, false}}) {
        platform::PlayerPrefs::SetInt("PROVIEW", proview);
        c.Initialize(*rig.session->display);
        EXPECT_EQ(c.switchUIButton[0]->gameObject().activeSelf(), first) << proview;
        EXPECT_EQ(c.switchUIButton[1]->gameObject().activeSelf(), second) << proview;
    }
    rig.Begin();
    // The click is invoked directly because the last row, with value 2, left both buttons inactive
    // and out of reach of a tap. The display should receive a single switch, carrying the current
    // turn index.
    c.switchUIButton[1]->onClick.Invoke();
    EXPECT_EQ(rig.session->display->scoreViewSwitches, std::vector<int32_t>{rig.State().TurnIndex()});
}

TEST(Interaction, InvertingClearsTheSelectionAndSwapsTheHighlights) {
    InputRig rig(NewGame(MatchType::CustomGame, BaseConfig(11)));
    rig.Begin();
    auto& c = rig.Controls();
    // A die is selected first so that there is a selection and a highlight list for the inversion
    // to clear.
    rig.Tap(c.normalDiceButton[0]);
    c.InvertHighlights();
    EXPECT_TRUE(rig.session->display->inverted);
    EXPECT_EQ(c.lastClicked, kNoSelection);
    EXPECT_TRUE(rig.session->display->highlights.back().empty());
    // The call is a toggle, so a second one brings the display back to its normal highlights.
    c.InvertHighlights();
    EXPECT_FALSE(rig.session->display->inverted);
}

}  // namespace
}  // namespace MatchTest
