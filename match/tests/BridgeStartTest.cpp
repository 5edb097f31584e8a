/*
 * Checks how the bridge starts a match: afresh, from a save file, from an inspected text, from an
 * online snapshot or from the debug configuration, and what it saves once play goes on. The
 * helpers make stored games by playing legal causes directly on the rules and replay the text
 * there for a reference fingerprint. A test places its game and files first, then runs a Session
 * and compares its state with that reference. The DataManager and the bridge's clock and loggers
 * are shared by all sessions, so they have to be set or reset before a session starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/startup/LoadingScreenManager.h"
#include "match/tests/BridgeTestSupport.h"
#include "platform/tests/TestSupport.h"
#include "rules/assets/RulesConfigFromAsset.h"

namespace MatchTest {
namespace {

namespace fs = std::filesystem;

// Causes a legal player had accepted on the rules alone, as a game stores them.
struct Stored {
    GameText::CauseList causes;
    std::string fingerprint;  // of the match after them, replayed from the stored text
};

// Plays legal causes on the rules alone until `passes` turns were passed or the match ended.
GameText::CauseList PlayOnRules(const ZEVRulesConfig& config, int passes, uint32_t seed) {
    auto rules = MakeRules(config);
    LegalPlayer player(seed);
    GameText::CauseList accepted;
    // Counts the refusals since the last accepted cause. The player receives it with the number of
    // accepted causes, so its next choice can differ from the one just refused.
    for (int attempt = 0; passes > 0;) {
        CausePtr cause = player.Next(*rules, accepted.size(), attempt);
        // No cause means the match is over. Callers rely on this when they ask for 99 passes in
        // order to play to the end.
        if (!cause) break;
        if (Refused(Apply(*rules, *cause))) {
            ++attempt;
            continue;
        }
        attempt = 0;
        // The list owns a copy of its own. DeepCopy returns the base type, so the pointer is
        // released, cast down and owned again at once; the cast holds only while every cause
        // played here is a GeneralCause.
        accepted.push_back(
            std::unique_ptr<GeneralCause>(static_cast<GeneralCause*>(cause->DeepCopy().release())));
        if (cause->causeId == CauseId::PassTurn) --passes;
    }
    return accepted;
}

// The match the stored text gives on the rules alone.
std::string Replayed(const GameInstance& game, const std::string& text) {
    // The stored text is parsed instead of reusing the causes in memory, so the reference also
    // covers what writing and reading do to them. Results of Apply are not looked at, so the text
    // should hold accepted causes only.
    auto rules = MakeRules(game.config);
    for (const auto& cause : GameText::StringToCauses(text, game.config.randomSeed).causes)
        Apply(*rules, *cause);
    return Fingerprint(rules->matchState);
}

std::string Read(const fs::path& path) {
    std::ifstream in(path);
    // The empty braces make the end-of-stream iterator. A file that cannot be opened gives an
    // empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const std::string& text) {
    // An output stream does not create folders, so they are made first. The stream on the next
    // line is a temporary and closes at the end of its statement, so the file is complete on
    // return.
    fs::create_directories(path.parent_path());
    std::ofstream(path) << text;
}

// Plays legal causes through the scene until a turn has been passed.
void PlayUntilPass(Session& s, uint32_t seed) {
    LegalPlayer player(seed);
    for (int attempt = 0;;) {
        CausePtr cause = player.Next(*s.bridge->rulebook, DataManager::Instance().saveList.size(), attempt);
        // A fatal assertion can only stand in a function returning void, and it leaves this
        // helper, not the test that called it.
        ASSERT_TRUE(cause);
        const bool accepted = s.Play(cause);
        if (accepted && cause->causeId == CauseId::PassTurn) return;
        // The save list grows with each accepted cause, so the move number advances by itself and
        // only the attempt has to be counted here.
        attempt = accepted ? 0 : attempt + 1;
    }
}

class BridgeStart : public ::testing::Test {
protected:
    void SetUp() override { ResetDataManager(); }
    void TearDown() override { ResetDataManager(); }

    // The game, with a save file at its usual place holding `passes` turns of play.
    GameInstance SavedGame(MatchType type, int passes, Expansion e = Expansion::Classic) {
        GameInstance game = NewGame(type, BaseConfig(11, e));
        game.savePath = DataManager::Instance().ModeFolder(type) + "/Save.dcs";
        // Kept in the fixture so that a test can replay exactly what the file holds. Fixed seeds,
        // 11 for the game and 5 for the player, give the same moves on every run.
        text = GameText::GetSaveString(game, PlayOnRules(game.config, passes, 5));
        Write(game.savePath, text);
        return game;
    }

    platform::testing::DataFolder data;
    std::string text;
};

TEST_F(BridgeStart, OfflineGamesReloadTheirSaveOrStartAfresh) {
    struct Row {
        MatchType type;
        bool reloads;
    };
    for (const Row row : {Row{MatchType::CustomGame, true}, Row{MatchType::ScoreAttack, true},
                          Row{MatchType::DailyChallenge, false}, Row{MatchType::Adventure, false}}) {
        SCOPED_TRACE(ZEV::Rules::EnumName(row.type));
        // The rows share one test, so the game and save list of the row before have to go first.
        ResetDataManager();
        GameInstance game = SavedGame(row.type, 2);
        DataManager::Instance().CurrentGame = game;
        Session s;
        // A single frame with the gate closed: the start consequences exist, but nothing has been
        // shown yet.
        s.Frames(1);
        const auto& start = s.bridge->startGameConsequences;
        ASSERT_FALSE(start.empty());
        EXPECT_EQ(start[0]->consequenceId,
                  row.reloads ? ConsequenceId::GameReloaded : ConsequenceId::GameStarted);
        // Counted from the text, because the number of causes in two turns depends on the moves
        // played.
        const size_t stored = GameText::StringToCauses(text, game.config.randomSeed).causes.size();
        EXPECT_EQ(DataManager::Instance().saveList.size(), row.reloads ? stored : 0u);
        // Compares the whole board: a reload must equal the replayed text, and a fresh start must
        // equal new rules with the same configuration.
        EXPECT_EQ(Fingerprint(s.State()),
                  row.reloads ? Replayed(game, text) : Fingerprint(MakeRules(game.config)->matchState));
        // The path stays with the game even when the file behind it was not loaded.
        EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, game.savePath);
        EXPECT_TRUE(s.display->applied.empty()) << "replayed causes are not shown";
        EXPECT_TRUE(s.bridge->hooked.empty());
        EXPECT_EQ(s.display->inits, 1);
    }
}

TEST_F(BridgeStart, ASavedGameWithoutMovesStartsAfreshWithItsSeedDrawn) {
    // A seed of -1 asks the bridge to draw one from the clock.
    GameInstance game = NewGame(MatchType::CustomGame, BaseConfig(-1));
    game.savePath = DataManager::Instance().ModeFolder(MatchType::CustomGame) + "/Save1.dcs";
    Write(game.savePath, GameText::GetSaveString(game, {}));
    DataManager::Instance().CurrentGame = game;

    // The first reading of the clock gives -1 itself, which would ask for a seed again at every start.
    const auto t0 = ZEVBridge::Clock::from_time_t(1700000000);
    const uint32_t low = static_cast<uint32_t>(ZEVBridge::SeedFromClock(t0));
    // Moves t0 on until the low 32 bits of the tick count are all ones, which read as a signed
    // number is -1. One tick is 100 ns. In UTC the seed at t0 is -387710976, so the step is
    // 387710975 ticks, about 38.8 seconds. The product is formed in 64 bits because it does not
    // fit in 32.
    const auto drawsMinusOne = t0 + std::chrono::duration_cast<ZEVBridge::Clock::duration>(
                                        std::chrono::nanoseconds(int64_t{100} * (0xFFFFFFFFu - low)));
    ASSERT_EQ(ZEVBridge::SeedFromClock(drawsMinusOne), -1);
    std::vector<ZEVBridge::Clock::time_point> readings = {drawsMinusOne, t0};
    // Hands out the readings in order and repeats the last one, so further calls still get t0.
    ZEVBridge::clock = [&readings] {
        auto next = readings.front();
        if (readings.size() > 1) readings.erase(readings.begin());
        return next;
    };

    Session s;
    s.Begin();
    const int32_t seed = DataManager::Instance().CurrentGame->config.randomSeed;
    // The seed of the second reading proves that the first one, -1, was thrown away and the clock
    // read again.
    EXPECT_EQ(seed, ZEVBridge::SeedFromClock(t0));
    EXPECT_EQ(s.bridge->rulebook->config.randomSeed, seed);
    EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameStarted});

    // The first save keeps the drawn seed, so a reload rolls the same dice.
    for (auto& usable : s.bridge->rulebook->matchState.dices.baseDiceUsable) usable = false;
    // With no route die wanted any more and the possible causes worked out again, a pass is legal
    // at once.
    s.bridge->rulebook->CauseManager().SetPossibleCauses(false);
    ASSERT_TRUE(s.Play(Cause(CauseId::PassTurn, {0})));
    GameInstance saved;
    // Reads the seed back from the file, since the one in memory says nothing about what was
    // saved.
    ASSERT_TRUE(GameText::StringToConfig(Read(game.savePath), saved));
    EXPECT_EQ(saved.config.randomSeed, seed);
}

TEST_F(BridgeStart, TheClockSeedIsTheLowHalfOfLocalTicks) {
    const char* zone = std::getenv("TZ");
    // Copied because later calls to setenv may invalidate the pointer that getenv returned.
    const std::string saved = zone ? zone : "";
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // 1700000000 s after 1970 is 638355968000000000 ticks after 0001-01-01; its low 32 bits, signed.
    EXPECT_EQ(ZEVBridge::SeedFromClock(ZEVBridge::Clock::from_time_t(1700000000)), -387710976);
    ::setenv("TZ", "CET-1", 1);  // one hour ahead of UTC
    ::tzset();
    // One hour earlier in a zone one hour ahead shows the same local time, so the seed has to be
    // the same.
    EXPECT_EQ(ZEVBridge::SeedFromClock(ZEVBridge::Clock::from_time_t(1700000000 - 3600)), -387710976);
    // A variable that was not set is removed again; setting it to an empty string would be a
    // different state.
    if (zone)
        ::setenv("TZ", saved.c_str(), 1);
    else
        ::unsetenv("TZ");
    ::tzset();
}

TEST_F(BridgeStart, WithoutACurrentGameTheDebugConfigurationPlays) {
    Session s;
    s.Begin();
    const auto& game = DataManager::Instance().CurrentGame;
    ASSERT_TRUE(game);
    EXPECT_EQ(game->type, MatchType::CustomGame);
    EXPECT_FALSE(game->isOnline);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(game->playerInstanceList, (std::vector<PlayerInstance>{{"Player#1", PlayerType::Human, 1, 0}}));
    ZEVRulesConfig expected = ZEV::Rules::MakeRulesConfig(
        *Assets()->LoadGameConfig("GameConfig/Levels/1-1_Config"), ZEV::Rules::GameType::Adventure);
    expected.randomSeed = game->config.randomSeed;  // drawn when the level asks for it
    EXPECT_EQ(game->config, expected);
    EXPECT_NE(game->config.randomSeed, -1);
    EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameStarted});
}

TEST_F(BridgeStart, EveryAcceptedPassSavesExceptInTheTutorialTheDailyChallengeAndInspect) {
    // The flag says whether the match runs in tutorial mode, which is why the custom game appears
    // twice: it saves without the flag and does not with it.
    const std::pair<MatchType, bool> cases[] = {
        {MatchType::CustomGame, false},     {MatchType::ScoreAttack, false}, {MatchType::Adventure, false},
        {MatchType::DailyChallenge, false}, {MatchType::Inspect, false},     {MatchType::CustomGame, true}};
    for (auto [type, tutorial] : cases) {
        SCOPED_TRACE(ZEV::Rules::EnumName(type) + (tutorial ? " in the tutorial" : ""));
        ResetDataManager();
        // The custom game runs twice in the same folder, so the file of the first round would be
        // counted in the last.
        fs::remove_all(DataManager::Instance().SaveFilesFolder());
        GameInstance game = NewGame(type, BaseConfig(3));
        // An inspected board is any player's, here one two turns in.
        if (type == MatchType::Inspect)
            DataManager::Instance().inspectLoad =
                GameText::GetSaveString(game, PlayOnRules(game.config, 2, 9));
        DataManager::Instance().CurrentGame = game;
        Session s;
        s.Begin();
        // The tutorial's own start is not on this screen yet: its match is a custom one played in its mode.
        DataManager::Instance().isTutorialMode = tutorial;
        LegalPlayer player(21);
        const fs::path folder = DataManager::Instance().ModeFolder(type);
        // A folder that does not exist counts as no saves; iterating over it would throw.
        auto saves = [&folder] {
            size_t n = 0;
            if (fs::exists(folder))
                for ([[maybe_unused]] const auto& file : fs::directory_iterator(folder)) ++n;
            return n;
        };
        bool passed = false;
        // The loop of PlayUntilPass written out, so that the folder can be checked after each move
        // that is not an accepted pass.
        for (int attempt = 0; !passed;) {
            CausePtr cause =
                player.Next(*s.bridge->rulebook, DataManager::Instance().saveList.size(), attempt);
            ASSERT_TRUE(cause);
            const bool accepted = s.Play(cause);
            attempt = accepted ? 0 : attempt + 1;
            passed = accepted && cause->causeId == CauseId::PassTurn;
            if (!passed) {
                EXPECT_EQ(saves(), 0u) << "only a pass saves";
            }
        }
        const bool saved = !tutorial && type != MatchType::DailyChallenge && type != MatchType::Inspect;
        EXPECT_EQ(saves(), saved ? 1u : 0u);
        if (saved) {
            // The path comes from the current game, because the local one was never given any.
            const std::string file = Read(DataManager::Instance().CurrentGame->savePath);
            EXPECT_EQ(file, DataManager::Instance().GetSaveString());
        }
    }
}

TEST_F(BridgeStart, AnInspectedBoardShowsItsEndAtOnceAndTakesNoInput) {
    GameInstance game = NewGame(MatchType::Inspect, BaseConfig(4));
    // Far more passes than a match has, so the stored board is a finished one.
    DataManager::Instance().inspectLoad = GameText::GetSaveString(game, PlayOnRules(game.config, 99, 2));
    DataManager::Instance().CurrentGame = game;
    Session s;
    // The gate is not triggered anywhere in this test, yet the board has to appear within the
    // first frame.
    s.Frames(1);
    EXPECT_TRUE(s.State().possibleCauses.empty());
    EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameReloaded}) << "shown without the gate";
    s.Settle();
    EXPECT_TRUE(s.controls->rebinds.empty());
    EXPECT_TRUE(s.bridge->hooked.empty()) << "an inspected board ends as it was, it is not submitted";
    EXPECT_FALSE(fs::exists(DataManager::Instance().SaveFilesFolder() + "/Inspect"));
}

TEST_F(BridgeStart, AMatchStoppedDuringItsLastPassEndsWhenReloaded) {
    GameInstance game = SavedGame(MatchType::CustomGame, 99);
    DataManager::Instance().CurrentGame = game;
    Session s;
    s.Frames(1);
    // Confirms that the stored moves really reach the end; otherwise the checks below would look
    // at an ordinary reload.
    ASSERT_TRUE(s.State().possibleCauses.empty());
    const auto& start = s.bridge->startGameConsequences;
    // The text stores causes, not the end itself, so the bridge has to add the ending after the
    // reload.
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0]->consequenceId, ConsequenceId::GameReloaded);
    EXPECT_EQ(start[1]->consequenceId, ConsequenceId::GameEnded);
    ASSERT_NE(start[1]->linkedSnapshot, nullptr) << "so the end of the match is shown";
    EXPECT_EQ(Fingerprint(*start[1]->linkedSnapshot), Fingerprint(s.State()));
    // The hooks receive the ending but not the reload, and they receive it before the gate opens.
    ASSERT_EQ(s.bridge->hooked.size(), 1u);
    EXPECT_EQ(s.bridge->hooked[0], start[1]);

    // The gate hands both over together, without waiting for the first to end.
    s.bridge->TriggerGameStart();
    EXPECT_EQ(s.display->AppliedIds(), (std::vector{ConsequenceId::GameReloaded, ConsequenceId::GameEnded}));
    s.Settle();
    ASSERT_EQ(s.controls->rebinds.size(), 1u) << "only the one taken last rebinds";
    EXPECT_EQ(s.controls->rebinds[0], start[1]->linkedSnapshot);
}

TEST_F(BridgeStart, AReplayStopsAtTheFirstCauseTheRulesRefuse) {
    GameInstance game = NewGame(MatchType::CustomGame, BaseConfig(11));
    game.savePath = DataManager::Instance().ModeFolder(MatchType::CustomGame) + "/Save.dcs";
    GameText::CauseList causes = PlayOnRules(game.config, 2, 5);
    // Makes sure that legal causes follow the refused one, so the test can show that they are not
    // applied either.
    ASSERT_GT(causes.size(), 4u);
    // Two legal causes stay in front, which makes the refused one the third. The log counts from
    // one and therefore names stored cause 3.
    causes.insert(causes.begin() + 2,
                  std::make_unique<GeneralCauseWithIndexes>(0, CauseId::PlaceTile, std::vector{0},
                                                            std::vector{CellIndex(0, 0)}));
    const std::string stored = GameText::GetSaveString(game, causes);
    Write(game.savePath, stored);
    // Drops the refused cause and all behind it. It has to follow the writing of the full text,
    // which needs them.
    causes.resize(2);
    const std::string prefix = GameText::GetSaveString(game, causes);
    DataManager::Instance().CurrentGame = game;

    Session s;
    s.Begin();
    EXPECT_EQ(DataManager::Instance().saveList.size(), 2u);
    EXPECT_EQ(Fingerprint(s.State()), Replayed(game, prefix));
    EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameReloaded});
    const size_t all = GameText::StringToCauses(stored, game.config.randomSeed).causes.size();
    EXPECT_TRUE(s.Logged("Replay stopped at stored cause 3 of " + std::to_string(all)));

    // Play goes on from the accepted causes, and the next save keeps only them and what followed.
    LegalPlayer player(8);
    // Runs until one more cause is accepted, giving three with the two replayed; refusals only
    // raise the attempt.
    for (int attempt = 0; DataManager::Instance().saveList.size() < 3;)
        attempt = s.Play(player.Next(*s.bridge->rulebook, DataManager::Instance().saveList.size(), attempt))
                      ? 0
                      : attempt + 1;
    EXPECT_EQ(GameText::StringToCauses(DataManager::Instance().GetSaveString(), game.config.randomSeed)
                  .causes.size(),
              3u);
}

TEST_F(BridgeStart, LoggersByTheSceneSetting) {
    using ZEV::Rules::LoggingInterface;
    struct Row {
        LoggingInterface kind;
        bool textFile;
    };
    for (const Row row : {Row{LoggingInterface::TextFiles, true}, Row{LoggingInterface::EngineConsole, false},
                          Row{LoggingInterface::Both, false}}) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        ResetDataManager();
        // The loggers outlive a session, so without this a row would find those of the row before,
        // and Both would have nothing to create.
        ZEVBridge::logger.reset();
        ZEVBridge::simulatorLogger.reset();
        DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, BaseConfig(3));
        Session s;
        // Set before the first frame, because the loggers are chosen during the start.
        s.bridge->loggingInterface = row.kind;
        s.Frames(1);
        ASSERT_TRUE(ZEVBridge::logger) << "every start has a logger, a first one with Both too";
        ASSERT_TRUE(ZEVBridge::simulatorLogger);
        EXPECT_FALSE(ZEVBridge::logger->Enabled());
        EXPECT_EQ(dynamic_cast<ZEV::Rules::TextFileLogger*>(ZEVBridge::logger.get()) != nullptr,
                  row.textFile);
        // The rulebook must write to the same logger object as the bridge, not to one of its own.
        EXPECT_EQ(s.bridge->rulebook->Logger(), ZEVBridge::logger.get());
    }
    // Both keeps the loggers an earlier start made.
    auto earlier = ZEVBridge::logger;
    // The loggers are not reset this time, so the last row's are still there for Both to find.
    DataManager::Instance().CurrentGame = NewGame(MatchType::CustomGame, BaseConfig(3));
    Session s;
    s.bridge->loggingInterface = LoggingInterface::Both;
    s.Frames(1);
    EXPECT_EQ(ZEVBridge::logger, earlier);
}

TEST_F(BridgeStart, OnlineGamesLoadTheirSnapshot) {
    GameInstance game = NewGame(MatchType::CustomGame, BaseConfig(-1));
    MakeOnline(game);
    DataManager::Instance().CurrentGame = game;
    // A fixed clock makes the drawn seed predictable.
    ZEVBridge::clock = [] { return ZEVBridge::Clock::from_time_t(1700000000); };
    {
        // The inner scope ends the first session before the DataManager is reset for the second.
        Session s;
        s.Begin();
        const int32_t seed = DataManager::Instance().CurrentGame->config.randomSeed;
        EXPECT_EQ(seed, ZEVBridge::SeedFromClock(ZEVBridge::Clock::from_time_t(1700000000)));
        EXPECT_EQ(s.display->AppliedIds(), std::vector{ConsequenceId::GameStarted});
        EXPECT_EQ(s.bridge->currentGame, DataManager::Instance().CurrentOnlineGame);
        PlayUntilPass(s, 13);
        const auto path = DataManager::Instance().ChallengePath("game-1");
        ASSERT_TRUE(path);
        // An online match is saved under its challenge path, with exactly the text held in memory.
        EXPECT_EQ(Read(*path), DataManager::Instance().GetSaveString());
    }
    // The record still says -1; the board goes on with the seed its stored moves were played with.
    const int32_t played = DataManager::Instance().CurrentGame->config.randomSeed;
    // Taken before the reset below, which clears the list.
    const size_t stored = DataManager::Instance().saveList.size();
    ResetDataManager();
    // A later time, so a seed drawn anew would differ from the played one and the comparison below
    // would fail.
    ZEVBridge::clock = [] { return ZEVBridge::Clock::from_time_t(1800000000); };
    game.config.randomSeed = -1;
    MakeOnline(game);
    DataManager::Instance().CurrentGame = game;
    Session s;
    s.Frames(1);
    EXPECT_EQ(DataManager::Instance().CurrentGame->config.randomSeed, played);
    EXPECT_EQ(DataManager::Instance().saveList.size(), stored);
    EXPECT_EQ(s.bridge->startGameConsequences[0]->consequenceId, ConsequenceId::GameReloaded);
    // The record and the board disagree about the seed here, and that alone must not mark the game
    // as cheated.
    EXPECT_FALSE(DataManager::Instance().CurrentGame->isCheated);
}

TEST_F(BridgeStart, AnOnlineStartWithoutItsRecordGoesBackToTheMenu) {
    GameInstance game = NewGame(MatchType::CustomGame, BaseConfig(3));
    MakeOnline(game);
    // Only the record is removed; the game itself is still marked as online, which is the state
    // under test.
    DataManager::Instance().CurrentOnlineGame.reset();
    DataManager::Instance().CurrentGame = game;
    Session s;
    s.Frames(1);
    EXPECT_TRUE(s.Logged("An online game started without its online record"));
    // The start is given up before any rules or display exist, and the game is cleared as well.
    EXPECT_FALSE(DataManager::Instance().CurrentGame);
    EXPECT_FALSE(s.bridge->rulebook);
    EXPECT_EQ(s.display->inits, 0);
}

}  // namespace
}  // namespace MatchTest
