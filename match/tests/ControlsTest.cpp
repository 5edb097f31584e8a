#include <gtest/gtest.h>

#include "match/ControlsPlan.h"
#include "match/tests/BridgeTestSupport.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

using ControlsPlan::Enabled;

// The desert match after its first pass, its second turn opening with the pre-turn choice.
std::unique_ptr<ZEVRules> DesertChoice() {
    auto rules = MakeRules(BaseConfig(AridSeed(), Expansion::Desert));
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
    EXPECT_TRUE(ControlsPlan::ForNormalPlay(s).specialUndoWithoutFace[2]);
    s.usedUniversity = true;
    EXPECT_EQ(ControlsPlan::ForNormalPlay(s).specialFaces, (std::array<bool, 6>{}));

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
    for (size_t i = 0; i < 2; ++i) {
        const bool arid = IsArid(s.dices.expansionDiceList[i]);
        EXPECT_EQ(e.expansionDice[i], arid);
        EXPECT_EQ(e.expansionUndo[i], arid);
        EXPECT_EQ(look.expansionDisabled[i], !arid);
    }
}

TEST(Controls, BlockedWhileAnActionPlaysThenEnabledFromTheSnapshot) {
    platform::testing::DataFolder data;
    ResetDataManager();
    DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, BaseConfig(7));
    Session s;
    s.Frames(1);
    platform::GameObject* panel = platform::GameObject::Create("Tray");
    auto button = [panel](const char* name) {
        return platform::Ref<platform::Button>(
            platform::GameObject::Create(name, panel)->AddComponent<platform::Button>());
    };
    auto& c = *s.controls;
    c.startGameButton = button("Start");
    c.normalDiceButton = {button("Die0"), {}, button("Die2"), button("Die3")};
    c.goalButtons = {button("Goal")};
    c.BlockAllInteractions();
    EXPECT_TRUE(s.veil->activeSelf());
    EXPECT_TRUE(c.startGameButton->interactable()) << "the start button stays usable outside the tutorial";
    EXPECT_FALSE(c.normalDiceButton[0]->interactable());
    EXPECT_FALSE(c.goalButtons[0]->interactable());

    s.bridge->rulebook->matchState.dices.baseDiceUsable = {true, true, false, true};
    c.ManagePossibleCausesInteractions(s.bridge->rulebook->CreateSnapshot(), true);
    EXPECT_FALSE(s.veil->activeSelf());
    EXPECT_TRUE(c.normalDiceButton[0]->interactable());
    EXPECT_FALSE(c.normalDiceButton[2]->interactable());
    EXPECT_TRUE(c.normalDiceButton[3]->interactable());
    EXPECT_TRUE(c.goalButtons[0]->interactable());
}

}  // namespace
}  // namespace MatchTest
