/*
 * Plays whole matches by tapping the controls of an InputRig and checks, for each mode, what is
 * saved and what a second rig makes of it. PlayByTaps drives an AutoPlayer for a number of turns
 * or to the end, and ExpectAsOnTheRulesAlone then compares the match with the rules run without a
 * display. Each test creates its own DataFolder before the first rig, since the rigs and the file
 * counts both work through the shared DataManager. A first rig is destroyed before the next one
 * starts, as if the game had been closed in between.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "match/tests/InputTestSupport.h"

namespace MatchTest {
namespace {

namespace fs = std::filesystem;
constexpr double kStep = 0.05;  // coarse: the display here plays each consequence in 0.05 s

// Counts the saves in the mode's folder. A mode that has never saved may have no folder, which
// counts as zero instead of making the iterator throw.
size_t Files(MatchType type) {
    const fs::path folder = DataManager::Instance().ModeFolder(type);
    size_t n = 0;
    if (fs::exists(folder))
        for ([[maybe_unused]] const auto& file : fs::directory_iterator(folder)) ++n;
    return n;
}

std::unique_ptr<InputRig> Rig(GameInstance game) {
    auto rig = std::make_unique<InputRig>(std::move(game), false);
    // The display's time has to be set before Begin, so that the consequences that open the match
    // already play at this speed.
    rig->session->display->seconds = 0.05f;
    rig->Begin();
    return rig;
}

// Killed mid-match (two turns passed, a tile of the third drawn and lost with it), resumed from its save and
// played to its end; score attack reloads its save the same way.
TEST(ModesByTaps, CustomAndScoreAttackResumeFromTheirSave) {
    for (MatchType type : {MatchType::CustomGame, MatchType::ScoreAttack}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(type));
        platform::testing::DataFolder data;
        const ZEVRulesConfig config = BaseConfig(17, Expansion::Wood);
        // Declared outside the block so that the saved game and the count outlive the first rig.
        GameInstance saved;
        size_t kept = 0;
        {
            auto rig = Rig(NewGame(type, config));
            AutoPlayer player(3);
            ASSERT_TRUE(PlayByTaps(*rig, player, kStep, 2));
            // Taken right after the second pass, before the extra tile, so it is the number of
            // causes the save must bring back.
            kept = rig->Accepted().size();
            // One more tile, never saved: the kill loses it.
            rig->Tap(rig->Controls().normalDiceButton[0]);
            // The tapped die may fit nowhere, in which case there is no cell to tap and the match
            // is left as it is.
            if (auto cell = player.Next(rig->Controls(), *rig->session->bridge->rulebook))
                AutoPlayer::Perform(*cell, platform::Engine::Current(), kStep);
            rig->Settle();
            saved = *DataManager::Instance().CurrentGame;
            // Two passes have saved by now, yet there is one file: a later save replaces the
            // earlier one.
            EXPECT_EQ(Files(type), 1u);
        }
        auto rig = Rig(saved);
        EXPECT_EQ(rig->session->bridge->startGameConsequences.front()->consequenceId,
                  ConsequenceId::GameReloaded);
        EXPECT_EQ(rig->Accepted().size(), kept) << "the match resumes from its last pass";
        ExpectAsOnTheRulesAlone(*rig, config);
        AutoPlayer player(4);
        ASSERT_TRUE(PlayByTaps(*rig, player, kStep));
        ExpectAsOnTheRulesAlone(*rig, config);
        EXPECT_TRUE(AutoPlayer::Over(*rig->session->bridge->rulebook));
    }
}

TEST(ModesByTaps, TheDailyChallengeIsNeverSaved) {
    platform::testing::DataFolder data;
    const ZEVRulesConfig config = BaseConfig(23);
    auto rig = Rig(NewGame(MatchType::DailyChallenge, config));
    AutoPlayer player(5);
    ASSERT_TRUE(PlayByTaps(*rig, player, kStep));
    ExpectAsOnTheRulesAlone(*rig, config);
    EXPECT_EQ(Files(MatchType::DailyChallenge), 0u);
}

TEST(ModesByTaps, AnAdventureLevelStartsAfreshEveryTime) {
    platform::testing::DataFolder data;
    const ZEVRulesConfig config = LevelConfig("1-2_Config");
    GameInstance game = NewGame(MatchType::Adventure, config);
    {
        auto rig = Rig(game);
        AutoPlayer player(6);
        ASSERT_TRUE(PlayByTaps(*rig, player, kStep, 2));
        ExpectAsOnTheRulesAlone(*rig, config);
        // The game is taken over after two turns have been played, so the second rig gets the
        // record of a match under way and must still start from the beginning.
        game = *DataManager::Instance().CurrentGame;
    }
    auto rig = Rig(game);
    EXPECT_EQ(rig->session->bridge->startGameConsequences.front()->consequenceId, ConsequenceId::GameStarted);
    EXPECT_TRUE(rig->Accepted().empty());
    // A fresh rulebook with the same configuration has to match exactly, so nothing of the two
    // turns played may survive in the state.
    EXPECT_EQ(Fingerprint(rig->State()), Fingerprint(MakeRules(config)->matchState));
    AutoPlayer player(7);
    ASSERT_TRUE(PlayByTaps(*rig, player, kStep));
    ExpectAsOnTheRulesAlone(*rig, config);
}

// A finished board replayed from its text: nothing answers a tap and nothing is saved.
TEST(ModesByTaps, AnInspectedBoardTakesNoInput) {
    platform::testing::DataFolder data;
    const ZEVRulesConfig config = BaseConfig(29);
    std::string text;
    std::string finished;
    {
        auto rig = Rig(NewGame(MatchType::DailyChallenge, config));
        AutoPlayer player(8);
        ASSERT_TRUE(PlayByTaps(*rig, player, kStep));
        // The text is read while the first rig still exists, along with the fingerprint that the
        // replayed board must reproduce.
        text = DataManager::Instance().GetSaveString();
        finished = Fingerprint(rig->State());
    }
    InputRig rig(NewGame(MatchType::Inspect, config), false, text);
    rig.Settle();
    EXPECT_EQ(Fingerprint(rig.State()), finished);
    auto& c = rig.Controls();
    EXPECT_TRUE(rig.veil->activeSelf());
    EXPECT_FALSE(c.startGameButton->interactable());
    // Clears what the start has logged, so that the check below sees only lines caused by the
    // taps.
    rig.session->log.clear();
    rig.Tap(c.startGameButton);
    rig.Tap(c.normalDiceButton[0]);
    rig.TapCell({4, 4});
    // Tries each kind of input in turn: the start button, a die, a board cell and the drag that
    // passes a turn. The unchanged fingerprint then covers all of them at once.
    rig.Drag(c.passTurnButton, 0.95f);
    rig.Settle();
    EXPECT_FALSE(rig.session->Logged("SET CHANGE LAST CLICKED"));
    EXPECT_EQ(Fingerprint(rig.State()), finished);
    EXPECT_EQ(Files(MatchType::Inspect), 0u);
}

}  // namespace
}  // namespace MatchTest
