/*
 * Checks the pure decisions behind the confirm controls and the tutorial's input locks, with no
 * scene or engine running. The ConfirmPlan tests feed in a match state, the last clicked cell and
 * a few flags, then compare which sliders, text keys, hints and causes come back. The
 * TutorialControlsPlan test turns the filter bits and indexes of one step into enable flags per
 * control. Results depend on the arguments alone, so cases can follow one another without any
 * reset between them.
 */
#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "match/ConfirmPlan.h"
#include "match/TutorialControlsPlan.h"

namespace {

using namespace EngineTest;
using CellIndex = ZEV::PublicAndInterfaces::CellIndex;

// Fills in nothing but the possible causes; every other field keeps its default, so a result can
// differ between rows only through the list and the arguments passed beside it.
ZEVMatchState WithPossible(std::vector<CauseId> possible) {
    ZEVMatchState s;
    s.possibleCauses = std::move(possible);
    return s;
}

TEST(ConfirmPlan, SlidersFollowThePossibleCausesAndTheSelection) {
    // The first four columns are inputs, the last three the expected visibility. A negative x in
    // lastClicked stands for a selection off the board: -3 is a special face and -4 an expansion
    // die, with y as its index. The selection alone is not enough, as the last row shows: {-4, 0}
    // with only PassTurn possible brings up no pre-turn slider.
    struct Row {
        std::vector<CauseId> possible;
        bool tutorial, passAnimating;
        CellIndex lastClicked;
        bool pass, reset, preTurn;
    };
    const CellIndex nothing{-1, -1};
    for (const Row& row : std::vector<Row>{
             {{CauseId::PassTurn, CauseId::ResetTurn}, false, false, nothing, true, true, false},
             {{CauseId::PassTurn, CauseId::ResetTurn}, true, false, nothing, true, false, false},
             // The reset slider waits for a pass slider that is still filling.
             {{CauseId::PassTurn, CauseId::ResetTurn}, false, true, nothing, true, false, false},
             {{CauseId::PlaceTile}, false, false, nothing, false, false, false},
             // The pre-turn slider only for a selected special face or expansion die.
             {{CauseId::DiscardSpecial}, false, false, nothing, false, false, false},
             {{CauseId::DiscardSpecial}, false, false, {-3, 2}, false, false, true},
             {{CauseId::AcceptExpansionMalus}, false, false, {-4, 0}, false, false, true},
             {{CauseId::AcceptExpansionMalus}, false, false, {-2, 0}, false, false, false},
             {{CauseId::PassTurn}, false, false, {-4, 0}, true, false, false},
         }) {
        const auto v = ConfirmPlan::Visibility(WithPossible(row.possible), row.tutorial, row.passAnimating,
                                               row.lastClicked);
        EXPECT_EQ(v.passShown, row.pass);
        EXPECT_EQ(v.resetShown, row.reset);
        EXPECT_EQ(v.preTurnShown, row.preTurn);
        // A slider that is not shown must be put back to its start, so the reset flag is the exact
        // opposite of the shown flag.
        EXPECT_EQ(v.resetPass, !row.pass);
    }
    // With ResetTurn alone, the reset slider is the only one on screen, so it is the only one that
    // keeps its state while the other two are reset.
    const auto v = ConfirmPlan::Visibility(WithPossible({CauseId::ResetTurn}), false, false, nothing);
    EXPECT_TRUE(v.resetPass && !v.resetReset && v.resetPreTurn);
}

TEST(ConfirmPlan, LabelsHintsAndTheSwitchButton) {
    EXPECT_EQ(ConfirmPlan::ConfirmTextKey(false, true), "POPUP_BTN_CONFIRM");
    // The second flag counts only when the first is set: (false, true) above still gives the plain
    // confirm text, while (true, true) gives the game over label.
    EXPECT_EQ(ConfirmPlan::ConfirmTextKey(true, false), "PASS_TURN");
    EXPECT_EQ(ConfirmPlan::ConfirmTextKey(true, true), "GAME_OVER_LABEL");
    EXPECT_EQ(ConfirmPlan::PreTurnTextKey(true, false), "POPUP_BTN_CONFIRM");
    // Here the second flag decides whether an aridity text is used at all, and the first then
    // picks discard or accept.
    EXPECT_EQ(ConfirmPlan::PreTurnTextKey(true, true), "ARIDITY_DISCARD");
    EXPECT_EQ(ConfirmPlan::PreTurnTextKey(false, true), "ARIDITY_ACCEPT");

    // Joins the key and the visibility into one string, so a single comparison covers both. A
    // hidden hint still carries a key.
    const auto hint = [](std::vector<CauseId> possible, CellIndex lastClicked) {
        const auto h = ConfirmPlan::ForHint(WithPossible(std::move(possible)), lastClicked);
        return h.key + (h.shown ? " shown" : " hidden");
    };
    EXPECT_EQ(hint({CauseId::DiscardSpecial}, {-1, -1}), "ARIDITY_HINT shown");
    // Selecting an expansion die hides the hint but leaves its key unchanged, whereas the case
    // above has nothing selected and shows it.
    EXPECT_EQ(hint({CauseId::AcceptExpansionMalus}, {-4, 0}), "ARIDITY_HINT hidden");
    EXPECT_EQ(hint({CauseId::PlaceTile}, {-1, -1}), "PLACE_HINT_LABEL shown");
    // The placement hint needs PlaceTile in the list and no PassTurn beside it; an empty list
    // hides it too.
    EXPECT_EQ(hint({CauseId::PlaceTile, CauseId::PassTurn}, {-1, -1}), "PLACE_HINT_LABEL hidden");
    EXPECT_EQ(hint({}, {-1, -1}), "PLACE_HINT_LABEL hidden");

    EXPECT_EQ(ConfirmPlan::ShownSwitch(1), 0);
    EXPECT_EQ(ConfirmPlan::ShownSwitch(0), 1);
    // 0 and 1 swap with each other, and -1 is the answer when there is no switch to show.
    EXPECT_EQ(ConfirmPlan::ShownSwitch(2), -1);

    ZEVMatchState last;
    // The last turn is the one whose index equals the maximum, so 7 of 7 passes and 6 of 7 does
    // not.
    last.turnIndex = last.maxTurnIndex = 7;
    EXPECT_TRUE(ConfirmPlan::LastTurn(last));
    last.turnIndex = 6;
    EXPECT_FALSE(ConfirmPlan::LastTurn(last));
}

TEST(ConfirmPlan, ThePreTurnAnswerComesFromTheSelection) {
    // Concatenates the text of every cause returned, so an empty string proves an empty list and a
    // second cause would break the comparison.
    const auto text = [](CellIndex lastClicked) {
        std::string t;
        for (const auto& cause : ConfirmPlan::PreTurnCause(lastClicked, 2)) t += cause->ToString();
        return t;
    };
    EXPECT_EQ(text({-3, 4}), "CauseId = DiscardSpecial PlayerId = 2 Parameters[0] = 4");
    // The die index 1 is dropped: accepting the malus carries parameter 0, whereas the discard
    // above passes on its face index 4.
    EXPECT_EQ(text({-4, 1}), "CauseId = AcceptExpansionMalus PlayerId = 2 Parameters[0] = 0");
    EXPECT_EQ(text({-1, -1}), "");
    EXPECT_EQ(text({3, 3}), "");
}

TEST(TutorialControlsPlan, AStepEnablesExactlyWhatItsFiltersName) {
    using namespace InteractionFilters;
    // One step object is reused for all three rounds. Indexes set earlier stay in place, so each
    // round also shows that an index has no effect unless its filter bit is set.
    TutorialStepFilters step;
    step.interactionFilters = BOARD;
    step.mainBoardIndex = {2, 3};
    auto e = TutorialControlsPlan::ForStep(step, 2);
    // Row 2, column 3 of the grid: board cell (3, 4).
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 7; ++c) EXPECT_EQ(e.board[r][c], r == 2 && c == 3) << r << "," << c;
    EXPECT_FALSE(e.startGame || e.pass || e.factoryButton || e.factoryUndo);

    step.interactionFilters =
        NORMALDICES | UNDOSPECIALDICES | EXPANSIONDICES | PASSTURN | STARTGAME | FACTORYDICES;
    step.normalIndex = 1;
    step.specialUndoIndex = 5;
    step.expansionIndex = 1;
    step.factoryIndex = 0;
    // The second argument sets the length of the expansion vectors: 2 gives two entries here, 0
    // gives empty ones below.
    e = TutorialControlsPlan::ForStep(step, 2);
    EXPECT_EQ(e.routeDice, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_EQ(e.routeUndo, (std::array<bool, 4>{}));
    EXPECT_EQ(e.specialUndo, (std::array<bool, 6>{false, false, false, false, false, true}));
    EXPECT_EQ(e.specialFaces, (std::array<bool, 6>{}));
    EXPECT_EQ(e.expansionDice, (std::vector<bool>{false, true}));
    EXPECT_EQ(e.expansionUndo, (std::vector<bool>{false, false}));
    EXPECT_EQ(e.factoryCopies, (std::array<bool, 4>{true, false, false, false}));
    // FACTORYDICES opens the copies and their undo but not the factory button, which answers to
    // the separate FACTORYDICE bit in the last round.
    EXPECT_TRUE(e.factoryUndo && e.pass && e.startGame);
    EXPECT_FALSE(e.factoryButton || e.goalsAndScores || e.closeScorePopup);
    // mainBoardIndex still holds {2, 3}, yet no cell opens because the BOARD bit is gone.
    for (const auto& row : e.board)
        for (bool cell : row) EXPECT_FALSE(cell);

    // The route undo boxes go by the route index too.
    step.interactionFilters = UNDONORMALDICES | FACTORYDICE | GOALCARDS | CLOSEPOPUP;
    // normalIndex is still 1 from the previous round, which is why the second undo box opens.
    e = TutorialControlsPlan::ForStep(step, 0);
    EXPECT_EQ(e.routeUndo, (std::array<bool, 4>{false, true, false, false}));
    EXPECT_TRUE(e.factoryButton && e.goalsAndScores && e.closeScorePopup);
    EXPECT_TRUE(e.expansionDice.empty());
}

}  // namespace
