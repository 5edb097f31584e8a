/*
 * Draws the daily challenge lobby in a window and checks it two ways: texts, ranks and boxes from
 * the live objects, and painted pixels from a captured picture. Each test boots the window,
 * creates the service, posts scores, logs Ann in and opens the page, then waits for the data to
 * arrive before it takes the shot. Pixel checks are mostly lower bounds inside a node's box, so
 * they prove that something of the right colour was drawn there, not that the drawing is exact.
 */
#include <gtest/gtest.h>

#include "apps/game/tests/WindowedBoot.h"
#include "lobbies/tests/DailyLobbyScene.h"
#include "platform/input/Screen.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/ui/RectLayout.h"

namespace {

using namespace daily_scene;
using platform::testing::Rgb;

// Pixels near the colour inside a node's box (screen units, y up) on the picture (pixels, y down).
int CountNear(const platform::Picture& shot, const platform::GameObject& node, Rgb want, int tolerance = 30) {
    const platform::Rect r = platform::rect::WorldBounds(node);
    // One factor taken from the widths serves both axes, so the picture must have the same aspect
    // ratio as the screen.
    const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    const int x0 = static_cast<int>(r.x * scale), x1 = static_cast<int>((r.x + r.width) * scale);
    // The y axis flips here: the box's upper edge gives the smaller pixel row. With a picture 960
    // high at scale 0.5, a box at y 100 and 200 high covers rows 810 to 909.
    const int y0 = shot.height - static_cast<int>((r.y + r.height) * scale);
    const int y1 = shot.height - 1 - static_cast<int>(r.y * scale);
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

class DailyChallengeLobbyScreenshotTest : public WindowedBoot<DailyLobbyScene> {
protected:
    void TearDown() override { service.reset(); }

    // Leaves the lobby open with yesterday's result on it. The clock goes back one day for the two
    // posts, so they land on yesterday's board, and returns to kNow before the login, so the page
    // opens on today. 640 against 880 makes Ann second.
    void OpenAsAnnSecondYesterday() {
        service = std::make_unique<MatchTest::ServiceRig>();
        service->clock->Set(kNow - kDay);
        PostDaily("bea", 880);
        PostDaily("ann", 640);
        service->clock->Set(kNow);
        LogInAnn();
        // HasFailure also catches non-fatal failures from the login, so the page is not opened for
        // a player who is not logged in.
        if (HasFailure()) return;

        ASSERT_TRUE(OpenDaily());
        // The page fills in after it opens, so rank 2 arriving is the sign that yesterday's board
        // has been read.
        ASSERT_TRUE(StepUntil([this] { return daily->yesterdayRank == 2; }, 60));
        Frames(30);
    }
};

// Ann placed second yesterday behind Bea, and has not played today: both rows, the countdown from the
// server's noon and the button offering her 800 points.
TEST_F(DailyChallengeLobbyScreenshotTest, BothRowsAndTheCountdown) {
    BootInWindow();
    // An ASSERT inside a helper only returns from that helper, so the test has to stop itself.
    if (HasFatalFailure()) return;
    OpenAsAnnSecondYesterday();
    if (HasFatalFailure()) return;
    const platform::Picture shot = Shot("daily-challenge-lobby.png");

    const std::string timer = Text(daily->timerText);
    // The countdown keeps running while the page loads; the prefix accepts 11:59:50 to 11:59:59,
    // so up to ten seconds may have passed.
    EXPECT_TRUE(timer == Timer("12:00:00") || timer.rfind(Timer("11:59:5"), 0) == 0) << timer;
    EXPECT_EQ(Text(daily->yesterdayDailySlot->winnerUsername), "bea");
    EXPECT_EQ(Text(daily->yesterdayDailySlot->personalRank), "#2");
    EXPECT_EQ(Text(daily->todayScoreText), "--");
    EXPECT_EQ(daily->RedeemablePoints(), 800);
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Redeem points");
    EXPECT_TRUE(Visible(daily->redeemableAnimatorGo));
    // Brings the layout up to date before CountNear reads the nodes' boxes from it.
    platform::LayoutRebuilder::RebuildAll();
    const Rgb orange{224, 122, 47}, white{255, 255, 255}, teal{45, 134, 136};
    // Thin lettering blends into its background at the edges, so text gets a wide tolerance and a
    // low count; the flat white rows below get a tolerance of 8 and large counts.
    EXPECT_GT(CountNear(shot, daily->timerText->gameObject(), orange, 40), 300) << "the countdown is drawn";
    EXPECT_GT(CountNear(shot, daily->todayDailySlot->gameObject(), white, 8), 40000) << "today's row";
    EXPECT_GT(CountNear(shot, daily->yesterdayDailySlot->gameObject(), white, 8), 20000) << "yesterday's row";
    EXPECT_GT(CountNear(shot, *daily->lobbyPanel->FindChild("Today/Label"), teal, 40), 150);
    EXPECT_GT(CountNear(shot, *daily->lobbyPanel->FindChild("Yesterday/Label"), teal, 40), 150);
    EXPECT_GT(CountNear(shot, *daily->newGo, orange, 30), 1000) << "the new marker";
}

// Bea and Ann played today: the phone boards page opened from today's row shows today's board with both,
// its dot, and Ann's own row under it; the boards beside it stay out of sight.
TEST_F(DailyChallengeLobbyScreenshotTest, TheBoardsPageOnTodaysBoard) {
    BootInWindow();
    if (HasFatalFailure()) return;
    service = std::make_unique<MatchTest::ServiceRig>();
    // The clock is not moved in this test, so both scores count for today.
    PostDaily("bea", 880);
    PostDaily("ann", 640);
    LogInAnn();
    if (HasFailure()) return;

    ASSERT_TRUE(OpenDaily());
    Tap(daily->todayDailySlot->todayLeaderboard->gameObject());
    DailyChallengeLeaderboards& page = *daily->leaderboards;
    // A hidden loading sign alone does not show that rows are there; the second slot being active
    // means both players' entries have been laid out.
    ASSERT_TRUE(StepUntil(
        [&page] {
            DailyLeaderboard* board = page.CurrentLeaderboard();
            return board && board->loading && !board->loading->activeSelf() && !board->pageSlots.empty() &&
                   board->pageSlots[1]->gameObject().activeSelf();
        },
        60));
    Seconds(1.5);
    const platform::Picture shot = Shot("daily-challenge-boards.png");

    DailyLeaderboard* board = page.CurrentLeaderboard();
    // Today's board is the middle one of three. This is fatal because the board and dot checks
    // below assume it.
    ASSERT_EQ(page.leaderboardsScroll->CurrentIndex(), 1);
    EXPECT_EQ(Text(page.myScore), "640") << "the own row";
    platform::LayoutRebuilder::RebuildAll();
    const Rgb grey{204, 204, 204}, white{255, 255, 255}, panel{244, 235, 217};
    EXPECT_GT(CountNear(shot, board->gameObject(), panel, 10), 100000) << "today's board is drawn";
    // Either colour may fill the row, so the two counts are added and one of them is enough.
    EXPECT_GT(CountNear(shot, board->pageSlots[0]->gameObject(), white, 30) +
                  CountNear(shot, board->pageSlots[0]->gameObject(), panel, 10),
              1000)
        << "its first row";
    EXPECT_GT(CountNear(shot, page.myButton->gameObject(), white, 8), 10000) << "the own row";
    // The dot of the board in view is filled; the other two are plain grey.
    const auto& dots = page.counterDots;
    // Compares the dots with each other instead of using a fixed number: the middle one must show
    // less than half the grey of its neighbour.
    EXPECT_LT(CountNear(shot, *dots[1]->parent(), grey, 12),
              CountNear(shot, *dots[0]->parent(), grey, 12) / 2);
    EXPECT_GT(CountNear(shot, *dots[0]->parent(), grey, 12), 200);
    EXPECT_GT(CountNear(shot, *dots[2]->parent(), grey, 12), 200);
    EXPECT_GT(CountNear(shot, page.closeButton->gameObject(), white, 40), 100) << "the close button's label";
}

// Sideways both rows sit side by side, inside the screen and clear of the navigation's Back.
TEST_F(DailyChallengeLobbyScreenshotTest, LandscapeRowsSideBySide) {
    Boot::Options options;
    options.landscape = true;
    BootInWindow(options);
    if (HasFatalFailure()) return;
    OpenAsAnnSecondYesterday();
    if (HasFatalFailure()) return;
    const platform::Picture shot = Shot("daily-challenge-lobby-landscape.png");

    platform::LayoutRebuilder::RebuildAll();
    const platform::Rect today = platform::rect::WorldBounds(daily->todayDailySlot->gameObject());
    const platform::Rect yesterday = platform::rect::WorldBounds(daily->yesterdayDailySlot->gameObject());
    const platform::Rect own = platform::rect::WorldBounds(*daily->todayScoreParent);
    // Touching edges are allowed; only an overlap fails.
    EXPECT_LE(today.x + today.width, yesterday.x) << "today at the left, yesterday at the right";
    for (const platform::Rect& r : {today, yesterday, own}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, static_cast<float>(platform::Screen::width()));
        EXPECT_LE(r.y + r.height, static_cast<float>(platform::Screen::height()));
    }
    const platform::GameObject* back = nullptr;
    // Inactive buttons are searched too, and only the start of the name is compared, so a suffix
    // does not hide the button. If several match, the last one is used.
    for (platform::Button* button : daily->gameObject().GetComponentsInChildren<platform::Button>(true))
        if (button->gameObject().name().rfind("BackButton", 0) == 0) back = &button->gameObject();
    ASSERT_NE(back, nullptr);
    const platform::Rect b = platform::rect::WorldBounds(*back);
    for (const platform::Rect& r : {today, own}) {
        // Two boxes are apart when, on at least one axis, one ends before the other begins. A row
        // spanning x 40 to 500 and a button spanning x 0 to 120 overlap sideways, so they must be
        // clear of each other vertically.
        const bool apart =
            r.x + r.width <= b.x || b.x + b.width <= r.x || r.y + r.height <= b.y || b.y + b.height <= r.y;
        EXPECT_TRUE(apart) << "Back covers today's column";
    }
    const Rgb white{255, 255, 255};
    EXPECT_GT(CountNear(shot, daily->todayDailySlot->gameObject(), white, 8), 15000) << "today's row";
    EXPECT_GT(CountNear(shot, daily->yesterdayDailySlot->gameObject(), white, 8), 8000) << "yesterday's row";
}

}  // namespace
