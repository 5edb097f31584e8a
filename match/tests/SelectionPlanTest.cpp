/*
 * Checks how taps on the board and the tray become plans: which action follows, which causes are
 * sent and which highlight is shown. The last selection links the tests, as a CellIndex that is
 * either a board cell or a code with a negative x for a die in the tray. Plans are compared as
 * text or field by field, and some batches are also given to the engine, through DryRun or Apply,
 * to show that it accepts them. The highlight tests at the end compare the refused cells with a
 * search that tries each cell on its own copy of the rulebook.
 */
#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "match/HighlightPlan.h"
#include "match/SelectionPlan.h"

namespace {

using namespace EngineTest;
using namespace SelectionPlan;
using Op = Highlight::Op;

// One line for each cause, so a text comparison covers the number of causes and their order as
// well as their contents.
std::string Text(const CauseBatch& batch) {
    std::string text;
    for (const auto& cause : batch) text += cause->ToString() + "\n";
    return text;
}

// The first empty inner cell where the die's placement is accepted, or (-1,-1).
CellIndex FirstFit(ZEVRules& rules, CauseId id, int32_t die) {
    for (int32_t x = 1; x <= 7; ++x)
        for (int32_t y = 1; y <= 7; ++y) {
            if (!rules.matchState.board.IsCellEmpty(CellIndex(x, y))) continue;
            // Each try gets a new copy of the rulebook, so an accepted placement neither changes
            // the live match nor influences the next cell.
            auto copy = rules.CopyRulebook();
            if (!Refused(Apply(*copy, *CellCause(id, {die}, CellIndex(x, y))))) return {x, y};
        }
    return kNoSelection;
}

TEST(SelectionPlan, BoardTapTable) {
    const CellIndex s(2, 3), c(4, 4);
    struct Row {
        CellIndex lastClicked;
        CellIndex tapped;
        bool holdsTile;
        BoardAction action;
    };
    // In the code's first number -2 is a route die, -3 a special, -4 an expansion die and -5 the
    // source of a copy; the second number is its index. With such a code an empty cell is a place
    // to put the die, and with a board cell it is the target of a move. A cell that holds a tile
    // is selected, unless it is the selected one, which rotates.
    for (const Row& row : std::vector<Row>{
             {kNoSelection, c, true, BoardAction::Select},
             {kNoSelection, c, false, BoardAction::Nothing},
             {{-2, 1}, c, true, BoardAction::Select},
             {{-2, 1}, c, false, BoardAction::Place},
             {{-3, 5}, c, false, BoardAction::Place},
             {{-4, 0}, c, false, BoardAction::Place},
             {{-5, 3}, c, false, BoardAction::Place},
             {c, c, true, BoardAction::Rotate},
             {s, c, true, BoardAction::Select},
             {s, c, false, BoardAction::Move},
             // A cell code below 1 that names no die does nothing.
             {{0, 0}, c, false, BoardAction::Nothing},
             {{-6, 0}, c, false, BoardAction::Nothing},
         })
        EXPECT_EQ(ForBoardTap(row.lastClicked, row.tapped, row.holdsTile), row.action)
            << row.lastClicked.ToCompactString() << " " << row.holdsTile;
}

TEST(SelectionPlan, PlacementsFollowTheSelectionCode) {
    auto rules = MakeRules(BaseConfig(7));
    // The first value is the player, the second the route die chosen as the source for copies. The
    // copy below shows it: the code says 0, the cause carries 2.
    const Context ctx{0, 2};
    const CellIndex c(3, 3);
    EXPECT_EQ(Text(PlaceBatch({-2, 1}, c, rules->matchState, ctx)),
              "CauseId = PlaceTile PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 3, y = 3\n");
    EXPECT_EQ(
        Text(PlaceBatch({-3, 4}, c, rules->matchState, ctx)),
        "CauseId = PlaceSpecialTile PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 3, y = 3\n");
    EXPECT_EQ(
        Text(PlaceBatch({-4, 0}, c, rules->matchState, ctx)),
        "CauseId = PlaceExpansionTile PlayerId = 0 Parameters[0] = 0 Indexes[0] = CellIndex => x = 3, y = "
        "3\n");
    // A copy takes the route die chosen as its source, whatever the code's index.
    EXPECT_EQ(
        Text(PlaceBatch({-5, 0}, c, rules->matchState, ctx)),
        "CauseId = PlaceFactoryDuplicated PlayerId = 0 Parameters[0] = 2 Indexes[0] = CellIndex => x = 3, y "
        "= 3\n");
    // The same code places a university while one is active and not yet used. Once usedUniversity
    // is set, it is a plain special tile again.
    rules->matchState.activeUniversity = true;
    EXPECT_EQ(PlaceBatch({-3, 4}, c, rules->matchState, ctx).front()->causeId, CauseId::PlaceUniversity);
    rules->matchState.usedUniversity = true;
    EXPECT_EQ(PlaceBatch({-3, 4}, c, rules->matchState, ctx).front()->causeId, CauseId::PlaceSpecialTile);
    // With nothing selected the batch is empty, so callers can't assume there is a first cause.
    EXPECT_TRUE(PlaceBatch(kNoSelection, c, rules->matchState, ctx).empty());
    EXPECT_EQ(Text(RotateBatch(c, {3, 0})),
              "CauseId = RotateTile PlayerId = 3 Parameters[0] = 0 Indexes[0] = CellIndex => x = 3, y = 3\n");
}

// A move is the removal of the tile, marked as a move's first half, then its placement; the engine takes the
// pair and the die's tile ends on the new cell.
TEST(SelectionPlan, AMoveRemovesFirstThenPlacesAndTheEngineTakesBoth) {
    auto rules = MakeRules(BaseConfig(11));
    const CellIndex from = FirstFit(*rules, CauseId::PlaceTile, 2);
    ASSERT_NE(from, kNoSelection);
    ASSERT_FALSE(Refused(Apply(*rules, *CellCause(CauseId::PlaceTile, {2}, from))));
    const Context ctx{0, 0};
    // A cell the moved tile is accepted on.
    CellIndex target = kNoSelection;
    // Both loop conditions test the target, so the search stops at the first cell that fits and
    // doesn't overwrite it. The dry run includes the removal, because the die counts as placed
    // until its tile is taken off.
    for (int32_t x = 1; x <= 7 && target == kNoSelection; ++x)
        for (int32_t y = 1; y <= 7 && target == kNoSelection; ++y) {
            if (!rules->matchState.board.IsCellEmpty({x, y})) continue;
            ConsequenceList out;
            const auto& tile = *rules->matchState.board.GetCell(from);
            if (DryRun(*rules->Simulator(), rules->matchState,
                       Move(tile, {x, y}, rules->matchState, ctx).batch, out))
                target = {x, y};
        }
    ASSERT_NE(target, kNoSelection);
    const MovePlan move = Move(*rules->matchState.board.GetCell(from), target, rules->matchState, ctx);
    ASSERT_EQ(move.batch.size(), 2u);
    EXPECT_EQ(move.batch[0]->causeId, CauseId::RemoveTile);
    // The second parameter, -1, marks a removal that belongs to a move. A removal by the undo box
    // has the die's index alone.
    EXPECT_EQ(move.batch[0]->parameters, (std::vector<int32_t>{2, -1}));
    EXPECT_EQ(move.batch[1]->causeId, CauseId::PlaceTile);
    EXPECT_EQ(move.batch[1]->parameters, std::vector<int32_t>{2});
    // The fields are the operation, the die, whether its tile is already on the board, and whether
    // it is a university.
    EXPECT_EQ(move.highlight, (Highlight{Op::Base, 2, true, false}));

    // Taken before the dry run, to show that trying out both causes leaves no trace in the match.
    const std::string before = Fingerprint(rules->matchState);
    ConsequenceList dry;
    ASSERT_TRUE(DryRun(*rules->Simulator(), rules->matchState, move.batch, dry));
    EXPECT_EQ(Fingerprint(rules->matchState), before) << "a dry run leaves the live match alone";
    // The removal half reports two parameters, so the display leaves it to the placement.
    EXPECT_EQ(dry.front()->consequenceId, ConsequenceId::TileRemoved);
    EXPECT_EQ(dry.front()->parameters.size(), 2u);
    // Now for real and in order: the removal frees the die that the placement uses.
    for (const auto& cause : move.batch) ASSERT_FALSE(Refused(Apply(*rules, *cause)));
    EXPECT_TRUE(rules->matchState.board.IsCellEmpty(from));
    EXPECT_EQ(rules->matchState.board.GetCell(target)->BaseIndex(), 2);
}

TEST(SelectionPlan, MovesByTileKind) {
    auto rules = MakeRules(BaseConfig(3, Expansion::Wood));
    const Context ctx{0, 1};
    // Starts from a real cell of the board and overwrites the fields that decide the kind of tile.
    // The indexes that don't apply are -1; the placement type is 0 for a copy, 1 for a university
    // and -1 for a plain tile.
    auto cellWith = [&](int32_t base, int32_t special, int32_t expansion, int32_t placement) {
        ZEV::Rules::Cell cell = *rules->matchState.board.GetCell({2, 2});
        cell.SetType(FaceType::Base);
        cell.SetDiceIndex(base);
        cell.SetSpecialDiceIndex(special);
        cell.SetExpansionDiceIndex(expansion);
        cell.SetPlacementType(placement);
        return cell;
    };
    struct Row {
        ZEV::Rules::Cell from;
        CauseId removal, placement;
        int32_t removed, placed;
        Highlight highlight;
    };
    // Matches the special die 4 in the university's row below.
    rules->matchState.usedUniversityIndex = 4;
    // For most kinds the die that is removed is the one placed again. The copy differs: die 3 is
    // removed, but the new one comes from the context's source, die 1, and it has no highlight.
    const std::vector<Row> rows{
        {cellWith(1, -1, -1, -1), CauseId::RemoveTile, CauseId::PlaceTile, 1, 1, {Op::Base, 1, true, false}},
        {cellWith(3, -1, -1, 0), CauseId::RemoveFactoryDuplicated, CauseId::PlaceFactoryDuplicated, 3, 1, {}},
        {cellWith(-1, 2, -1, -1),
         CauseId::RemoveSpecialTile,
         CauseId::PlaceSpecialTile,
         2,
         2,
         {Op::Special, 2, true, false}},
        {cellWith(-1, 4, -1, 1),
         CauseId::RemoveUniversity,
         CauseId::PlaceUniversity,
         4,
         4,
         {Op::Special, 4, true, true}},
        {cellWith(-1, -1, 0, -1),
         CauseId::RemoveExpansionTile,
         CauseId::PlaceExpansionTile,
         0,
         0,
         {Op::Expansion, 0, true, false}},
    };
    for (const Row& row : rows) {
        const MovePlan move = Move(row.from, {5, 5}, rules->matchState, ctx);
        ASSERT_EQ(move.batch.size(), 2u);
        EXPECT_EQ(move.batch[0]->causeId, row.removal);
        EXPECT_EQ(move.batch[0]->parameters, (std::vector<int32_t>{row.removed, -1}));
        EXPECT_EQ(move.batch[1]->causeId, row.placement);
        EXPECT_EQ(move.batch[1]->parameters, std::vector<int32_t>{row.placed});
        EXPECT_EQ(move.highlight, row.highlight);
    }
    // An empty cell has nothing to move, which gives an empty batch and not an error.
    EXPECT_TRUE(Move(*rules->matchState.board.GetCell({3, 3}), {5, 5}, rules->matchState, ctx).batch.empty());
}

TEST(SelectionPlan, SelectingATileFromEachEarlierSelection) {
    ZEV::Rules::Cell route;
    route.SetType(FaceType::Base);
    route.SetDiceIndex(1);
    ZEV::Rules::Cell expansion;
    expansion.SetType(FaceType::Base);
    expansion.SetExpansionDiceIndex(0);
    ZEV::Rules::Cell copy = route;
    // Placement type 0 is what makes this route tile a copy; the die is still 1.
    copy.SetPlacementType(0);

    // From nothing: the old highlights go, and only an expansion tile shows its moves.
    SelectTilePlan plan = SelectTile(kNoSelection, route);
    EXPECT_TRUE(plan.leaveFactoryMode && plan.removeCanvas && plan.clearHighlightsFirst);
    EXPECT_EQ(plan.highlight.op, Op::None);
    EXPECT_EQ(SelectTile(kNoSelection, expansion).highlight, (Highlight{Op::Expansion, 0, true, false}));
    // From a die in the tray: factory mode stays, the canvas stays, the moves show.
    plan = SelectTile({-2, 0}, route);
    // None of the three may be set, since the selection that was in the tray is only being
    // replaced.
    EXPECT_FALSE(plan.leaveFactoryMode || plan.removeCanvas || plan.clearHighlightsFirst);
    EXPECT_EQ(plan.highlight, (Highlight{Op::Base, 1, true, false}));
    // From a copy source: factory mode goes and the box shows placed.
    plan = SelectTile({-5, 1}, copy);
    EXPECT_TRUE(plan.leaveFactoryMode && plan.markPlaced && plan.factoryUndo);
    EXPECT_EQ(plan.highlight, (Highlight{Op::Factory, 1, true, false}));
    // From another tile.
    plan = SelectTile({4, 4}, route);
    EXPECT_TRUE(plan.leaveFactoryMode && plan.removeCanvas);
    // The highlights aren't cleared first, unlike when nothing was selected.
    EXPECT_FALSE(plan.clearHighlightsFirst);
    EXPECT_EQ(plan.highlight.op, Op::Base);
}

TEST(SelectionPlan, TrayTaps) {
    auto rules = MakeRules(BaseConfig(5, Expansion::Desert));
    const Context ctx{0, 0};
    auto& live = rules->matchState;
    const auto tap = [&](int32_t type, int32_t index, CellIndex lastClicked, bool factory = false) {
        // The selected cell is looked up only if the last click was on the board; a tray code has
        // no cell and passes a null pointer. The live state is given twice, as the snapshot the
        // box was bound with and as the current state. The last check of this test separates the
        // two.
        const IReadonlyCell* selected = IsBoardCell(lastClicked) ? live.board.GetCell(lastClicked) : nullptr;
        return ForTrayTap(type, index, lastClicked, selected, live, live, factory, ctx);
    };
    // Out of the tray (the route undo boxes carry 11 in factory mode): nothing but the rebind.
    EXPECT_EQ(tap(-2, 11, kNoSelection).action, TrayAction::Ignore);
    EXPECT_EQ(tap(-3, 6, kNoSelection).action, TrayAction::Ignore);
    EXPECT_EQ(tap(-4, 2, kNoSelection).action, TrayAction::Ignore);
    EXPECT_EQ(tap(-2, -1, kNoSelection).action, TrayAction::Ignore);
    // The same box again.
    EXPECT_EQ(tap(-2, 1, {-2, 1}).action, TrayAction::Deselect);
    // Tapping a selected special box again also opens the expansion tray.
    EXPECT_TRUE(tap(-3, 1, {-3, 1}).openExpansionTray);
    // Available dice are selected with their highlights.
    EXPECT_EQ(tap(-2, 1, kNoSelection).highlight, (Highlight{Op::Base, 1, false, false}));
    EXPECT_EQ(tap(-3, 2, kNoSelection).highlight, (Highlight{Op::Special, 2, false, false}));
    EXPECT_EQ(tap(-4, 0, kNoSelection).highlight, (Highlight{Op::Expansion, 0, false, false}));
    EXPECT_EQ(tap(-5, 3, kNoSelection, true).action, TrayAction::SelectSource);
    // In factory mode a box with code -5 chooses the route die to copy, and the highlight names
    // that die.
    EXPECT_EQ(tap(-5, 3, kNoSelection, true).highlight, (Highlight{Op::Factory, 3, false, false}));

    // Route die 1 on the board, selected there: its box undoes it with a plain removal.
    const CellIndex at = FirstFit(*rules, CauseId::PlaceTile, 1);
    ASSERT_FALSE(Refused(Apply(*rules, *CellCause(CauseId::PlaceTile, {1}, at))));
    TrayPlan undo = tap(-2, 1, at);
    EXPECT_EQ(undo.action, TrayAction::Undo);
    // There is no cell in the text and no second parameter, so the engine gets an undo and not the
    // first half of a move.
    EXPECT_EQ(Text(undo.batch), "CauseId = RemoveTile PlayerId = 0 Parameters[0] = 1\n");
    EXPECT_EQ(undo.highlight.op, Op::None) << "a freed route die is selected bare";
    ConsequenceList out;
    EXPECT_TRUE(DryRun(*rules->Simulator(), live, undo.batch, out));
    // Not selected: its box finds it on the board.
    TrayPlan search = tap(-2, 1, kNoSelection);
    EXPECT_EQ(search.action, TrayAction::SearchBoard);
    EXPECT_EQ(search.found, at);
    // The third field is true because the die's tile is already on the board, unlike the
    // selections from the tray above.
    EXPECT_EQ(search.highlight, (Highlight{Op::Base, 1, true, false}));
    // Dice availability comes from the snapshot the box was bound with, not from the live state.
    const auto bound = live.Copy();
    live.dices.baseDiceAvailable[0] = false;
    EXPECT_EQ(ForTrayTap(-2, 0, kNoSelection, nullptr, *bound, live, false, ctx).action,
              TrayAction::SelectDie);
}

TEST(SelectionPlan, TheLogLinesOfBothTaps) {
    ZEV::Rules::Cell cell;
    // An empty cell logs -1 for both the code and the die. With placement type 0, the same route
    // die 2 changes its code from -2 to -5.
    EXPECT_EQ(BoardTapLog(cell, {3, 4}), "#INTERACTIONS# SET CHANGE LAST CLICKED -1 -1 (3,4)");
    cell.SetType(FaceType::Base);
    cell.SetDiceIndex(2);
    EXPECT_EQ(BoardTapLog(cell, {1, 7}), "#INTERACTIONS# SET CHANGE LAST CLICKED -2 2 (1,7)");
    cell.SetPlacementType(0);
    EXPECT_EQ(BoardTapLog(cell, {1, 7}), "#INTERACTIONS# SET CHANGE LAST CLICKED -5 2 (1,7)");
    EXPECT_EQ(TrayTapLog(-2, 0), "#INTERACTIONS# SET CHANGE LAST CLICKED -2 0");
}

// The highlighted cells are those where an independent rulebook copy refuses the die, cell by cell.
TEST(HighlightPlan, RefusedCellsEqualABruteForceOverRulebookCopies) {
    for (int32_t seed : {2, 9, 31}) {
        auto rules = MakeRules(BaseConfig(seed, Expansion::Wood));
        // Playing a turn first puts tiles on the board, so that the refusals depend on neighbours
        // as well as on the empty board's edges.
        PlayTurnGreedy(*rules);
        const auto snapshot = rules->CreateSnapshot();
        for (int32_t die = 0; die < 4; ++die) {
            std::vector<CellIndex> expected;
            // Walks x first and y second, since the vectors are compared in order and RefusedCells
            // must list its cells the same way. Occupied cells are left out: they are not
            // candidates for the die.
            for (int32_t x = 1; x <= 7; ++x)
                for (int32_t y = 1; y <= 7; ++y) {
                    if (!rules->matchState.board.IsCellEmpty({x, y})) continue;
                    auto copy = rules->CopyRulebook();
                    if (Refused(Apply(*copy, *CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y)))))
                        expected.push_back({x, y});
                }
            const std::string before = Fingerprint(rules->matchState);
            EXPECT_EQ(HighlightPlan::RefusedCells(*rules->Simulator(), rules->matchState, *snapshot,
                                                  {Op::Base, die, false, false}, kNoSelection, {0, 0}),
                      expected)
                << "seed " << seed << " die " << die;
            // The search works on the live state, so it has to put back whatever it tried.
            EXPECT_EQ(Fingerprint(rules->matchState), before);
        }
    }
}

TEST(HighlightPlan, BatchesPerOperation) {
    const Context ctx{0, 3};
    const CellIndex c(2, 5), selected(6, 6);
    // The target cell, the selected cell and the context stay the same throughout, so the
    // differences between the texts come from the highlight alone.
    const auto text = [&](Highlight h) { return Text(HighlightPlan::BatchFor(h, c, selected, ctx)); };
    EXPECT_EQ(text({Op::Base, 1, false, false}),
              "CauseId = PlaceTile PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 2, y = 5\n");
    // When the tile is already on the board, its removal comes first, as in a move, because the
    // die isn't free before that.
    EXPECT_EQ(text({Op::Base, 1, true, false}),
              "CauseId = RemoveTile PlayerId = 0 Parameters[0] = 1\n"
              "CauseId = PlaceTile PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 2, y = 5\n");
    // Above 9 the base operations stand for a copy: removed at the selected cell, placed from the source.
    EXPECT_EQ(
        text({Op::Base, 12, true, false}),
        "CauseId = RemoveFactoryDuplicated PlayerId = 0 Parameters[0] = 12 Indexes[0] = CellIndex => x = 6, "
        "y = 6\n"
        "CauseId = PlaceFactoryDuplicated PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 2, y "
        "= 5\n");
    // Both place a copy from the context's source, die 3. Neither the 12 nor the 0 reaches the
    // cause.
    EXPECT_EQ(text({Op::Base, 12, false, false}), text({Op::Factory, 0, false, false}));
    // Only the fourth field turns special die 4 into a university. Without it the same die gives
    // PlaceSpecialTile, as the next check shows.
    EXPECT_EQ(
        text({Op::Special, 4, true, true}),
        "CauseId = RemoveUniversity PlayerId = 0 Parameters[0] = 4\n"
        "CauseId = PlaceUniversity PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 2, y = 5\n");
    EXPECT_EQ(
        text({Op::Special, 4, false, false}),
        "CauseId = PlaceSpecialTile PlayerId = 0 Parameters[0] = 4 Indexes[0] = CellIndex => x = 2, y = 5\n");
    EXPECT_EQ(
        text({Op::Expansion, 1, true, false}),
        "CauseId = RemoveExpansionTile PlayerId = 0 Parameters[0] = 1\n"
        "CauseId = PlaceExpansionTile PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 2, y = "
        "5\n");
    // The removal of a copy names the selected cell (6,6) as well as the die, while route, special
    // and expansion removals name only the die.
    EXPECT_EQ(
        text({Op::Factory, 1, true, false}),
        "CauseId = RemoveFactoryDuplicated PlayerId = 0 Parameters[0] = 1 Indexes[0] = CellIndex => x = 6, "
        "y = 6\n"
        "CauseId = PlaceFactoryDuplicated PlayerId = 0 Parameters[0] = 3 Indexes[0] = CellIndex => x = 2, y "
        "= 5\n");
}

}  // namespace
