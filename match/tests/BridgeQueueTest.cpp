/*
 * Checks the order in which the bridge plays consequences, when it blocks the controls and when it
 * rebinds them. Each test puts a game into the DataManager, starts a Session on it, enqueues
 * causes or consequences and lets frames run with Settle. The session's display and controls
 * record what reaches them, and the tests compare those records. As the records keep growing
 * during a session, most checks are made relative to sizes taken just before a step.
 */
#include <gtest/gtest.h>

#include "match/tests/BridgeTestSupport.h"
#include "platform/tests/TestSupport.h"

namespace MatchTest {
namespace {

class BridgeQueue : public ::testing::Test {
protected:
    // The DataManager is a single instance shared by the whole process, so a game or save list
    // left by one test would reach the next.
    void SetUp() override { ResetDataManager(); }
    void TearDown() override { ResetDataManager(); }

    // A fresh custom game in a running scene with its start gate open.
    void StartCustom(ZEVRulesConfig config = BaseConfig(7)) {
        // The game has to be in place before the session begins, because the bridge takes it from
        // there.
        DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, std::move(config));
        session = std::make_unique<Session>();
        session->Begin();
    }

    // Lets a pass through now: no route die is wanted any more this turn.
    void AllowPass() {
        auto& rules = *session->bridge->rulebook;
        for (auto& usable : rules.matchState.dices.baseDiceUsable) usable = false;
        // The possible causes still reflect the old dice flags, so they are worked out again;
        // clearing the flags alone would not make a pass legal.
        rules.CauseManager().SetPossibleCauses(false);
    }

    // Declared before the session, so it is created first and outlives it.
    platform::testing::DataFolder data;
    std::unique_ptr<Session> session;
};

TEST_F(BridgeQueue, TheStartWaitsForItsGateWhichOpensOnce) {
    DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, BaseConfig(7));
    Session s;
    // One frame is enough to set up the display, while the gate is still closed.
    s.Frames(1);
    EXPECT_EQ(s.display->inits, 1);
    ASSERT_NE(s.display->initSnapshot, nullptr);
    EXPECT_EQ(s.display->initSnapshot->TurnIndex(), s.State().TurnIndex());
    EXPECT_TRUE(s.veil->activeSelf()) << "input stays blocked until the match is shown";
    // Twenty more frames show that time alone does not open the gate.
    s.Frames(20);
    EXPECT_TRUE(s.display->applied.empty()) << "the start consequence waits for the gate";
    EXPECT_TRUE(s.bridge->HasConsequenceInBuffer());

    s.bridge->TriggerGameStart();
    EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameStarted});
    EXPECT_TRUE(s.controls->rebinds.empty()) << "the controls are rebound once the start has been shown";
    s.Settle();
    ASSERT_EQ(s.controls->rebinds.size(), 1u);
    // The same snapshot object is expected, not just an equal one: the controls work on the state
    // that belongs to the consequence just shown.
    EXPECT_EQ(s.controls->rebinds[0], s.display->applied[0]->linkedSnapshot);
    EXPECT_FALSE(s.veil->activeSelf());

    // A second trigger must neither replay the start nor rebind, so both counts stay at one.
    s.bridge->TriggerGameStart();
    s.Settle();
    EXPECT_EQ(s.display->applied.size(), 1u);
    EXPECT_EQ(s.controls->rebinds.size(), 1u);
    EXPECT_TRUE(s.Logged("#CONSEQUENCE# PROCESS CONSEQUENCE " + s.display->applied[0]->ToString()));
}

TEST_F(BridgeQueue, ThreeConsequencesPlayInTurnAndRebindAfterTheFirstAndTheLast) {
    StartCustom(BaseConfig(AridSeed(), Expansion::Desert));
    for (auto& available : session->bridge->rulebook->matchState.dices.specialDiceAvailable)
        available = false;
    // Comes after the special dice are switched off, because it works out the possible causes from
    // the dice as they are then.
    AllowPass();
    const size_t rebindsBefore = session->controls->rebinds.size();
    const size_t appliedBefore = session->display->applied.size();

    session->bridge->EnqueueCause(Cause(CauseId::PassTurn, {0}));
    // The first consequence starts before EnqueueCause returns; it was alone in the queue, so it is last.
    ASSERT_EQ(session->display->applied.size(), appliedBefore + 1);
    EXPECT_TRUE(session->veil->activeSelf()) << "an accepted cause blocks the controls";
    EXPECT_TRUE(session->bridge->HasConsequenceInBuffer());
    session->Settle();

    const auto& applied = session->display->applied;
    ASSERT_EQ(applied.size(), appliedBefore + 3);
    EXPECT_EQ(applied[appliedBefore]->consequenceId, ConsequenceId::TurnPassed);
    EXPECT_EQ(applied[appliedBefore + 2]->consequenceId, ConsequenceId::ExpansionMalusAccepted);
    // One at a time: each began only once the one before had ended.
    EXPECT_EQ(session->display->finished.size(), applied.size());
    for (size_t i = 0; i < applied.size(); ++i) EXPECT_EQ(session->display->finished[i], applied[i]);
    const auto& rebinds = session->controls->rebinds;
    // Three consequences give two rebinds. The first had nothing behind it when it began, the
    // second had the third waiting, and the third was the last. With one consequence applied
    // before, those at indexes 1 and 3 rebind and the one at 2 does not.
    ASSERT_EQ(rebinds.size(), rebindsBefore + 2);
    EXPECT_EQ(rebinds[rebindsBefore], applied[appliedBefore]->linkedSnapshot);
    EXPECT_EQ(rebinds[rebindsBefore + 1], applied[appliedBefore + 2]->linkedSnapshot);
    EXPECT_FALSE(session->veil->activeSelf());
}

TEST_F(BridgeQueue, WhatEachConsequenceLeadsTo) {
    StartCustom();
    struct Row {
        ConsequenceId id;
        std::vector<int32_t> parameters;
        bool animated;
        bool rebinds;
    };
    // A second parameter of -1 silences removals only: a placement with the same parameters is
    // still animated and rebinds. The last row has no parameters at all, so the bridge may not
    // count on finding one.
    const Row rows[] = {
        {ConsequenceId::TilePlaced, {0}, true, true},
        {ConsequenceId::PointEarned, {0}, true, false},
        {ConsequenceId::DicesRolled, {0}, true, true},
        {ConsequenceId::TileRemoved, {0}, true, true},
        // The first half of a move: the placement that follows shows it.
        {ConsequenceId::TileRemoved, {0, -1}, false, false},
        {ConsequenceId::SpecialTileRemoved, {0, -1}, false, false},
        {ConsequenceId::ExpansionTileRemoved, {0, -1}, false, false},
        {ConsequenceId::UniversityRemoved, {0, -1}, false, false},
        {ConsequenceId::FactoryRemoved, {0, -1}, false, false},
        {ConsequenceId::TilePlaced, {0, -1}, true, true},
        {ConsequenceId::UniversityDeactivated, {}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(ZEV::Rules::EnumName(row.id) + " with " + std::to_string(row.parameters.size()));
        // All rows run in one session, so the sizes are taken anew for each row.
        const size_t applied = session->display->applied.size();
        const size_t rebinds = session->controls->rebinds.size();
        auto consequence = std::make_shared<GeneralConsequenceWithIndexes>(
            0, row.id, row.parameters, std::vector{CellIndex(3, 3)}, InvalidType::None);
        // This consequence does not come from the rulebook, so its snapshot is linked by hand;
        // rebinding hands that snapshot to the controls.
        consequence->linkedSnapshot = session->bridge->rulebook->CreateSnapshot();
        session->bridge->EnqueueConsequence(consequence);
        session->Settle();
        EXPECT_EQ(session->display->applied.size(), applied + (row.animated ? 1 : 0));
        EXPECT_EQ(session->controls->rebinds.size(), rebinds + (row.rebinds ? 1 : 0));
        // A consequence that is not animated has to leave the buffer as well, or the rows after it
        // would never play.
        EXPECT_FALSE(session->bridge->HasConsequenceInBuffer()) << "the queue opened again";
    }
}

TEST_F(BridgeQueue, ARefusedCauseIsShownButNeitherStoredNorBlocking) {
    StartCustom();
    const size_t applied = session->display->applied.size();
    session->bridge->EnqueueCause(CellCause(CauseId::PlaceTile, {0}, CellIndex(0, 0)));
    // Checked before Settle, since a veil that rose and fell again while frames ran would go
    // unnoticed afterwards.
    EXPECT_FALSE(session->veil->activeSelf());
    session->Settle();
    ASSERT_EQ(session->display->applied.size(), applied + 1);
    EXPECT_EQ(session->display->applied.back()->consequenceId, ConsequenceId::InvalidCauseReceived);
    // Only accepted causes enter the save list, so a refused one cannot end up in a stored game.
    EXPECT_TRUE(DataManager::Instance().saveList.empty());
    EXPECT_TRUE(session->bridge->hooked.back() == session->display->applied.back())
        << "the hooks see refused causes too";
}

TEST_F(BridgeQueue, DrawnBySnapshotNothingIsAnimatedOrRebound) {
    DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, BaseConfig(7));
    Session s;
    // Set before Begin, so that the start consequence is already drawn this way.
    s.bridge->bySnapShot = true;
    s.Begin();
    s.bridge->EnqueueCause(CellCause(CauseId::PlaceTile, {0}, CellIndex(0, 0)));
    // With -1 as its second parameter this removal would be skipped when animated; drawn by
    // snapshot it must still appear.
    auto removal =
        std::make_shared<GeneralConsequence>(0, ConsequenceId::TileRemoved, std::vector{0, -1},
                                             s.bridge->rulebook->CreateSnapshot(), InvalidType::None);
    s.bridge->EnqueueConsequence(removal);
    s.Settle();
    EXPECT_TRUE(s.display->applied.empty());
    EXPECT_TRUE(s.controls->rebinds.empty());
    // The three are the start, the answer to the refused cause and the removal, in the order they
    // were enqueued.
    ASSERT_EQ(s.display->redrawn.size(), 3u);
    EXPECT_EQ(s.display->redrawn[0]->consequenceId, ConsequenceId::GameStarted);
    EXPECT_EQ(s.display->redrawn[2], removal);
}

}  // namespace
}  // namespace MatchTest
