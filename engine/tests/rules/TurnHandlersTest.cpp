/*
 * Drives whole turns through the rules object and checks how passing, resetting and answering the
 * arid choice change the match. A test starts a match for one expansion, edits the board or dice
 * in matchState where it needs a special situation, then sends causes and compares the returned
 * consequences in order. The desert tests share a seed found by search, so that their first pass
 * rolls an arid face and opens the choice or applies the malus. Some tests shorten the match
 * through maxTurnIndex to bring its end into the same pass.
 */
#include <functional>

#include <gtest/gtest.h>

#include "engine/tests/rules/EngineTestSupport.h"
#include "engine/tests/rules/HandlerFixture.h"
#include "rules/assets/AssetPaths.h"

namespace EngineTest {
namespace {

using C = CauseId;
using K = ConsequenceId;
using ZEV::Rules::CellSpecialContent;

// Looks at the current face of every expansion die, whether or not that die is still available.
bool ShowsArid(const ZEVMatchState& s) {
    for (const auto& die : s.dices.expansionDiceList)
        if (die.CurrentFace().FaceType() == FaceType::Desert_Arid) return true;
    return false;
}

// The first desert seed whose first pass rolls an arid face. The rolls do not depend on the play.
int32_t AridAfterFirstPassSeed() {
    // The static initializer runs the search once per process, and later calls reuse the stored
    // seed.
    static const int32_t seed = [] {
        for (int32_t candidate = 0; candidate < 1000; ++candidate) {
            // Each candidate gets new rules, so its rolls start from its own seed and owe nothing
            // to the previous candidate.
            auto rules = MakeRules(BaseConfig(candidate, Expansion::Desert));
            PlayTurnGreedy(*rules);
            if (ShowsArid(rules->matchState)) return candidate;
        }
        // Tells StartArid that no candidate up to 999 rolled an arid face.
        return -1;
    }();
    return seed;
}

class TurnHandlers : public HandlerFixture {
protected:
    void Start(Expansion expansion, int32_t seed = 5) { rules = MakeRules(BaseConfig(seed, expansion)); }
    // Leaves the match before its first pass: the arid face appears once the test itself plays
    // that turn, which leaves room to prepare cells and dice first.
    void StartArid() {
        ASSERT_GE(AridAfterFirstPassSeed(), 0);
        Start(Expansion::Desert, AridAfterFirstPassSeed());
    }
    // Writes the face straight into the cell without sending a cause, so no die of the turn is
    // spent. The face argument is an index into the faces of the loaded asset.
    void DrawFace(CellIndex at, const std::string& dieName, int32_t face) {
        auto asset = Assets()->LoadDice("Dice/" + dieName);
        rules->matchState.board.GetCell(at)->PopulateWithDiceFace(ZEV::Rules::DiceFace(asset->faces[face]));
    }
};

TEST_F(TurnHandlers, PassCountsRouteAndSpecialCellsAndListsExpansionCellsToo) {
    Start(Expansion::Wood);
    StraightRoads();
    // With this die out of play, three placed base dice are enough for the pass to be accepted.
    rules->matchState.dices.baseDiceAvailable[3] = false;  // a die that fitted nowhere
    Refresh(*rules);
    for (int die = 0; die < 3; ++die) Accept(Do(C::PlaceTile, {die}, CellIndex(2, 1 + die)));
    Accept(Do(C::PlaceSpecialTile, {0}, CellIndex(2, 4)));
    Accept(Do(C::PlaceExpansionTile, {0}, CellIndex(6, 6)));

    ConsequenceList out = Do(C::PassTurn, {0});
    ASSERT_EQ(Ids(out), std::vector<K>{K::TurnPassed});
    // Three base tiles and one special tile make 4. The expansion tile at (6, 6) adds a fifth cell
    // to the list below but nothing to this count.
    EXPECT_EQ(out[0]->parameters, std::vector<int32_t>{4});
    EXPECT_EQ(Cells(out[0]), (std::vector<CellIndex>{CellIndex(2, 1), CellIndex(2, 2), CellIndex(2, 3),
                                                     CellIndex(2, 4), CellIndex(6, 6)}));
    const auto& s = rules->matchState;
    EXPECT_EQ(s.turnIndex, 1);
    EXPECT_TRUE(s.board.GetCell(CellIndex(6, 6))->IsConfirmed());
    // Includes die 3, which was switched off by hand: a pass makes all four base dice available
    // again.
    EXPECT_EQ(s.dices.baseDiceAvailable, (std::array<bool, 4>{true, true, true, true}));
    EXPECT_FALSE(s.dices.specialDiceUsedCurrentTurn);
    // The snapshot already carries the new turn index, so it shows the state after the pass.
    ASSERT_NE(out[0]->linkedSnapshot, nullptr);
    EXPECT_EQ(out[0]->linkedSnapshot->turnIndex, 1);

    // Confirmed cells are out of reach of removals and resets.
    EXPECT_EQ(Reason(Do(C::RemoveSpecialTile, {0})), InvalidType::NonPossibleCause);
}

TEST_F(TurnHandlers, FixedDiceFollowTheScriptAndTheLastPassStillDraws) {
    const ZEVRulesConfig config = LevelConfig("1-1_Config");
    rules = MakeRules(config);
    ASSERT_EQ(config.fixedDicesList.size(), 7u);
    ASSERT_EQ(config.turnCount, 7);
    // The turn number counts from 1 and the script from 0, so after the pass of turn n the dice on
    // the table are entry n. Passing turn 1 brings up entry 1, for example.
    for (int32_t turn = 1; turn <= 7; ++turn) {
        ConsequenceList out = PlayTurnGreedy(*rules);
        ASSERT_FALSE(Refused(out)) << "turn " << turn;
        if (turn < 7) {
            // Scripted dice take nothing from the random generator, so its counter stays at 0
            // through the first six passes.
            EXPECT_EQ(rules->matchState.random.Iterations(), 0);
            for (size_t i = 0; i < 4; ++i) {
                const std::string& name = config.fixedDicesList[static_cast<size_t>(turn)][i];
                if (!name.empty()) {
                    EXPECT_EQ(rules->matchState.dices.diceList[i].CurrentFace().Name(),
                              ZEV::Rules::AssetPaths::NameOf(name));
                }
            }
        } else {
            // Entry 7 does not exist, so the last pass rolls the four base dice at random although
            // no turn follows.
            EXPECT_EQ(rules->matchState.random.Iterations(), 4);
            EXPECT_EQ(Ids(out), (std::vector<K>{K::TurnPassed, K::GameEnded}));
            EXPECT_TRUE(Possible(*rules).empty());
        }
    }
}

// The cactus at (6, 6) is spared because the oasis at (6, 5) touches it, so the malus must list
// (4, 4) alone.
TEST_F(TurnHandlers, AridRollWithSpecialsLeftOpensTheChoice) {
    StartArid();
    DrawFace(CellIndex(4, 4), "Desert0", 0);  // a cactus alone
    DrawFace(CellIndex(6, 6), "Desert0", 1);  // a cactus with an oasis beside it
    DrawFace(CellIndex(6, 5), "Desert0", 3);
    ConsequenceList passed = PlayTurnGreedy(*rules);
    ASSERT_EQ(Ids(passed), (std::vector<K>{K::TurnPassed, K::ExpansionTriggered}));
    // While the choice is open, these two answers are the whole list of possible causes; placing
    // tiles has to wait.
    EXPECT_EQ(Possible(*rules), (std::vector<CauseId>{C::AcceptExpansionMalus, C::DiscardSpecial}));
    const std::string choice = Fingerprint(rules->matchState);

    // Both answers need a parameter. The fingerprint compared below shows that a refused answer
    // changes nothing and leaves the choice open.
    EXPECT_EQ(Reason(Do(C::AcceptExpansionMalus, {})), InvalidType::WrongParameters);
    EXPECT_EQ(Reason(Do(C::DiscardSpecial, {})), InvalidType::WrongParameters);
    EXPECT_EQ(Fingerprint(rules->matchState), choice);

    ConsequenceList malus = Do(C::AcceptExpansionMalus, {0});
    ASSERT_EQ(Ids(malus), std::vector<K>{K::ExpansionMalusAccepted});
    EXPECT_EQ(Cells(malus[0]), std::vector<CellIndex>{CellIndex(4, 4)});
    const auto& dried = *rules->matchState.board.GetCell(CellIndex(4, 4));
    EXPECT_TRUE(dried.ExpansionDataConsumed());
    EXPECT_EQ(dried.ExpansionTurnCounter(), 1);
    const auto& dices = rules->matchState.dices;
    // Once the malus is accepted, dice showing the arid face can't be placed in this turn.
    for (size_t i = 0; i < dices.expansionDiceList.size(); ++i)
        if (dices.expansionDiceList[i].CurrentFace().FaceType() == FaceType::Desert_Arid) {
            EXPECT_FALSE(dices.expansionDiceAvailable[i]);
        }
    EXPECT_EQ(Possible(*rules).front(), C::PlaceTile);
}

TEST_F(TurnHandlers, DiscardAnswersTheChoiceWithTheSpecialOfTheTurn) {
    StartArid();
    PlayTurnGreedy(*rules);
    EXPECT_EQ(Reason(Do(C::DiscardSpecial, {6})), InvalidType::WrongParameters);
    ConsequenceList out = Do(C::DiscardSpecial, {2});
    ASSERT_EQ(Ids(out), std::vector<K>{K::SpecialDiscarded});
    // A reference into the live state, so the checks after the reset further down read the updated
    // dice.
    const auto& dices = rules->matchState.dices;
    EXPECT_FALSE(dices.specialDiceAvailable[2]);
    EXPECT_EQ(dices.usedSpecialDiceCounter, 1);
    EXPECT_EQ(dices.specialDiceUsedInTurn[2], 1);
    // The discard counts as the special of this turn, which is why PlaceSpecialTile is no longer
    // offered below.
    EXPECT_TRUE(dices.specialDiceUsedCurrentTurn);
    const auto possible = Possible(*rules);
    EXPECT_EQ(std::count(possible.begin(), possible.end(), C::PlaceSpecialTile), 0);

    // A reset gives nothing back of the discard and opens the choice again.
    ConsequenceList reset = Do(C::ResetTurn, {0});
    EXPECT_EQ(Ids(reset), (std::vector<K>{K::TurnResetted, K::ExpansionTriggered}));
    EXPECT_FALSE(dices.specialDiceAvailable[2]);
    EXPECT_TRUE(dices.specialDiceUsedCurrentTurn);
}

TEST_F(TurnHandlers, AridRollWithoutSpecialsTakesTheMalusAtOnce) {
    StartArid();
    // Must happen before the pass, because the pass itself decides between offering the choice and
    // applying the malus.
    rules->matchState.dices.specialDiceAvailable.fill(false);
    DrawFace(CellIndex(4, 4), "Desert0", 0);
    ConsequenceList out = PlayTurnGreedy(*rules);
    ASSERT_EQ(Ids(out), (std::vector<K>{K::TurnPassed, K::ExpansionTriggered, K::ExpansionMalusAccepted}));
    EXPECT_EQ(Cells(out[2]), std::vector<CellIndex>{CellIndex(4, 4)});
    const auto possible = Possible(*rules);
    EXPECT_EQ(possible.front(), C::PlaceTile);
    // The malus was already applied inside the pass, so no answer is pending and play goes on with
    // PlaceTile.
    EXPECT_EQ(std::count(possible.begin(), possible.end(), C::AcceptExpansionMalus), 0);
}

TEST_F(TurnHandlers, AridRollOnTheLastPassWithoutSpecialsEndsTheMatch) {
    StartArid();
    rules->matchState.dices.specialDiceAvailable.fill(false);
    // Makes the first pass the last one. GameEnded then has to come after the malus, so the dried
    // cells are settled before the match closes.
    rules->matchState.maxTurnIndex = 1;
    ConsequenceList out = PlayTurnGreedy(*rules);
    EXPECT_EQ(Ids(out), (std::vector<K>{K::TurnPassed, K::ExpansionTriggered, K::ExpansionMalusAccepted,
                                        K::GameEnded}));
    EXPECT_TRUE(Possible(*rules).empty());
}

// With specials left, the last pass leaves the match open, and GameEnded comes with the answer
// instead. A new match is started for each of the two answers.
TEST_F(TurnHandlers, AnswerToTheLastChoiceEndsTheMatch) {
    for (auto answer : {C::DiscardSpecial, C::AcceptExpansionMalus}) {
        StartArid();
        rules->matchState.maxTurnIndex = 1;
        ASSERT_EQ(Ids(PlayTurnGreedy(*rules)), (std::vector<K>{K::TurnPassed, K::ExpansionTriggered}));
        ConsequenceList out = Do(answer, {0});
        EXPECT_EQ(Ids(out), (std::vector<K>{
                                answer == C::DiscardSpecial ? K::SpecialDiscarded : K::ExpansionMalusAccepted,
                                K::GameEnded}));
        EXPECT_TRUE(Possible(*rules).empty());
    }
}

TEST_F(TurnHandlers, ResetGivesEverythingOfTheTurnBack) {
    Start(Expansion::Classic);
    StraightRoads();
    // Taken after the roads are laid and before the first placement, so equality at the end covers
    // the board and the dice, including the special die that was used.
    const std::string before = Fingerprint(rules->matchState);
    for (int die = 0; die < 3; ++die) Accept(Do(C::PlaceTile, {die}, CellIndex(2, 1 + die)));
    Accept(Do(C::PlaceSpecialTile, {1}, CellIndex(4, 1)));
    ConsequenceList out = Do(C::ResetTurn, {0});
    ASSERT_EQ(Ids(out), std::vector<K>{K::TurnResetted});
    EXPECT_EQ(out[0]->parameters, std::vector<int32_t>{0});
    EXPECT_EQ(Fingerprint(rules->matchState), before);
}

TEST_F(TurnHandlers, ResetAfterAcceptedMalusOffersTheChoiceAgain) {
    StartArid();
    PlayTurnGreedy(*rules);
    Accept(Do(C::AcceptExpansionMalus, {0}));
    bool placed = false;
    // Tries the cells in order until one accepts special 0. The assertion after the loop makes
    // sure the reset really has a placement to undo.
    for (int32_t x = 1; x <= 7 && !placed; ++x)
        for (int32_t y = 1; y <= 7 && !placed; ++y)
            placed = !Refused(Do(C::PlaceSpecialTile, {0}, CellIndex(x, y)));
    ASSERT_TRUE(placed);
    ConsequenceList out = Do(C::ResetTurn, {0});
    // Accepting the malus is undone with the rest of the turn, so the question is asked again.
    EXPECT_EQ(Ids(out), (std::vector<K>{K::TurnResetted, K::ExpansionTriggered}));
    EXPECT_EQ(Possible(*rules), (std::vector<CauseId>{C::AcceptExpansionMalus, C::DiscardSpecial}));
}

TEST_F(TurnHandlers, ResetOfTheThirdUniversityCellDeactivatesFirst) {
    Start(Expansion::Classic);
    StraightRoads();
    for (int y : {2, 3, 4}) SetContent(CellIndex(2, y), CellSpecialContent::University);
    // Die n goes to (2, 1 + n), so the last die lands on (2, 4), the third university cell, and
    // switches the university on.
    for (int die = 0; die < 4; ++die) Accept(Do(C::PlaceTile, {die}, CellIndex(2, 1 + die)));
    ASSERT_TRUE(rules->matchState.activeUniversity);
    ConsequenceList out = Do(C::ResetTurn, {0});
    // Taking back the cells drops the counter from 3 to 0, and the deactivation is reported ahead
    // of the reset itself.
    EXPECT_EQ(Ids(out), (std::vector<K>{K::UniversityDeactivated, K::TurnResetted}));
    EXPECT_FALSE(rules->matchState.activeUniversity);
    EXPECT_EQ(rules->matchState.board.UniversityCounter(), 0);
}

TEST_F(TurnHandlers, PassSpendsAnActiveUniversityForGood) {
    Start(Expansion::Classic);
    StraightRoads();
    for (int y : {2, 3, 4}) SetContent(CellIndex(2, y), CellSpecialContent::University);
    for (int die = 0; die < 4; ++die) Accept(Do(C::PlaceTile, {die}, CellIndex(2, 1 + die)));
    // All four base dice are already placed, so this goes on to the pass.
    ConsequenceList out = PlayTurnGreedy(*rules);
    ASSERT_EQ(Ids(out), std::vector<K>{K::TurnPassed});
    EXPECT_TRUE(rules->matchState.usedUniversity);
    EXPECT_FALSE(rules->matchState.activeUniversity);
    // The university is marked as used although no special was played with it, so there is no
    // index to record and -1 remains.
    EXPECT_EQ(rules->matchState.usedUniversityIndex, -1);
}

}  // namespace
}  // namespace EngineTest
