/*
 * Checks which controls a player may use in a given match state, first as the plan computed from
 * the state, then as the interactable flags of real buttons. The plan tests edit a rule book's
 * state and read what ControlsPlan answers. The fixture fills the input side with one button per
 * control; its tests block or enable everything through the manager and read the flags back. The
 * table at the end pairs each state with the flags expected from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "match/ControlsPlan.h"
#include "match/tests/BridgeTestSupport.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

using ControlsPlan::Enabled;

// The desert match after its first pass, its second turn opening with the pre-turn choice.
std::unique_ptr<ZEVRules> DesertChoice() {
    auto rules = MakeRules(BaseConfig(AridSeed(), Expansion::Desert));
    // With no route die usable the turn can be passed at once. The causes are recomputed because
    // the flags were changed directly in the state.
    for (auto& usable : rules->matchState.dices.baseDiceUsable) usable = false;
    rules->CauseManager().SetPossibleCauses(false);
    Apply(*rules, *Cause(CauseId::PassTurn, {0}));
    return rules;
}

bool IsArid(const ZEV::Rules::Dice& die) {
    return die.CurrentFace().FaceType() == FaceType::Desert_Arid;
}

TEST(ControlsPlan, NormalPlayEnablesWhatTheDiceAllow) {
    auto rules = MakeRules(BaseConfig(7, Expansion::Wood));
    // The expected routeDice below mirrors these flags one for one.
    rules->matchState.dices.baseDiceUsable = {true, false, true, false};
    const Enabled e = ControlsPlan::ForNormalPlay(rules->matchState);
    EXPECT_FALSE(e.choice);
    EXPECT_TRUE(e.board);
    EXPECT_EQ(e.routeDice, (std::array{true, false, true, false}));
    EXPECT_TRUE(e.turnControls);
    EXPECT_FALSE(e.preTurn);
    EXPECT_EQ(e.specialFaces, (std::array{true, true, true, true, true, true}));
    EXPECT_EQ(e.expansionDice, (std::vector{true, true}));
    EXPECT_FALSE(e.factoryButton) << "no factory drawn";

    // Three special faces used in the match: only the University's one more, on a face not used this turn.
    auto& s = rules->matchState;
    s.dices.usedSpecialDiceCounter = 3;
    s.activeUniversity = true;
    s.dices.specialDiceUsedInTurn[2] = s.turnIndex;
    EXPECT_EQ(ControlsPlan::ForNormalPlay(s).specialFaces, (std::array{true, true, false, true, true, true}));
    // The turn stamp that bars face 2 from being used again also keeps its undo open, even when no
    // face is showing.
    EXPECT_TRUE(ControlsPlan::ForNormalPlay(s).specialUndoWithoutFace[2]);
    s.usedUniversity = true;
    // With the extra use spent every face closes, including those not used this turn; the empty
    // braces give an array of six false values.
    EXPECT_EQ(ControlsPlan::ForNormalPlay(s).specialFaces, (std::array<bool, 6>{}));

    // The copies left are the active count less the used ones: 2 - 0 = 2 shows the counter with
    // sprite 2, 2 - 1 = 1 hides the counter but keeps the button on, and 2 - 2 = 0 turns it off.
    s.activeFactoryCounter = 2;
    s.usedFactory = 0;
    EXPECT_TRUE(ControlsPlan::ForNormalPlay(s).factoryButton);
    const auto factory = ControlsPlan::Factory(s);
    EXPECT_TRUE(factory.on);
    EXPECT_TRUE(factory.counterShown);
    EXPECT_EQ(factory.counterSprite, 2);
    s.usedFactory = 1;
    EXPECT_FALSE(ControlsPlan::Factory(s).counterShown) << "the last copy shows no counter";
    s.usedFactory = 2;
    EXPECT_FALSE(ControlsPlan::Factory(s).on);
}

TEST(ControlsPlan, DuringThePreTurnChoiceOnlyTheChoiceAnswers) {
    auto rules = DesertChoice();
    const auto& s = rules->matchState;
    ASSERT_TRUE(ControlsPlan::IsPossible(s, CauseId::AcceptExpansionMalus));
    const Enabled e = ControlsPlan::ForNormalPlay(s);
    EXPECT_TRUE(e.choice);
    EXPECT_FALSE(e.board);
    EXPECT_EQ(e.routeDice, (std::array<bool, 4>{}));
    EXPECT_FALSE(e.factoryCopies);
    EXPECT_FALSE(e.turnControls);
    EXPECT_TRUE(e.preTurn);
    const auto look = ControlsPlan::Look(s);
    EXPECT_EQ(look.routeDisabled, (std::array{true, true, true, true}));
    ASSERT_EQ(e.expansionDice.size(), 2u);
    // Each die is judged by its own face, so the check holds whichever of the two the seed turned
    // arid. The die and its undo follow the arid face, and the disabled look is the opposite.
    for (size_t i = 0; i < 2; ++i) {
        const bool arid = IsArid(s.dices.expansionDiceList[i]);
        EXPECT_EQ(e.expansionDice[i], arid);
        EXPECT_EQ(e.expansionUndo[i], arid);
        EXPECT_EQ(look.expansionDisabled[i], !arid);
    }
}

// The input side of a running desert match with every control it can hold, one button each, as the tray
// and the scene provide them; special face 1's box is hidden (its face drawn) and face 4's never made.
class EveryControl : public ::testing::Test {
protected:
    using ButtonRef = ZEVInteractionManager::ButtonRef;

    // The current game is stored before the session is built and stepped. The buttons are put in
    // only after that first frame, and the tests then take their states from the bridge's rule
    // book.
    void SetUp() override {
        ResetDataManager();
        DataManager::Instance().CurrentGame =
            NewGame(MatchType::CustomGame, BaseConfig(7, Expansion::Desert));
        session = std::make_unique<Session>();
        session->Frames(1);
        auto& c = *session->controls;
        panel = platform::GameObject::Create("Controls");
        c.startGameButton = Make("Start");
        // The board is sized here as 7 by 7, whereas the loop over the tray lists below only fills
        // the slots those lists already have.
        c.boardButtons.assign(7, std::vector<ButtonRef>(7));
        for (auto& row : c.boardButtons)
            for (auto& cell : row) cell = Make("Cell");
        for (auto* list :
             {&c.normalDiceButton, &c.undoNormalDiceButton, &c.factoryDiceButtons, &c.specialDiceButton,
              &c.undoSpecialDiceButton, &c.expansionDiceButton, &c.undoExpansionDiceButton})
            for (auto& button : *list) button = Make("Box");
        // Two different kinds of absence: box 1 exists but is inactive, so its flag can still be
        // read, while slot 4 is an empty reference that On reports as false. Both matter for the
        // undo buttons, whose state depends on whether a box is showing.
        c.specialDiceButton[1]->gameObject().SetActive(false);
        c.specialDiceButton[4] = {};
        c.undoFactoryDiceButton = Make("UndoCopy");
        c.factoryDiceButton = Make("Factory");
        c.goalButtons = {Make("Goal"), Make("Goal")};
        c.scoreButtons = {Make("Score")};
        c.closeScorePopupButton = Make("ClosePopup");
        c.pinchZoom = platform::GameObject::Create("Zoom", panel)->AddComponent<ScrollZoom>();
    }
    // The data manager is shared by all tests in the process, so the game and the tutorial flag
    // set here must not carry over into the next one.
    void TearDown() override { ResetDataManager(); }

    ButtonRef Make(const char* name) {
        return ButtonRef(platform::GameObject::Create(name, panel)->AddComponent<platform::Button>());
    }
    static bool On(const ButtonRef& button) { return button->interactable(); }
    // An empty slot counts as off and is not dereferenced, so the result keeps one entry per slot
    // and lines up with the expected flags.
    template <class List>
    static std::vector<bool> On(const List& buttons) {
        std::vector<bool> on;
        for (const auto& button : buttons) on.push_back(button && On(button));
        return on;
    }

    // Declared ahead of the session, so it is destroyed after it.
    platform::testing::DataFolder data;
    std::unique_ptr<Session> session;
    platform::GameObject* panel = nullptr;
};

TEST_F(EveryControl, AnAcceptedCauseBlocksEveryControlButTheStartButton) {
    auto& c = *session->controls;
    // Enables the controls first, so that there is something for the block to shut.
    c.ManagePossibleCausesInteractions(session->bridge->rulebook->CreateSnapshot(), true);
    c.BlockAllInteractions();
    EXPECT_TRUE(session->veil->activeSelf());
    EXPECT_FALSE(c.pinchZoom->canMoveAndZoom);
    EXPECT_TRUE(On(c.startGameButton)) << "the start button stays usable outside the tutorial";
    for (const auto& row : c.boardButtons) EXPECT_EQ(On(row), std::vector<bool>(7, false));
    for (const auto* list : {&c.normalDiceButton, &c.undoNormalDiceButton, &c.factoryDiceButtons,
                             &c.specialDiceButton, &c.undoSpecialDiceButton, &c.expansionDiceButton,
                             &c.undoExpansionDiceButton, &c.goalButtons, &c.scoreButtons})
        EXPECT_EQ(On(*list), std::vector<bool>(list->size(), false));
    for (const auto* button : {&c.undoFactoryDiceButton, &c.factoryDiceButton, &c.closeScorePopupButton})
        EXPECT_FALSE(On(*button));

    // The flag takes effect at the next block, which is why BlockAllInteractions is called a
    // second time.
    DataManager::Instance().isTutorialMode = true;
    c.BlockAllInteractions();
    EXPECT_FALSE(On(c.startGameButton)) << "the tutorial says when the match starts";
}

// What each control allows, by the snapshot the controls are enabled from.
TEST_F(EveryControl, EachControlIsEnabledExactlyWhenTheSnapshotAllowsIt) {
    using Faces = std::array<bool, 6>;
    using Dice = std::array<bool, 4>;
    // One case of the table: set edits a fresh copy of the match state, and the other fields are
    // the flags expected afterwards. The route column serves both the route dice and their undo
    // buttons, and copies serves the four factory dice and their shared undo.
    struct Row {
        const char* name;
        std::function<void(ZEVMatchState&)> set;
        bool board;
        Dice route;
        bool copies;
        // An undo is expected on when the face's box is showing or when the face was used in the
        // current turn. Faces 1 and 4 show no box, so their undo depends on the turn stamp alone.
        Faces special, specialUndo;
        // The undo column flips with the phase: during the pre-turn choice only the arid first die
        // can be undone, and outside it only the second.
        std::vector<bool> expansion, expansionUndo;
        bool factory;
        bool turn;  // goal, score and the score popup's close
    };
    constexpr bool T = true, F = false;
    const Row rows[] = {
        {"two route dice placed, a factory copy left",
         [](ZEVMatchState& s) {
             s.dices.baseDiceUsable = {T, F, T, F};
             s.possibleCauses = {CauseId::PlaceTile, CauseId::PassTurn};
             // One active copy and none used leaves one, so the factory button is on.
             s.activeFactoryCounter = 1;
         },
         T,
         {T, F, T, F},
         T,
         {T, T, T, T, T, T},
         {T, F, T, T, F, T},
         {T, T},
         {F, T},
         T,
         T},
        {"the pre-turn choice: the arid die and the special faces only",
         [](ZEVMatchState& s) {
             s.possibleCauses = {CauseId::AcceptExpansionMalus, CauseId::DiscardSpecial};
             // A copy is still left, so the factory button's F shows that the choice itself closes
             // it.
             s.activeFactoryCounter = 1;
         },
         F,
         {F, F, F, F},
         F,
         {T, T, T, T, T, T},
         {T, F, T, T, F, T},
         {T, F},
         {T, F},
         F,
         F},
        {"three faces drawn: the open University allows one more, not again this turn",
         [](ZEVMatchState& s) {
             s.turnIndex = 3;
             s.dices.usedSpecialDiceCounter = 3;
             s.dices.specialDiceUsedCurrentTurn = true;
             // Turn 3 is current, so the 3 in slot 1 bars face 1 from another use but opens its
             // undo although its box is hidden. Faces 0, 2 and 5 were used in earlier turns and
             // stay open. The one factory copy is used, 1 - 1 = 0, so its button is off.
             s.dices.specialDiceUsedInTurn = {0, 3, 1, -1, -1, 2};
             s.activeUniversity = true;
             s.activeFactoryCounter = 1;
             s.usedFactory = 1;
         },
         T,
         {T, T, T, T},
         T,
         {T, F, T, T, T, T},
         {T, T, T, T, F, T},
         {T, T},
         {F, T},
         F,
         T},
        {"three faces drawn and the University used",
         [](ZEVMatchState& s) {
             s.turnIndex = 3;
             s.dices.usedSpecialDiceCounter = 3;
             // The current turn's stamp now sits on face 4, whose undo is on although it has no
             // box. Face 1 was used in turn 1 and its box is hidden, so its undo is off. The other
             // undos stay on through their boxes, even with every face closed.
             s.dices.specialDiceUsedInTurn = {0, 1, 1, -1, 3, 2};
             s.activeUniversity = true;
             s.usedUniversity = true;
         },
         T,
         {T, T, T, T},
         T,
         {F, F, F, F, F, F},
         {T, F, T, T, T, T},
         {T, T},
         {F, T},
         F,
         T},
    };
    auto& c = *session->controls;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A copy for each row, so one row's edits reach neither the next row nor the rule book.
        ZEVMatchState state = session->bridge->rulebook->matchState;
        // The first expansion die shows an arid face, the second does not.
        for (size_t die = 0; die < 2; ++die) {
            auto& dice = state.dices.expansionDiceList.at(die);
            const auto& faces = dice.DiceFaces();
            // Takes the first face whose aridness fits the die: for die 0 both sides of the
            // comparison must be true, for die 1 both false. The face's index doubles as the dice
            // state, which the assertion after the loop confirms through CurrentFace.
            for (size_t f = 0; f < faces.size(); ++f)
                if ((faces[f].FaceType() == FaceType::Desert_Arid) == (die == 0)) {
                    dice.SetState(static_cast<ZEV::Rules::DiceState>(f));
                    break;
                }
            ASSERT_EQ(IsArid(dice), die == 0);
        }
        row.set(state);
        // Shuts everything first, so that an enabled control is the work of this row's snapshot
        // and not left over from the row before.
        c.BlockAllInteractions();
        c.ManagePossibleCausesInteractions(state.Copy(), true);

        EXPECT_TRUE(On(c.startGameButton));
        EXPECT_TRUE(c.pinchZoom->canMoveAndZoom);
        EXPECT_FALSE(session->veil->activeSelf());
        for (const auto& cells : c.boardButtons) EXPECT_EQ(On(cells), std::vector<bool>(7, row.board));
        const std::vector<bool> route(row.route.begin(), row.route.end());
        EXPECT_EQ(On(c.normalDiceButton), route);
        EXPECT_EQ(On(c.undoNormalDiceButton), route);
        EXPECT_EQ(On(c.factoryDiceButtons), std::vector<bool>(4, row.copies));
        EXPECT_EQ(On(c.undoFactoryDiceButton), row.copies);
        std::vector<bool> special(row.special.begin(), row.special.end());
        special[4] = false;  // no box to enable
        EXPECT_EQ(On(c.specialDiceButton), special);
        EXPECT_EQ(On(c.undoSpecialDiceButton),
                  std::vector<bool>(row.specialUndo.begin(), row.specialUndo.end()));
        EXPECT_EQ(On(c.expansionDiceButton), row.expansion);
        EXPECT_EQ(On(c.undoExpansionDiceButton), row.expansionUndo);
        EXPECT_EQ(On(c.factoryDiceButton), row.factory);
        EXPECT_EQ(On(c.goalButtons), std::vector<bool>(2, row.turn));
        EXPECT_EQ(On(c.scoreButtons), std::vector<bool>(1, row.turn));
        EXPECT_EQ(On(c.closeScorePopupButton), row.turn);
    }
}

}  // namespace
}  // namespace MatchTest
