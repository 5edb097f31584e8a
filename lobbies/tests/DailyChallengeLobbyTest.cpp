#include <gtest/gtest.h>

#include "lobbies/tests/DailyLobbyScene.h"

namespace {

using namespace daily_scene;

class DailyChallengeLobbyTest : public DailyLobbyScene {
protected:
    void SetUp() override {
        BootHeadless();
        service = std::make_unique<MatchTest::ServiceRig>();
    }
    void TearDown() override {
        Tap(Labelled("Back"));
        Seconds(0.5);
        service.reset();
    }
};

// No score today: an empty rank, "--" and the new marker; the details popup starts today's match, played by
// taps; the next visit shows the rank and the score. The countdown runs from the server's time, and the
// tutorial button opens one popup.
TEST_F(DailyChallengeLobbyTest, PlayingTodaysChallengeShowsTheRankOnTheNextVisit) {
    const std::string ann = SignInAnn();
    ASSERT_TRUE(OpenDaily());
    EXPECT_EQ(daily->todayDailyIndex, kToday);
    EXPECT_EQ(daily->yesterdayDailyIndex, kToday - 1);
    EXPECT_EQ(Text(daily->todayRankText), "");
    EXPECT_EQ(Text(daily->todayScoreText), "--");
    EXPECT_TRUE(Visible(daily->newGo));
    EXPECT_TRUE(Visible(daily->todayScoreParent));
    EXPECT_FALSE(Visible(daily->lobbyLoading));
    EXPECT_TRUE(daily->todayDailySlot && daily->todayDailySlot->gameObject().activeInHierarchy());
    EXPECT_TRUE(daily->yesterdayDailySlot && daily->yesterdayDailySlot->gameObject().activeInHierarchy());
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Leaderboards");
    EXPECT_FALSE(Visible(daily->redeemableAnimatorGo));

    // The page counts on from the server's noon; the service's clock stands still.
    const std::string first = Text(daily->timerText);
    EXPECT_TRUE(first == Timer("12:00:00") || first == Timer("11:59:59")) << first;
    Seconds(3);
    const std::string later = Text(daily->timerText);
    EXPECT_TRUE(later == Timer("11:59:57") || later == Timer("11:59:56")) << later;

    const size_t popupsBefore = platform::Object::FindObjectsOfType<GenericPopup>().size();
    Tap(daily->tutorialButton->gameObject());
    Seconds(0.5);
    EXPECT_EQ(platform::Object::FindObjectsOfType<GenericPopup>().size(), popupsBefore + 1);
    ASSERT_TRUE(Menu().currentPopupInstance());
    Tap(Menu().currentPopupInstance()->GetComponent<GenericPopup>()->cancelButton->gameObject());
    Seconds(0.5);

    Tap(daily->todayDailySlot->myButton->gameObject());
    Frames(2);
    ASSERT_TRUE(daily->lastDetails);
    EXPECT_EQ(DataManager::Instance().CurrentGame->type, MatchType::DailyChallenge);
    EXPECT_EQ(DataManager::Instance().CurrentGame->dailyChallengeIndex, kToday);
    Seconds(0.5);
    ASSERT_TRUE(daily->lastDetails->playButton->gameObject().activeInHierarchy());
    Tap(daily->lastDetails->playButton->gameObject());
    PlayToTheEndAndBackToMenu(5);

    ASSERT_TRUE(OpenDaily());
    EXPECT_EQ(daily->todayRank, 1);
    EXPECT_EQ(Text(daily->todayRankText), "#1");
    EXPECT_EQ(Text(daily->todayScoreText), std::to_string(daily->todayScore));
    EXPECT_EQ(daily->todayScore, service->Board("Challenge_DailyElo", service->Ticket("ann"))[ann]);
    EXPECT_FALSE(Visible(daily->newGo));
}

// Sixth place yesterday is worth 400 points: the button offers the redeem and shines; one press redeems
// them once and plays the recap; acknowledging leaves the plain label and hides the button; the next press
// redeems nothing. At the end of the server day the page fetches the new day instead of counting on.
TEST_F(DailyChallengeLobbyTest, YesterdaysPointsAreRedeemedOnceAndTheNewDayIsFetched) {
    service->clock->Set(kNow + 12 * kHour - 3000);  // 23:59:57 on day D
    for (int i = 0; i < 5; ++i) PostDaily("top" + std::to_string(i), 900 - i);
    const std::string ann = SignInAnn();
    PostScore("ann", 100);
    ASSERT_TRUE(OpenDaily());
    EXPECT_EQ(daily->RedeemablePoints(), 0);
    EXPECT_EQ(daily->todayRank, 6);
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Leaderboards");

    service->clock->Set(kNow + 12 * kHour + 5000);  // 00:00:05 on day D+1
    ASSERT_TRUE(StepUntil([this] { return daily->todayDailyIndex == kToday + 1; }, 60));
    ASSERT_TRUE(
        StepUntil([this] { return daily->RedeemablePoints() == 400 && daily->yesterdayRank == 6; }, 60));
    Frames(30);
    EXPECT_EQ(Text(daily->timerText), Timer("23:59:55"));
    EXPECT_EQ(daily->yesterdayRank, 6);
    EXPECT_EQ(daily->todayRank, -1);
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Redeem points");
    EXPECT_TRUE(Visible(daily->redeemableAnimatorGo));
    // Yesterday's placing counted its achievements once for that day.
    EXPECT_EQ(platform::SecurePlayerPrefs::GetString(DailyAchievements::LastEvaluatedKey(ann)),
              std::to_string(kNow / kDay));

    Tap(daily->leaderboardButton->gameObject());
    ASSERT_EQ(platform::Object::FindObjectOfType<DailyChallengeLobby>(), daily) << "the page was left";
    ASSERT_TRUE(daily->leaderboardButton) << "button gone";
    Tap(daily->leaderboardButton->gameObject());  // a second tap while the redeem runs
    RedeemPopup* recap = daily->redeemPopup.Get();
    ASSERT_TRUE(recap);
    EXPECT_TRUE(recap->gameObject().activeInHierarchy());
    ASSERT_TRUE(StepUntil([recap] { return !recap->leaderboardLoadingPatch->activeSelf(); }, 60));
    EXPECT_EQ(recap->redeemablePoints, 400);
    EXPECT_EQ(service->Board("Challenge_AllTimeElo", service->Ticket("ann"))[ann], 400);
    Seconds(5);
    EXPECT_FALSE(recap->skipRewardButton->gameObject().activeInHierarchy()) << "the recap ended";
    EXPECT_EQ(recap->postPlayerInfos.exp, 400);

    Tap(recap->acknowledgeButton->gameObject());
    Frames(2);
    EXPECT_FALSE(recap->gameObject().activeInHierarchy());
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Leaderboards");
    EXPECT_FALSE(Visible(daily->redeemableAnimatorGo));
    EXPECT_FALSE(daily->leaderboardButton->gameObject().parent()->activeSelf());
    EXPECT_EQ(daily->RedeemablePoints(), 0);

    // Back from the boards, a second press only opens them.
    ASSERT_TRUE(daily->leaderboards && daily->leaderboards->gameObject().activeInHierarchy());
    Tap(daily->leaderboards->closeButton->gameObject());
    Frames(2);
    ASSERT_TRUE(daily->leaderboardButton->gameObject().activeInHierarchy());
    Tap(daily->leaderboardButton->gameObject());
    Seconds(2);
    EXPECT_FALSE(recap->gameObject().activeInHierarchy());
    EXPECT_TRUE(daily->leaderboards->gameObject().activeInHierarchy());
    EXPECT_EQ(service->Board("Challenge_AllTimeElo", service->Ticket("ann"))[ann], 400);
    EXPECT_EQ(service
                  ->Serve("ExecuteCloudScript", {{"FunctionName", "GetDailyChallenges"}},
                          service->Ticket("ann"))["FunctionResult"]
                  .value("redeem", -1),
              0);
    Tap(daily->leaderboards->closeButton->gameObject());
    Frames(2);
}

// The game left on the menu over the end of the server day: the next visit reads the new day's yesterday,
// not the board of the day before it.
TEST_F(DailyChallengeLobbyTest, AVisitOnALaterServerDayReadsThatDaysYesterday) {
    for (int i = 0; i < 2; ++i) PostDaily("top" + std::to_string(i), 900 - i);
    const std::string ann = SignInAnn();
    PostScore("ann", 100);
    ASSERT_TRUE(OpenDaily());
    EXPECT_EQ(daily->todayRank, 3);
    Tap(Labelled("Back"));
    Seconds(0.5);

    service->clock->Set(kNow + kDay);
    ASSERT_TRUE(OpenDaily());
    EXPECT_EQ(daily->todayDailyIndex, kToday + 1);
    EXPECT_EQ(daily->yesterdayRank, 3);
    EXPECT_EQ(daily->yesterdayScore, 100);
    EXPECT_EQ(daily->yesterdayLeaderScore, 900);
    EXPECT_EQ(daily->RedeemablePoints(), 650);
    EXPECT_EQ(daily->todayRank, -1);
}

}  // namespace
