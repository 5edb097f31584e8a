#include <gtest/gtest.h>

#include "match/tests/SubmissionTestSupport.h"
#include "social/ScoreAttackResults.h"

namespace {

using namespace MatchTest;

// A signed-in score attack ends on the real screen: the score with its error score, the profile fetched from
// the service, and the acknowledge button that hands the end on and hides the screen.
TEST(ScoreAttackResultsScreen, ShowsTheScoreAndHandsTheEndOnWhenAcknowledged) {
    platform::testing::DataFolder data;
    ServiceRig service;
    RegisterScoreAttackResults();
    service.SignUp("ann");
    ZEVRulesConfig config = EngineTest::BaseConfig(5);
    config.gameType = ZEV::Rules::GameType::ScoreAttack;
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, config));
    SignIn(h, "ann");
    h.Start();
    AutoPlayer player(3);
    ASSERT_TRUE(h.PlayByTaps(player, 0.05));
    h.Step(200, 0.05);
    ASSERT_TRUE(h.graphic->scoreAttackResultsGo);
    auto* screen = h.graphic->scoreAttackResultsGo->GetComponent<ScoreAttackResults>();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_EQ(screen->score, ZEVBridge::ScoreOf(h.State()));
    EXPECT_EQ(screen->scoreLabel->text(), ": " + std::to_string(screen->score));
    EXPECT_FALSE(screen->leaderboardLoadingPatch->activeSelf());

    h.Tap(screen->skipRewardButton->gameObject());
    EXPECT_TRUE(screen->hasSkipped);
    EXPECT_FALSE(screen->skipRewardButton->gameObject().activeSelf());
    h.Tap(screen->acknowledgeButton->gameObject());
    h.Step();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_TRUE(ErrorPopups(h).empty());
}

}  // namespace
