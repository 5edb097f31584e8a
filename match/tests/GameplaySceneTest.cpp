/*
 * Plays whole matches headless through GameplayHarness and checks the scene against the rules
 * engine. The tests build a game from a config, press start, let an AutoPlayer tap and drag, then
 * compare the board, the save list, the save folder or the look of single controls. The harness
 * and the tests share the DataManager singleton, whose current game and save list the harness
 * clears when it is destroyed. A test that needs something from a first match for a second one
 * therefore copies it out before the first harness goes out of scope.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scoring/UnlinkedCells.h"
#include "match/ControlsPlan.h"
#include "match/tests/BridgeTestSupport.h"
#include "match/tests/GameplayHarness.h"

namespace MatchTest {
namespace {

namespace fs = std::filesystem;
constexpr double kCoarse = 0.05;  // CI: speed mode, dice skipping and a coarse step

// Counts the entries in the mode's folder. A missing folder counts as zero, and the check is
// needed because directory_iterator throws on a path that does not exist.
size_t Files(MatchType type) {
    const fs::path folder = DataManager::Instance().ModeFolder(type);
    size_t n = 0;
    if (fs::exists(folder))
        for ([[maybe_unused]] const auto& file : fs::directory_iterator(folder)) ++n;
    return n;
}

// The board, turn and score against the same causes on the rules alone.
void ExpectAsOnTheRulesAlone(const GameplayHarness& h, const ZEVRulesConfig& config) {
    // A second rulebook from the same config takes each saved cause in order, so the scene's state
    // has to follow from its save list alone. A refused cause fails the check with its text, which
    // shows where the two part.
    auto alone = MakeRules(config);
    for (const auto& cause : DataManager::Instance().saveList)
        EXPECT_FALSE(Refused(Apply(*alone, *cause))) << cause->ToString();
    EXPECT_EQ(Fingerprint(h.State()), Fingerprint(alone->matchState));
    EXPECT_EQ(h.State().TurnIndex(), alone->matchState.TurnIndex());
    EXPECT_EQ(h.State().Player().PlayerScore(), alone->matchState.Player().PlayerScore());
}

class GameplayScene : public ::testing::Test {
protected:
    // Built before the test body and destroyed after it, so the folder outlives each harness in
    // the body and a second harness finds the files the first one left.
    platform::testing::DataFolder data;
};

// Killed two turns and a tile in, resumed from its save, played to its end; score attack reloads the same
// way.
TEST_F(GameplayScene, CustomAndScoreAttackMatchesResumeFromTheirSave) {
    for (MatchType type : {MatchType::CustomGame, MatchType::ScoreAttack}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(type));
        const ZEVRulesConfig config = BaseConfig(17, Expansion::Wood);
        GameInstance saved;
        size_t kept = 0;
        {
            // The inner scope ends the first match: its destructor resets the current game and
            // empties the save list, so what the second harness knows comes from the copied game
            // and the files on disk.
            GameplayHarness h(SceneGame(type, config));
            EXPECT_TRUE(h.controls->openButton->gameObject().activeSelf()) << "the portrait drawer's button";
            h.Start();
            AutoPlayer player(3);
            ASSERT_TRUE(h.PlayByTaps(player, kCoarse, 2));
            // Counted right after the second pass, before the two further actions. The reload has
            // to come back with exactly this many causes, so the match resumes from the start of
            // the turn and not from the middle of it.
            kept = DataManager::Instance().saveList.size();
            for (int taps = 0; taps < 2; ++taps)
                if (auto action = player.Next(*h.controls, *h.bridge->rulebook))
                    AutoPlayer::Perform(*action, h.engine, kCoarse);
            saved = *DataManager::Instance().CurrentGame;
            EXPECT_EQ(Files(type), 1u);
        }
        GameplayHarness h(saved);
        // The first start consequence tells a resumed match from a fresh one, for which the
        // adventure test expects GameStarted.
        EXPECT_EQ(h.bridge->startGameConsequences.front()->consequenceId, ConsequenceId::GameReloaded);
        EXPECT_EQ(DataManager::Instance().saveList.size(), kept);
        ExpectAsOnTheRulesAlone(h, config);
        h.Start();
        AutoPlayer player(4);
        ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
        EXPECT_TRUE(AutoPlayer::Over(*h.bridge->rulebook));
        ExpectAsOnTheRulesAlone(h, config);
    }
}

// In landscape, with the dice rolled: never saved.
TEST_F(GameplayScene, TheDailyChallengeIsNeverSaved) {
    const ZEVRulesConfig config = BaseConfig(23, Expansion::Desert);
    // Speed mode keeps its default of true here; only the layout and the dice roll differ from the
    // other matches.
    GameplayHarness h(SceneGame(MatchType::DailyChallenge, config), {.landscape = true, .skipDice = false});
    ASSERT_TRUE(h.graphic->isLandscape);
    EXPECT_FALSE(h.controls->openButton->gameObject().activeSelf()) << "no drawer button before the start";
    h.Start();
    AutoPlayer player(5);
    ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
    ExpectAsOnTheRulesAlone(h, config);
    EXPECT_EQ(Files(MatchType::DailyChallenge), 0u);
}

TEST_F(GameplayScene, AnAdventureLevelStartsAfreshEveryTime) {
    const ZEVRulesConfig config = LevelConfig("2-1_Config");
    GameInstance game = SceneGame(MatchType::Adventure, config);
    {
        GameplayHarness h(game);
        h.Start();
        AutoPlayer player(6);
        ASSERT_TRUE(h.PlayByTaps(player, kCoarse, 2));
        // The game is carried over with all that two turns left in it, so the fresh start below is
        // not merely the result of passing in a new game.
        game = *DataManager::Instance().CurrentGame;
    }
    GameplayHarness h(game);
    EXPECT_EQ(h.bridge->startGameConsequences.front()->consequenceId, ConsequenceId::GameStarted);
    EXPECT_TRUE(DataManager::Instance().saveList.empty());
    h.Start();
    AutoPlayer player(7);
    ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
    ExpectAsOnTheRulesAlone(h, config);
}

// A finished board replayed from its text: no control answers and nothing is saved.
TEST_F(GameplayScene, AnInspectedBoardTakesNoInput) {
    const ZEVRulesConfig config = BaseConfig(29);
    std::string text, finished;
    {
        GameplayHarness h(SceneGame(MatchType::DailyChallenge, config));
        h.Start();
        AutoPlayer player(8);
        ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
        // The text and the fingerprint are taken while the harness lives, since its destructor
        // empties the save list.
        text = DataManager::Instance().GetSaveString();
        finished = Fingerprint(h.State());
    }
    GameplayHarness h(SceneGame(MatchType::Inspect, config), {.inspect = text});
    // 120 steps of 0.05 make six seconds on the fake clock, with no tap on start, for the replay
    // to reach the finished board.
    h.Step(120, kCoarse);
    EXPECT_EQ(Fingerprint(h.State()), finished);
    auto& c = *h.controls;
    EXPECT_FALSE(c.startGameButton && c.startGameButton->interactable());
    // Lines logged during loading and replay are dropped, so the check below sees only what the
    // taps and the drag cause.
    h.log.clear();
    for (const auto& button : {c.startGameButton, c.normalDiceButton[0], c.boardButtons[3][3]})
        if (button) h.Tap(button->gameObject());
    if (c.passTurnButton) h.Drag(c.passTurnButton->gameObject(), 0.95f);
    h.Step(60, kCoarse);
    EXPECT_FALSE(h.Logged("SET CHANGE LAST CLICKED"));
    EXPECT_EQ(Fingerprint(h.State()), finished);
    EXPECT_EQ(Files(MatchType::Inspect), 0u);
}

// The desert's choice: a selected arid die marks the cacti without an oasis, its deselection clears them; the
// pass slider's drag fades the outlines of the turn's tiles.
TEST_F(GameplayScene, TheAridityPreviewFollowsTheSelectedExpansionDie) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(AridSeed(), Expansion::Desert)));
    h.Start();
    AutoPlayer player(2);
    ASSERT_TRUE(h.PlayByTaps(player, kCoarse, 1));
    // Waits at most 600 frames, ten seconds at 60 per second, for the banner object to go inactive
    // before the choice is looked at.
    for (int f = 0; f < 600 && h.controls->mainVelinaGo->activeSelf(); ++f) h.Step();
    ASSERT_TRUE(ControlsPlan::IsPossible(h.State(), CauseId::AcceptExpansionMalus) ||
                ControlsPlan::IsPossible(h.State(), CauseId::DiscardSpecial));
    auto& c = *h.controls;
    ZEVGraphicBoardManager* board = h.graphic->BoardManager();
    const auto cacti =
        ZEV::CauseManagement::BoardScoring::GetAcceptAridityPreview(h.State().Board(), Expansion::Desert);
    EXPECT_FALSE(cacti.empty()) << "a board with a cactus and no oasis beside it";
    size_t arid = 0;
    for (size_t i = 0; i < h.State().dices.expansionDiceList.size(); ++i)
        if (h.State().dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid) arid = i;
    const auto& die = c.expansionDiceButton[arid];
    // The die may sit in the closed drawer. A tap aims at the node's place on screen, so the
    // drawer is opened first and given 30 frames to move.
    if (!die->gameObject().activeInHierarchy()) h.Tap(c.openButton->gameObject());
    h.Step(30);
    h.Tap(die->gameObject());
    // The selection is kept as a cell index: x is -4 for an expansion die and -2 for a route die,
    // with the die's index in y, and (-1, -1) means nothing is selected.
    EXPECT_EQ(c.lastClicked, CellIndex(-4, static_cast<int32_t>(arid)));
    EXPECT_EQ(board->currentAridityPreview.size(), cacti.size());
    EXPECT_TRUE(c.preTurnButton->gameObject().activeSelf());
    h.Tap(die->gameObject());
    EXPECT_EQ(c.lastClicked, CellIndex(-1, -1));
    EXPECT_TRUE(board->currentAridityPreview.empty());

    // The handler is called directly with the drag's fraction. The outlines' alpha is what remains
    // of one: 1 - 0.75 = 0.25.
    c.OnPreConfirmDrag(0.75f);
    for (const auto& column : board->allInstantiatedSlots)
        for (const auto& slot : column)
            if (slot.diceBox && slot.diceBox->strokeCanvasGroup) {
                EXPECT_FLOAT_EQ(slot.diceBox->strokeCanvasGroup->alpha, 0.25f);
            }
}

// With one copy left the factory button still shows, only its counter hides; more copies show their number.
TEST_F(GameplayScene, TheFactoryButtonShowsWhileACopyIsLeft) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(7)));
    h.Start();
    auto& c = *h.controls;
    ZEVRules& rules = *h.bridge->rulebook;
    ZEVGraphicDiceManager* tray = h.graphic->CurrentDiceManager();
    ASSERT_TRUE(tray && tray->factoryButtonBox && tray->factoryButtonBox->factoryCounter);
    ZEVGraphicDieBox& box = *tray->factoryButtonBox;
    // The order matters: the loop ends with one copy left, so the tap after it shows that the last
    // copy can still be used.
    for (int32_t left : {3, 1}) {
        SCOPED_TRACE(left);
        // The count is written into the state without a cause, so the controls have to be given a
        // snapshot taken after the change.
        rules.matchState.activeFactoryCounter = left;
        Refresh(rules);
        const auto snapshot = rules.CreateSnapshot();
        c.UpdateInteractions(snapshot);
        c.ManagePossibleCausesInteractions(snapshot, true);
        h.Step(30);  // the factory row comes in
        EXPECT_TRUE(box.gameObject().activeInHierarchy());
        EXPECT_EQ(box.factoryCounter->gameObject().activeInHierarchy(), left > 1);
        if (left > 1) {
            EXPECT_EQ(box.factoryCounter->sprite, "Digit/3");
        }
    }
    h.Tap(box.gameObject());
    EXPECT_TRUE(c.isFactoryModeActive);
    EXPECT_EQ(box.animmyAnimator->GetInteger("State"), 1);
}

// An undo box shows its die while the die is in the tray and the empty look once it is placed, whichever die
// is selected after it.
TEST_F(GameplayScene, APlacedDiesUndoBoxKeepsTheEmptyLookWhenAnotherDieIsSelected) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(7)));
    h.Start();
    auto& c = *h.controls;
    ZEVRules& rules = *h.bridge->rulebook;
    ZEVGraphicDiceManager* tray = h.graphic->CurrentDiceManager();
    ASSERT_TRUE(tray);
    // Lists the cells where the die can be placed. Each try is applied to a copy of the rulebook,
    // so the running match stays as it is; occupied cells are skipped before the copy is made.
    const auto fits = [&](int32_t die) {
        std::vector<CellIndex> cells;
        for (int32_t x = 1; x <= 7; ++x)
            for (int32_t y = 1; y <= 7; ++y) {
                if (!rules.matchState.board.IsCellEmpty({x, y})) continue;
                auto copy = rules.CopyRulebook();
                if (!Refused(Apply(*copy, *CellCause(CauseId::PlaceTile, {die}, CellIndex(x, y)))))
                    cells.emplace_back(x, y);
            }
        return cells;
    };
    // Ends at the first of dice 0 to 3 that fits somewhere, or at 4 when none does, which the
    // assertion stops on.
    int32_t placed = 0;
    while (placed < 4 && fits(placed).empty()) ++placed;
    ASSERT_LT(placed, 4) << "a route die that fits somewhere";
    const int32_t other = placed == 0 ? 1 : 0;
    // Gives -1 when the box or its animator is absent, so a comparison fails instead of a null
    // pointer being followed.
    const auto undoState = [&](int32_t die) {
        ZEVGraphicDieBox* box = tray->undoBaseDiceGos.at(static_cast<size_t>(die)).Get();
        return box && box->animmyAnimator ? box->animmyAnimator->GetInteger("State") : -1;
    };
    const auto select = [&](int32_t die) {
        h.Tap(c.normalDiceButton.at(static_cast<size_t>(die))->gameObject());
        h.Settle();
        EXPECT_EQ(c.lastClicked, CellIndex(-2, die));
    };

    select(placed);
    select(other);
    EXPECT_EQ(undoState(placed), 3) << "a die still in the tray shows in its undo box";

    // The other die was selected last, so this one is selected again before the board tap that
    // places it.
    select(placed);
    const CellIndex cell = fits(placed).front();
    // Cells count from 1 and the buttons from 0: cell (3, 5) is boardButtons[2][4].
    h.Tap(c.boardButtons[static_cast<size_t>(cell.x - 1)][static_cast<size_t>(cell.y - 1)]->gameObject());
    h.Settle();
    ASSERT_FALSE(rules.matchState.board.IsCellEmpty(cell));
    ASSERT_EQ(undoState(placed), 4);
    // Selecting the other die must change nothing for the placed one, which stays at 4, while the
    // other, still in the tray, shows 3.
    select(other);
    EXPECT_EQ(undoState(placed), 4);
    EXPECT_EQ(undoState(other), 3);
}

}  // namespace
}  // namespace MatchTest
