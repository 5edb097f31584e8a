/*
 * Follows the reward of a score attack from the finished match to the server and to the labels of
 * its result screen. ScoreAttackEnd signs a player in, gives the deck a starting experience, plays
 * the match and stops as the screen appears. The tests then either let the recap run out or
 * acknowledge it at once, and read the stored values back through the service. Wanted amounts are
 * worked out from the score actually reached, so they hold for whatever the automatic player
 * scores.
 */
#include <gtest/gtest.h>

#include "app/ExpHelpers.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "match/MatchViews.h"
#include "match/tests/SubmissionTestSupport.h"
#include "social/ResultRewards.h"
#include "social/ScoreAttackResults.h"

namespace {

using namespace MatchTest;

// Simulated seconds per step: 100 steps are 5 seconds of game time.
constexpr double kFrame = 0.05;

// A signed-in score attack of the base game played to its end by taps, up to its result screen.
struct ScoreAttackEnd {
    // Members are destroyed in reverse order, so the harness goes before the service and the data
    // folder declared above it. The screen pointer owns nothing and is valid only while the
    // harness lives.
    platform::testing::DataFolder data;
    ServiceRig service;
    std::string ann;
    std::unique_ptr<GameplayHarness> h;
    ScoreAttackResults* screen = nullptr;

    // A constructor cannot use the ASSERT macros, which return a value-less result, so failures
    // here do not stop the test. If the screen does not appear, the pointer stays null and each
    // test has to check it first.
    explicit ScoreAttackEnd(int32_t classicDeck) {
        RegisterScoreAttackResults();
        ann = service.SignUp("ann");
        // The deck is written before the match starts. Expansions is itself a JSON text inside the
        // data, for example {"None":{"Exp":0},"Classic":{"Exp":100}}.
        service.Serve("UpdateUserData",
                      {{"Data",
                        {{"Expansions",
                          R"({"None":{"Exp":0},"Classic":{"Exp":)" + std::to_string(classicDeck) + "}}"}}},
                       {"Permission", "Public"}},
                      service.Ticket("ann"));
        ZEVRulesConfig config = EngineTest::BaseConfig(5);
        config.gameType = ZEV::Rules::GameType::ScoreAttack;
        // A score that earns both gains.
        config.errorScoreMultiplier = 0;
        config.networkScoreMultiplier = config.highwayScoreMultiplier = config.railwayScoreMultiplier = 6;
        h = std::make_unique<GameplayHarness>(SceneGame(MatchType::ScoreAttack, config));
        SignIn(*h, "ann");
        h->Start();
        AutoPlayer player(3);
        EXPECT_TRUE(h->PlayByTaps(player, kFrame));
        // Stops at the first step that shows the screen, so the tests begin with the recap barely
        // started; the limit is 400 steps, or 20 seconds.
        for (int i = 0; i < 400 && !Shown(); ++i) h->Step(1, kFrame);
        EXPECT_TRUE(Shown());
        if (Shown()) screen = h->graphic->scoreAttackResultsGo->GetComponent<ScoreAttackResults>();
    }
    bool Shown() const {
        return h->graphic->scoreAttackResultsGo && h->graphic->scoreAttackResultsGo->activeSelf();
    }
    // Gives an empty string for a key the server does not hold, which no expected number can
    // equal.
    std::string Stored(const std::string& key) {
        const json answer = service.Serve("GetUserData", {{"Keys", {key}}}, service.Ticket("ann"));
        return answer["Data"].contains(key) ? answer["Data"][key]["Value"].get<std::string>() : "";
    }
    int32_t StoredDeck(const char* deck) {
        // The stored value is text, so it is parsed a second time. The key must exist, which the
        // constructor's write sees to.
        return json::parse(Stored("Expansions"))[deck]["Exp"].get<int32_t>();
    }
};

// The match's score earns its reward on the server once; the recap counts it up to the written values and
// ends on them, the deck widget included.
TEST(ScoreAttackResultsScreen, TheRewardReachesTheServerAndTheRecapEndsOnIt) {
    ScoreAttackEnd end(100);
    ASSERT_TRUE(end.screen);
    ScoreAttackResults& screen = *end.screen;
    const int32_t score = ZEVBridge::ScoreOf(end.h->State());
    const auto gains = ResultRewards::ScoreAttackGains(score);
    ASSERT_GE(score, 40) << "a score that earns both gains";
    EXPECT_EQ(screen.score, score);
    EXPECT_EQ(screen.scoreLabel->text(), ": " + std::to_string(score));
    EXPECT_FALSE(screen.leaderboardLoadingPatch->activeSelf());
    EXPECT_EQ(screen.mainDeckExp, gains.deck);
    EXPECT_EQ(screen.baseExp, gains.base);
    ASSERT_TRUE(screen.expansionExpSlot);
    EXPECT_EQ(screen.expansionExpSlot->gameObject().GetSiblingIndex(), 1) << "after the deck caption";

    end.h->Step(100, kFrame);  // the recap and the writes run out
    // The player receives the base gain and the deck's gain together, while the deck takes its own
    // part. A score of 45 has gains of 25 and 15, so the player ends on 40.
    EXPECT_EQ(end.Stored("exp"), std::to_string(gains.base + gains.deck));
    EXPECT_EQ(end.StoredDeck("Classic"), 100 + gains.deck);
    EXPECT_EQ(OnlineManager::AuthenticatedPlayFabExp(), gains.base + gains.deck) << "the session follows";
    EXPECT_FALSE(screen.skipRewardButton->gameObject().activeSelf()) << "hidden at the recap's end";
    EXPECT_EQ(screen.playerLevelLabel->text(),
              std::to_string(ExpHelpers::CalculateLevel(gains.base + gains.deck)));
    EXPECT_EQ(screen.expansionExpSlot->currentLevelText->text(),
              std::to_string(ExpHelpers::CalculateDeckLevel(100 + gains.deck)));
    EXPECT_FLOAT_EQ(screen.rewardCanvasGroup->alpha, 1);

    end.h->Tap(screen.acknowledgeButton->gameObject());
    end.h->Step();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(end.h->graphic->gameOverPopupManager->gameObject().activeInHierarchy()) << "the end goes on";
    EXPECT_TRUE(ErrorPopups(*end.h).empty());
}

// Acknowledged in the recap's first frames, on a deck one step below its top: the end goes on at once and
// the capped reward is still written.
TEST(ScoreAttackResultsScreen, AcknowledgedDuringTheRecapTheWriteStillCompletes) {
    ScoreAttackEnd end(1120);
    ASSERT_TRUE(end.screen);
    ScoreAttackResults& screen = *end.screen;
    const int32_t score = ZEVBridge::ScoreOf(end.h->State());
    const auto gains = ResultRewards::ScoreAttackGains(score);
    // A deck tops out at 1125, so at most 5 fit on 1120. The player's total uses this capped part
    // too, not the full deck gain.
    const int32_t deckGain = std::min(gains.deck, 5);
    // No step runs between the screen's appearance and this tap, so the recap cannot have ended.
    end.h->Tap(screen.acknowledgeButton->gameObject());
    end.h->Step();
    EXPECT_FALSE(screen.gameObject().activeSelf());
    EXPECT_TRUE(end.h->graphic->gameOverPopupManager->gameObject().activeInHierarchy());
    // The screen is already inactive here; 3 more seconds of the game let the write finish without
    // it.
    end.h->Step(60, kFrame);
    EXPECT_EQ(end.Stored("exp"), std::to_string(gains.base + deckGain));
    EXPECT_EQ(end.StoredDeck("Classic"), 1120 + deckGain);
}

}  // namespace
