/*
 * Plays whole matches through a gameplay scene harness against an in-process service and checks
 * what happens to the result. The matches are played by automatic taps. Afterwards the tests
 * compare the calls the service received with its leaderboards, the device's stored keys, the save
 * files and the popups on screen. The player data, the signed-in session, the current game and the
 * main-thread queue are shared singletons or statics, so the order of sign-in, scene load and
 * stepping matters. Answers arrive only while the scene is stepped, which is why checks follow a
 * run of steps rather than the call itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/DedicatedMetadata.h"
#include "app/LocalizationManager.h"
#include "app/NewGameConfig.h"
#include "app/ZEVAchievementManager.h"
#include "backend/LeaderboardManager.h"
#include "match/tests/SubmissionTestSupport.h"
#include "platform/PlayerPrefs.h"

namespace MatchTest {
namespace {

namespace fs = std::filesystem;
using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
// Length in seconds of one scene step while a match is played. Step counts are derived from it: 10
// / 0.05 gives 200 steps for ten seconds.
constexpr double kCoarse = 0.05;

// The seed picks the match, so two configs with the same seed are comparable between tests, and a
// different seed marks a game as a new one.
ZEVRulesConfig ScoreAttackConfig(int32_t seed) {
    ZEVRulesConfig config = BaseConfig(seed);
    config.gameType = ZEV::Rules::GameType::ScoreAttack;
    config.errorScoreMultiplier = 0;  // a score above every default, so each best is written
    return config;
}

// The name is cast by number, so the two enums must agree in their values. Lookup by at() throws
// when the id is absent, so a missing achievement fails the test instead of reading as no
// progress.
int32_t Progress(AchievementNames name) {
    return ZEVAchievementManager::Instance()
        ->achivementDictionary.at(static_cast<AchievementIds>(name))
        .Progress();
}

// gtest builds a new fixture for each test, but the singletons the tests touch outlive it. Tests
// that loop over cases therefore log out, reset or clear between rounds themselves.
class Submissions : public ::testing::Test {
protected:
    // The recording result screen has to be registered before a scene builds one, because the
    // tests later look for that component on the result object and read its counters.
    void SetUp() override { RegisterRecordingResults(); }

    // The match played by taps to its end, then the end-of-match views given time to open.
    void PlayToEnd(GameplayHarness& h, uint32_t seed = 3) {
        // A fatal assertion in here returns from this helper only, and the calling test goes on. A
        // match that did not finish therefore shows up as this failure followed by others in the
        // caller.
        h.Start();
        AutoPlayer player(seed);
        ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
        // 200 steps of 0.05 seconds are ten seconds of scene time, in which the score's count-up
        // ends and late answers are delivered.
        h.Step(200, kCoarse);
    }
    // Reads the score from the harness's live state, so it is the final score only once the match
    // has been played out.
    int32_t FinalScore(GameplayHarness& h) { return ZEVBridge::ScoreOf(h.State()); }
    // The matches here are of the base game (Classic, stored settings suffix 1).
    std::string Statistic(LeaderboardType type) {
        return LeaderboardManager::GetShortCode(type, Expansion::Classic);
    }

    // Declared before the service, so the folder is created first and removed last, and the
    // service never outlives it.
    platform::testing::DataFolder data;
    ServiceRig service;
};

TEST_F(Submissions, ASignedInScoreAttackReachesTheLeaderboardAndKeepsOnlyTheDeviceBest) {
    // SignUp returns the player's id, which is the key of that player's row on a board. The name
    // is what Ticket and SignIn take.
    const std::string ann = service.SignUp("ann");
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5)));
    SignIn(h, "ann");
    PlayToEnd(h);
    const int32_t score = FinalScore(h);
    EXPECT_EQ(service.calls->Count("UpdatePlayerStats"), 1u);
    EXPECT_EQ(service.Board(Statistic(LeaderboardType::AllTime), service.Ticket("ann"))[ann], score);
    // The default of -1 keeps a missing key apart from a stored score of 0.
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("BestScoreAttack_1", -1), score);
    EXPECT_FALSE(platform::SecurePlayerPrefs::HasKey("OfflineScoreAttack_1"));
    EXPECT_FALSE(platform::SecurePlayerPrefs::HasKey("OfflineScoreAttackSnapshot_1"));
    EXPECT_TRUE(PendingSubmissions::Read(DataManager::Instance().Folder()).empty()) << "taken, so not kept";
    // After the count-up the signed-in player gets the score-attack result screen.
    ASSERT_TRUE(h.graphic->scoreAttackResultsGo);
    auto* results = h.graphic->scoreAttackResultsGo->GetComponent<RecordingScoreAttackResults>();
    ASSERT_TRUE(results);
    // Exact counts, so a screen that is set up, filled or shown twice fails as surely as one that
    // never appears.
    EXPECT_EQ(results->inits, 1);
    EXPECT_EQ(results->fetches, 1);
    EXPECT_EQ(results->shows, 1);
    EXPECT_EQ(results->score, score) << "with the error score";
    EXPECT_TRUE(h.graphic->scoreAttackResultsGo->activeSelf());
    EXPECT_TRUE(ErrorPopups(h).empty());
}

TEST_F(Submissions, ASignedOutScoreAttackKeepsAllThreeKeysAndSendsNothing) {
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5)));
    // No sign-in comes before this. Seed and tapping are those of the signed-in test, so the
    // session is the only difference between the two.
    PlayToEnd(h);
    const int32_t score = FinalScore(h);
    EXPECT_EQ(service.calls->Count("UpdatePlayerStats"), 0u);
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("BestScoreAttack_1", -1), score);
    EXPECT_EQ(platform::SecurePlayerPrefs::GetInt("OfflineScoreAttack_1", -1), score);
    const std::string kept = platform::SecurePlayerPrefs::GetString("OfflineScoreAttackSnapshot_1");
    // The snapshot must match the live game text, and the check for a non-empty string below stops
    // two empty strings from passing as equal.
    EXPECT_EQ(kept, DataManager::Instance().GetSaveString());
    EXPECT_FALSE(kept.empty());
    EXPECT_FALSE(h.graphic->scoreAttackResultsGo) << "signed out, the usual end views";
    EXPECT_TRUE(ErrorPopups(h).empty());
}

TEST_F(Submissions, RankGroupsEarnTheirAchievements) {
    // The rows pin the limits from both sides. Daily rank 5 earns both daily climbers while 11
    // earns only the second; monthly rank 10 earns both monthly climbers while 29 earns only the
    // second. Rank 1 daily or all-time adds the leader achievement. A rank of -1, an all-time rank
    // of 40 and a group absent from the text earn nothing. The last row has first place everywhere
    // but plays with an expansion, and earns nothing.
    struct Case {
        const char* rank;
        Expansion expansion;
        std::vector<AchievementNames> earned;
    } cases[] = {
        {"Daily:5/Monthly:-1/AllTime:40",
         Expansion::None,
         {AchievementNames::DAILY_CLIMBER_1, AchievementNames::DAILY_CLIMBER_2}},
        {"Daily:1/Monthly:29/AllTime:1",
         Expansion::None,
         {AchievementNames::ALL_TIME_LEADER, AchievementNames::DAILY_LEADER,
          AchievementNames::DAILY_CLIMBER_1, AchievementNames::DAILY_CLIMBER_2,
          AchievementNames::MONTHLY_CLIMBER_2}},
        {"Daily:11/Monthly:10",
         Expansion::None,
         {AchievementNames::DAILY_CLIMBER_2, AchievementNames::MONTHLY_CLIMBER_1,
          AchievementNames::MONTHLY_CLIMBER_2}},
        {"Daily:1/Monthly:1/AllTime:1", Expansion::Wood, {}},
    };
    // Every row is checked against this full list, so an achievement granted by mistake is caught
    // as well as one left out.
    const AchievementNames all[] = {AchievementNames::ALL_TIME_LEADER,   AchievementNames::DAILY_LEADER,
                                    AchievementNames::DAILY_CLIMBER_1,   AchievementNames::DAILY_CLIMBER_2,
                                    AchievementNames::MONTHLY_CLIMBER_1, AchievementNames::MONTHLY_CLIMBER_2};
    service.SignUp("ann");
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5)));
    SignIn(h, "ann");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // Progress lives in a singleton and would carry over from the previous row, making a later
        // row pass or fail for the wrong reason.
        ZEVAchievementManager::Instance()->ResetAllAchievements();
        ZEVRulesConfig config = ScoreAttackConfig(5);
        config.availableExpansion = c.expansion;
        // A fresh state is handed straight to the bridge further down, so no match has to be
        // played for each row; only the expansion and the rank text vary.
        auto state = std::make_shared<ZEV::Rules::ZEVMatchState>(std::make_shared<ZEVRulesConfig>(config));
        // The service's own answer is replaced by one carrying the rank text.
        service.calls->target = nullptr;
        // Stands in for the service and answers whatever is sent with the same rank text. It lives
        // on the stack of one loop round, so the real target must be put back before the round
        // ends.
        struct Reply final : backend::api::Transport {
            std::string rank;
            void Send(const std::string&, const std::string&, const json&,
                      backend::api::CallCallback done) override {
                json answer = {{"FunctionName", "UpdatePlayerStats"}, {"FunctionResult", {{"Rank", rank}}}};
                // The answer is posted instead of delivered inside Send, so the caller gets it on
                // a later step as it would from a real service. The lambda copies both the
                // callback and the answer because the locals are gone by the time it runs.
                platform::MainThreadQueue::Main().Post([done, answer] { done({true, answer, {}}); });
            }
        } reply;
        reply.rank = c.rank;
        service.calls->target = &reply;
        h.bridge->SendScoreAttack(state);
        h.Step(3);
        service.calls->target = service.inProcess.get();
        for (AchievementNames name : all) {
            const bool expected = std::find(c.earned.begin(), c.earned.end(), name) != c.earned.end();
            EXPECT_EQ(Progress(name), expected ? 1 : 0) << static_cast<int>(name);
        }
    }
    // The trophies these earned go to the service before it closes.
    ZEVAchievementManager::Instance()->ResetAllAchievements();
    h.Step(20);
}

TEST_F(Submissions, ThrottledAnswersWaitOneTwoAndFourSecondsThenTheScoreGoesIn) {
    const std::string ann = service.SignUp("ann");
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5)));
    SignIn(h, "ann");
    // One entry is used up per call: the first three calls are turned away and the fourth reaches
    // the service.
    service.calls->fail["UpdatePlayerStats"] = {kBusy, kBusy, kBusy};
    PlayToEnd(h);
    // The waits add up to 1 + 2 + 4 = 7 seconds, so these ten seconds, on top of those in
    // PlayToEnd, leave room for the last attempt and its answer.
    h.Step(int(10 / kCoarse), kCoarse);
    // Holds the time of each attempt, so the differences between neighbours are the waits.
    const auto& sent = service.calls->sent["UpdatePlayerStats"];
    ASSERT_EQ(sent.size(), 4u);
    const float expected[] = {1, 2, 4};
    // A wait can end only on a step, so the tolerance is two steps, or 0.1 seconds, either way.
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(sent[i + 1] - sent[i], expected[i], 2 * kCoarse) << i;
    EXPECT_EQ(service.Board(Statistic(LeaderboardType::AllTime), service.Ticket("ann"))[ann], FinalScore(h));
    // Success must also put the back-off to rest, so that it is neither still resending nor
    // holding on to the last wait.
    EXPECT_FALSE(h.bridge->resending);
    EXPECT_EQ(h.bridge->exponentialTimer, 0);
    EXPECT_TRUE(ErrorPopups(h).empty());
}

TEST_F(Submissions, AFailedScoreShowsOneErrorAfterTheCountUpDeletesTheSaveAndIsSentAtTheNextStart) {
    const std::string ann = service.SignUp("ann");
    GameInstance game = SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5));
    GameplayHarness h(game);
    SignIn(h, "ann");
    // A single failure: the score sent at the end of the match is lost to it, and the one sent at
    // the next start gets through.
    service.calls->fail["UpdatePlayerStats"] = {kDown};
    h.Start();
    AutoPlayer player(3);
    // The limit of 2 stops play early. The save's path has to be noted and the file seen on disk
    // while the match is still running, otherwise its absence later would prove nothing.
    ASSERT_TRUE(h.PlayByTaps(player, kCoarse, 2));
    const std::string savePath = DataManager::Instance().CurrentGame->savePath;
    ASSERT_FALSE(savePath.empty());
    ASSERT_TRUE(fs::exists(savePath));
    // The answer comes while the count-up runs: the popup waits for its end.
    bool openedDuringCountUp = false;
    ASSERT_TRUE(h.PlayByTaps(player, kCoarse));
    // Steps one at a time for 400 * 0.05 = 20 seconds and looks after each. One long step call
    // would miss a popup that opened while the count-up was still running.
    for (int i = 0; i < 400; ++i) {
        h.Step(1, kCoarse);
        if (h.graphic->countUpRunning && !ErrorPopups(h).empty()) openedDuringCountUp = true;
    }
    EXPECT_FALSE(openedDuringCountUp);
    auto popups = ErrorPopups(h);
    ASSERT_EQ(popups.size(), 1u);
    // The bridge must refer to the popup on screen. The same identity is checked again after the
    // second error, which shows that the first popup was kept and not swapped for a new one.
    EXPECT_EQ(h.bridge->popupRef.Get(), &popups[0]->gameObject());
    ASSERT_TRUE(popups[0]->description);
    EXPECT_EQ(popups[0]->description->text(), LocalizationManager::LocalizedString("ONLINE_ERROR_TIMEOUT"));
    // A second error never stacks or takes the first one's place.
    h.bridge->OpenErrorPopup(PelkorError::GS_THROTTLE);
    h.Step();
    EXPECT_EQ(ErrorPopups(h).size(), 1u);
    EXPECT_EQ(h.bridge->popupRef.Get(), &popups[0]->gameObject());
    EXPECT_FALSE(fs::exists(savePath)) << "an offline score attack's save goes with the failure";

    // The score is not lost: the next start of the gameplay scene sends it.
    const auto pending = PendingSubmissions::Read(DataManager::Instance().Folder());
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].type, MatchType::ScoreAttack);
    // Taken before the scene is loaded again, so that it is the finished match's score and not the
    // new one's.
    const int32_t score = FinalScore(h);
    // Seed 8 makes this a different game, and it is not played to its end. The score that then
    // appears on the board can only come from the kept record.
    DataManager::Instance().CurrentGame = SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(8));
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
    h.Step(20);
    EXPECT_EQ(service.Board(Statistic(LeaderboardType::AllTime), service.Ticket("ann"))[ann], score);
    EXPECT_TRUE(PendingSubmissions::Read(DataManager::Instance().Folder()).empty());
}

TEST_F(Submissions, APendingScoreGoesAfterThreeFailedStarts) {
    service.SignUp("ann");
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5)));
    // Played signed out, so the match sends nothing itself and leaves a finished game text from
    // which the record is built by hand.
    PlayToEnd(h);
    PendingSubmission record;
    record.type = MatchType::ScoreAttack;
    record.gameText = DataManager::Instance().GetSaveString();
    PendingSubmissions::Add(DataManager::Instance().Folder(), record);
    SignIn(h, "ann");
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        // The failure is used up by one call, so it is set again for each start.
        service.calls->fail["UpdatePlayerStats"] = {kDown};
        DataManager::Instance().CurrentGame = SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(8));
        platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
        h.Step(20);
        const auto left = PendingSubmissions::Read(DataManager::Instance().Folder());
        // Starts one and two leave the record with a failure count of 1 and 2; the third removes
        // it.
        EXPECT_EQ(left.size(), start < 3 ? 1u : 0u);
        if (!left.empty()) {
            EXPECT_EQ(left[0].failedStarts, start);
        }
    }
    // The message is accepted from either the ordinary log or the error list.
    EXPECT_TRUE(h.Logged("score was dropped") ||
                std::any_of(h.errors.begin(), h.errors.end(),
                            [](const auto& l) { return l.find("score was dropped") != std::string::npos; }));
}

// Today's index is asked about and sent. Yesterday's is asked about, found to have expired and
// logged as an error. An index of -1 is dropped before the service is asked at all.
TEST_F(Submissions, TheDailyScoreIsSentOnlyForTodaysChallenge) {
    struct Case {
        int32_t index;
        bool sent;
        bool asked;  // the day's index asked of the service
    } cases[] = {{kToday, true, true}, {kToday - 1, false, true}, {-1, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        // The rig is shared by all three cases, so earlier calls would otherwise be counted again.
        service.calls->sent.clear();
        // A separate player per case, so a row left on the board by an earlier case cannot be
        // taken for this one's. Index -1 gives "player1".
        const std::string name = "player" + std::to_string(c.index + 2);
        const std::string ann = service.SignUp(name);
        ZEVRulesConfig config = BaseConfig(11);
        config.errorScoreMultiplier = 0;
        GameInstance game = SceneGame(MatchType::DailyChallenge, config);
        game.dailyChallengeIndex = c.index;
        GameplayHarness h(game);
        SignIn(h, name);
        // Counted after sign-in and subtracted below, so that only requests made while the match
        // is played are judged.
        const size_t asked = service.calls->Count("GetDailyChallenges");
        PlayToEnd(h, 4);
        EXPECT_EQ(service.calls->Count("GetDailyChallenges") - asked, c.asked ? 1u : 0u);
        EXPECT_EQ(service.calls->Count("UpdatePlayerStats"), c.sent ? 1u : 0u);
        const auto board = service.Board(Statistic(LeaderboardType::DailyChallenge), service.Ticket(name));
        EXPECT_EQ(board.count(ann), c.sent ? 1u : 0u);
        const bool stale = std::any_of(h.errors.begin(), h.errors.end(), [](const std::string& line) {
            return line.find("WRONG DAILY INDEX, DAILY STARTED HAS EXPIRED") != std::string::npos;
        });
        EXPECT_EQ(stale, c.index == kToday - 1);
        EXPECT_TRUE(ErrorPopups(h).empty());
        EXPECT_TRUE(PendingSubmissions::Read(DataManager::Instance().Folder()).empty());
        // The session is static and outlives the harness. Without this the next case would start
        // signed in as the previous player.
        OnlineManager::LogoutPlayFabSes();
    }
}

TEST_F(Submissions, AnOfflineCustomGameLogsItsTurnsAndSendsNothing) {
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(7)));
    PlayToEnd(h);
    EXPECT_TRUE(h.Logged("Turn sent"));
    EXPECT_EQ(service.calls->Count("SendGameScore"), 0u);
    // Stronger than the count above: no call of any kind went out.
    EXPECT_TRUE(service.calls->sent.empty());
    EXPECT_TRUE(ErrorPopups(h).empty());
}

// A stored game with a cause slipped in by hand, signed in and signed out: the save goes and the warning
// opens at once, the match plays behind it, and a signed-in player is reported.
TEST_F(Submissions, ACorruptedSaveIsDeletedAndWarnedAboutAtOnce) {
    service.SignUp("ann");
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        // Declared outside the block because it must outlive the first harness, which is destroyed
        // before the damaged save is opened.
        GameInstance saved;
        {
            GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(9)));
            h.Start();
            AutoPlayer player(2);
            ASSERT_TRUE(h.PlayByTaps(player, kCoarse, 2));
            // Copies the game out of the singleton, including the save path, before the next
            // harness replaces it.
            saved = *DataManager::Instance().CurrentGame;
        }
        const auto text = DataManager::Instance().Folder().ReadAllText(saved.savePath);
        ASSERT_TRUE(text);
        // The extra entry is appended to an otherwise intact text, so the save can still be read
        // and only its content is wrong.
        ASSERT_TRUE(DataManager::Instance().Folder().WriteAllText(saved.savePath, *text + "0,8,0/"));
        std::unique_ptr<GameplayHarness> h;
        if (signedIn) {
            // Signed in on a first scene, then the stored game starts. The legacy event client has no session
            // here:
            // a warning that waited for its report would never open.
            h = std::make_unique<GameplayHarness>(SceneGame(MatchType::CustomGame, BaseConfig(3)));
            SignIn(*h, "ann");
            DataManager::Instance().CurrentGame = saved;
            platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
            h->Step(3);
            // Loading the scene replaced the objects the harness was pointing at, so they are
            // looked up again. The controls come from the bridge and must be fetched after it.
            h->bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
            h->graphic = platform::Object::FindObjectOfType<ZEVGraphicManager>(true);
            h->controls = h->bridge->interactions.Get();
        } else {
            h = std::make_unique<GameplayHarness>(saved);
        }
        EXPECT_FALSE(fs::exists(saved.savePath));
        auto popups = ErrorPopups(*h);
        ASSERT_EQ(popups.size(), 1u);
        EXPECT_EQ(popups[0]->description->text(),
                  LocalizationManager::LocalizedString("ONLINE_ERROR_WARNING_CORRUPTED_SAVE"));
        EXPECT_FALSE(DataManager::Instance().saveList.empty()) << "the match is loaded behind the popup";
        h->Step(10);
        // Its buttons quit.
        popups[0]->confirmButton->onClick.Invoke();
        EXPECT_FALSE(DataManager::Instance().CurrentGame);
        OnlineManager::LogoutPlayFabSes();
    }
}

// Quit and ResetScene differ in what they clear. Quit also empties the move list and puts the
// tutorial step back to 0, while ResetScene leaves both as they were.
TEST_F(Submissions, QuitAndResetLeaveNoGameBehind) {
    {
        GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(7)));
        // Set by hand to values other than the defaults, so the checks after Quit see a real
        // change.
        DataManager::Instance().isTutorialMode = true;
        DataManager::Instance().tutorialStep = 2;
        h.bridge->Quit();
        const DataManager& d = DataManager::Instance();
        EXPECT_FALSE(d.CurrentGame);
        EXPECT_FALSE(d.isTutorialMode);
        EXPECT_EQ(d.tutorialStep, 0);
        EXPECT_TRUE(d.saveList.empty());
    }
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(7)));
    h.Start();
    DataManager::Instance().isTutorialMode = true;
    DataManager::Instance().tutorialStep = 2;
    // Noted just before the reset, since the point is that the number of moves does not change.
    const size_t moves = DataManager::Instance().saveList.size();
    h.bridge->ResetScene();
    const DataManager& d = DataManager::Instance();
    EXPECT_FALSE(d.CurrentGame);
    EXPECT_FALSE(d.isTutorialMode);
    EXPECT_EQ(d.tutorialStep, 2) << "only the game and the tutorial flag go";
    EXPECT_EQ(d.saveList.size(), moves);
}

}  // namespace
}  // namespace MatchTest

namespace MatchTest {
namespace {

// Counts the slashes after the first dollar sign, as each cause ends in one. "a/b$c/d/" gives 2,
// because the slash before the mark is ignored; a text without the mark gives 0.
size_t Causes(const std::string& text) {
    const size_t mark = text.find('$');
    return mark == std::string::npos ? 0
                                     : static_cast<size_t>(std::count(text.begin() + mark, text.end(), '/'));
}

// Ann's side of an online game with Bob, played by taps: every consequence before the end sends her whole
// game text as a game event, marked "1%" from the last turn on, and the end sends the final board.
TEST_F(Submissions, AnOnlineCustomGameSendsAGameEventPerConsequenceThenTheFinalBoard) {
    service.SignUp("ann");
    const std::string bob = service.SignUp("bob");
    GameInstance game = SceneGame(MatchType::CustomGame, BaseConfig(13));
    // Starts on another game, with seed 3, because signing in and creating the online game both
    // need a running scene. The real match is loaded later.
    GameplayHarness h(SceneGame(MatchType::CustomGame, BaseConfig(3)));
    SignIn(h, "ann");

    NewGameConfig config;
    config.randomSeed = 13;
    config.playerCount = 2;
    // 2880 minutes are two days and 1440 are one.
    config.maxWaitingTimeInMinutes = 2880;
    config.maxPlayerGameTimeInMinutes = 1440;
    DedicatedMetadata meta;
    // The rules travel with the online game as text, made from the same local game that is played
    // below.
    meta.NamedStringProperties(std::map<std::string, std::string>{
        {DedicatedMetadata::kConfigKey, GameText::ConfigAsString(game, 0)}});
    OnlineManager::Game created;
    OnlineManager::CreateGame(config, {bob}, &meta,
                              [&](OnlineManager::Game g, PelkorResult) { created = g; });
    // Creation finishes through the callback while the scene is stepped. The loop gives up after
    // 600 steps, and the result code is ignored because an empty game already means failure.
    for (int i = 0; i < 600 && !created; ++i) h.Step();
    ASSERT_TRUE(created);

    game.isOnline = true;
    // For an online game this field carries the service's game id rather than a file path.
    game.savePath = created->Id;
    game.playerInstanceList = {{"Ann", PlayerType::Human, 0, 0}, {"Bob", PlayerType::Online, 1, 0}};
    DataManager::Instance().CurrentGame = game;
    DataManager::Instance().CurrentOnlineGame = created;
    // Drops the calls made by sign-in and creation, so the counts below belong to the match alone.
    service.calls->sent.clear();
    service.calls->arguments.clear();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
    h.Step(3);
    h.bridge = platform::Object::FindObjectOfType<ZEVBridge>(true);
    h.graphic = platform::Object::FindObjectOfType<ZEVGraphicManager>(true);
    ASSERT_TRUE(h.bridge && h.graphic);
    h.controls = h.bridge->interactions.Get();
    // Each consequence the match shows is counted as it is processed.
    size_t consequences = 0;
    std::string finalText;
    // Recounts from the start of the log each time it is called. The start and end of the game are
    // skipped, as neither has a game event of its own.
    const auto count = [&] {
        consequences = 0;
        for (const auto& line : h.log) {
            if (line.find("#CONSEQUENCE# PROCESS CONSEQUENCE") == std::string::npos) continue;
            if (line.find("GameStarted") != std::string::npos || line.find("GameEnded") != std::string::npos)
                continue;
            ++consequences;
        }
    };
    PlayToEnd(h);
    // Eight more seconds, or 160 steps, so that events still waiting their turn are sent before
    // they are counted.
    h.Step(int(8 / kCoarse), kCoarse);
    count();
    const auto& events = service.calls->arguments["SendGameScore"];
    // At least one event and the final board, so the comparisons and the look at the last entry
    // have something to work on.
    ASSERT_GE(events.size(), 2u);
    // One event per shown consequence, and one final board.
    EXPECT_EQ(events.size(), consequences + 1);
    bool marked = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const std::string snap = events[i].value("playersnap", std::string());
        ASSERT_FALSE(snap.empty()) << i;
        if (snap.starts_with("1%")) marked = true;
        // Once marked, every later event is on the last turn too.
        if (marked) {
            EXPECT_TRUE(snap.starts_with("1%")) << i;
        }
        // Each carries the whole text as it stood: the causes only grow.
        if (i > 0) {
            // Equal counts are allowed, since a consequence need not add a cause; a smaller count
            // would mean an older text was sent after a newer one.
            EXPECT_GE(Causes(snap), Causes(events[i - 1].value("playersnap", std::string()))) << i;
        }
    }
    EXPECT_TRUE(marked) << "the last turn is marked";
    finalText = events.back().value("playersnap", std::string());
    EXPECT_EQ(finalText, "1%" + DataManager::Instance().GetSaveString()) << "the final board last";
    EXPECT_TRUE(h.Logged("Turn sent"));
    EXPECT_TRUE(ErrorPopups(h).empty());
}

}  // namespace
}  // namespace MatchTest

namespace MatchTest {
namespace {

// The result screen's chain: a throttled step waits through the shared back-off and sets the screen up again;
// any other error shows the error in the match and never the screen.
TEST_F(Submissions, TheResultChainWaitsOutAThrottleAndStopsAtAnyOtherError) {
    service.SignUp("ann");
    GameInstance game = SceneGame(MatchType::ScoreAttack, ScoreAttackConfig(5));
    GameplayHarness h(game);
    SignIn(h, "ann");
    const PelkorErrorOccurence throttled(PelkorError::GS_THROTTLE);
    // Counts runs of the continuation given to both calls. It must still be 0 at the end, as
    // neither error path may carry on with it.
    int onward = 0;
    // The throttle is passed in directly, so the service need not be made to fail. The 12 is a
    // recognisable score that has to survive the wait and reach the screen.
    h.graphic->ScoreAttackResultsInitCallback(
        &throttled, game, [&] { ++onward; }, 12);
    // Eighteen steps make 0.9 seconds, just short of the first wait; the next few carry the time
    // past one second.
    h.Step(int(0.9 / kCoarse), kCoarse);
    EXPECT_FALSE(h.graphic->scoreAttackResultsGo) << "the back-off's first wait is a second";
    h.Step(int(0.3 / kCoarse), kCoarse);
    ASSERT_TRUE(h.graphic->scoreAttackResultsGo);
    auto* results = h.graphic->scoreAttackResultsGo->GetComponent<RecordingScoreAttackResults>();
    ASSERT_TRUE(results);
    EXPECT_EQ(results->inits, 1);
    EXPECT_EQ(results->shows, 1);
    EXPECT_EQ(results->score, 12);
    // This is the counter shared through OnlineManager, not the bridge's own, and it stands at the
    // first wait.
    EXPECT_EQ(OnlineManager::exponentialTimer, 1);

    const PelkorErrorOccurence down(PelkorError::TIMEOUT);
    h.graphic->ScoreAttackResultsInitCallback(
        &down, game, [&] { ++onward; }, 12);
    h.Step();
    // The count is still the one from the throttled call, so the second error did not show the
    // screen again.
    EXPECT_EQ(results->shows, 1);
    ASSERT_EQ(ErrorPopups(h).size(), 1u);
    EXPECT_EQ(onward, 0);
}

}  // namespace
}  // namespace MatchTest
