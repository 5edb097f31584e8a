/*
 * Opens the daily lobby's leaderboards page with simulated taps and drags and checks which board
 * is shown, what is fetched and when the lobby's button appears. Each test calls Start, signs in,
 * opens the daily lobby and then uses OpenBy, since each step needs the one before. Three tests
 * use the upright layout with three boards to swipe through, and the last uses landscape, where
 * toggles retarget a single board. Whether a fetch took place is read from the page's logic
 * objects, which a fetch replaces.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "lobbies/tests/DailyLobbyScene.h"
#include "platform/input/Input.h"
#include "platform/ui/RectLayout.h"

namespace {

using namespace daily_scene;
using Verdax::LeaderboardType;

class DailyBoardsTest : public DailyLobbyScene {
protected:
    void Start(bool landscape = false) {
        if (landscape)
            BootLandscape();
        else
            BootHeadless();
        service = std::make_unique<MatchTest::ServiceRig>();
    }
    // Runs after a failed assertion too, so the daily lobby or its page may not exist yet. An open
    // page is closed before Back is tapped, and the service goes last, after the lobby has had
    // half a second to leave.
    void TearDown() override {
        if (daily && daily->leaderboards && daily->leaderboards->gameObject().activeInHierarchy()) Close();
        Tap(Labelled("Back"));
        Seconds(0.5);
        service.reset();
    }

    DailyChallengeLeaderboards& Page() { return *daily->leaderboards; }
    platform::ScrollSnap& Scroll() { return *Page().leaderboardsScroll; }
    // Returns null past the end, as happens for indices 1 and 2 in landscape, where the page holds
    // one board.
    DailyLeaderboard* Board(int index) {
        auto& boards = Page().leaderboards;
        return index < static_cast<int>(boards.size()) ? boards[static_cast<size_t>(index)].Get() : nullptr;
    }
    // Judged by the canvas group's alpha, which must be exactly 1, so a board still fading in does
    // not count.
    static bool Interactable(const DailyLeaderboard* board) {
        return board && board->canvasGroup && board->canvasGroup->alpha == 1;
    }
    // Gives -1 when no dot is lit and -2 when several are, so a comparison with a real index also
    // proves that a single dot is lit.
    int ShownDot() {
        int shown = -1;
        for (size_t i = 0; i < Page().counterDots.size(); ++i)
            if (Page().counterDots[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    bool ButtonShown() { return daily->leaderboardButton->gameObject().activeInHierarchy(); }
    // A missing board counts as not loaded, which lets StepUntil keep waiting while the page is
    // still building its boards.
    bool Loaded(const DailyLeaderboard* board) {
        return board && board->loading && !board->loading->activeSelf();
    }

    // Opens the page by one of its openers and waits for the board in view.
    void OpenBy(GameObject& opener) {
        Tap(opener);
        // A failed assertion here leaves this helper but not the test that called it, so callers
        // assert on the page's state again before they rely on it.
        ASSERT_TRUE(StepUntil([this] {
            return Page().gameObject().activeInHierarchy() && Loaded(Page().CurrentLeaderboard());
        }));
        Frames(30);
    }
    // The first test checks straight after this call that the boards are destroyed, so the two
    // frames are part of what it relies on.
    void Close() {
        Tap(Page().closeButton->gameObject());
        Frames(2);
    }
    // The drag runs from one side of the centre to the other, so the finger travels twice the
    // distance: 300 by default, 20 for a distance of 10. Going to the next board means dragging
    // from right to left.
    void Swipe(bool next, float distance = 150) {
        // The bounds read next are used as screen positions for the drag, so pending layout
        // changes must be applied first.
        platform::LayoutRebuilder::RebuildAll();
        const auto bounds = platform::rect::WorldBounds(Scroll().gameObject());
        const float y = bounds.center().y, x = bounds.center().x;
        const float d = next ? distance : -distance;
        platform::Input::SimulateDrag({x + d, y}, {x - d, y}, 5);
        Seconds(1.5);
    }
};

// Each opener snaps the phone page to its own board, which alone is interactable, with its dot; closing
// destroys the boards and shows the lobby again, and the next opening builds a fresh set.
TEST_F(DailyBoardsTest, ThePhonePageOpensOnTheBoardOfItsOpener) {
    Start();
    SignInAnn();
    ASSERT_TRUE(OpenDaily());
    struct Case {
        const char* opener;
        GameObject* button;
        int index;
        LeaderboardType type;
    };
    // Boards lie in the order yesterday, today, all time, but the openers start in the middle, so
    // no case can pass by staying on the first board. The button addresses are taken once, which
    // works because the lobby is hidden and not destroyed while the page is open.
    const Case cases[] = {
        {"today's row", &daily->todayDailySlot->todayLeaderboard->gameObject(), 1,
         LeaderboardType::DailyChallenge},
        {"yesterday's row", &daily->yesterdayDailySlot->leaderboardButton->gameObject(), 0,
         LeaderboardType::DailyChallengeYesterday},
        {"the lobby's button", &daily->leaderboardButton->gameObject(), 2,
         LeaderboardType::DailyChallengeAlltime},
    };
    // A Ref turns false once its object is destroyed, so these copies can show that the boards are
    // gone without keeping them alive.
    std::vector<platform::Ref<DailyLeaderboard>> before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        OpenBy(*c.button);
        ASSERT_EQ(Page().leaderboards.size(), 3u);
        for (const auto& old : before) EXPECT_FALSE(old) << "a board of the last opening is still there";
        EXPECT_EQ(Scroll().CurrentIndex(), c.index);
        EXPECT_EQ(Page().cachedLeaderboardIndex, c.index);
        EXPECT_EQ(Page().currentType, c.type);
        EXPECT_EQ(Page().CurrentLeaderboard(), Board(c.index));
        EXPECT_EQ(Board(c.index)->currentType, c.type);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Interactable(Board(i)), i == c.index) << "board " << i;
        EXPECT_EQ(ShownDot(), c.index);
        EXPECT_FALSE(Visible(daily->lobbyPanel));
        EXPECT_EQ(Text(Page().loggedName), "ann");
        // Yesterday's board hides the lobby's button; today's shows it; all time only with points waiting.
        EXPECT_EQ(ButtonShown(), c.type == LeaderboardType::DailyChallenge);

        // Copied before closing, because closing empties the page's own list.
        before.assign(Page().leaderboards.begin(), Page().leaderboards.end());
        Close();
        EXPECT_FALSE(Page().gameObject().activeInHierarchy());
        EXPECT_TRUE(Visible(daily->lobbyPanel));
        EXPECT_TRUE(ButtonShown());
        EXPECT_TRUE(Page().leaderboards.empty());
        for (const auto& old : before) EXPECT_FALSE(old) << "the boards outlive the page";
    }
}

// A swipe too short to turn the page snaps back onto the same board: nothing is fetched or changed. A full
// swipe to the all-time board without points waiting fetches it and hides the lobby's button.
TEST_F(DailyBoardsTest, ASnapOntoTheSameBoardDoesNothingAndAnotherFetches) {
    Start();
    SignInAnn();
    ASSERT_TRUE(OpenDaily());
    OpenBy(daily->todayDailySlot->todayLeaderboard->gameObject());
    ASSERT_EQ(Scroll().CurrentIndex(), 1);
    // Both logic objects are remembered before the swipes: the same object afterwards means no
    // fetch, a different one means a new fetch.
    const auto today = Page().todayLeaderboardLogic;
    const auto alltime = Page().allTimeleaderboardLogic;
    ASSERT_TRUE(ButtonShown());

    // Travels 20 units in all, too little to turn the page, yet the snap still ends on a board,
    // the one already in view.
    Swipe(true, 10);
    EXPECT_EQ(Scroll().CurrentIndex(), 1);
    EXPECT_EQ(Page().todayLeaderboardLogic, today) << "fetched again";
    EXPECT_TRUE(ButtonShown());
    EXPECT_TRUE(Interactable(Board(1)));
    EXPECT_EQ(Page().currentType, LeaderboardType::DailyChallenge);

    Swipe(true);
    ASSERT_EQ(Scroll().CurrentIndex(), 2);
    EXPECT_EQ(Page().currentType, LeaderboardType::DailyChallengeAlltime);
    EXPECT_NE(Page().allTimeleaderboardLogic, alltime) << "not fetched";
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(Board(2)->redeemVelina->activeSelf());
    EXPECT_TRUE(Interactable(Board(2)));
    EXPECT_FALSE(Interactable(Board(1)));
    EXPECT_EQ(ShownDot(), 2);
    // Loading is awaited last because the type, the dot and the button must already be right while
    // the entries are still on their way.
    EXPECT_TRUE(StepUntil([this] { return Loaded(Board(2)); }));
}

// With reward points waiting, the all-time board shows the redeem veil and the lobby's button shines with
// its arrow, without a fetch. Redeeming from that button and acknowledging the recap takes the veil off and
// leaves the plain label.
TEST_F(DailyBoardsTest, TheAllTimeBoardWaitsForTheRedeem) {
    Start();
    SignInAnnAfterPlayingYesterday(500);
    ASSERT_TRUE(OpenDaily());
    // Without a rank and points to redeem, the all-time board would behave as in the test before,
    // so these two checks make sure that the setup really leaves points waiting.
    ASSERT_EQ(daily->yesterdayRank, 1);
    ASSERT_GT(daily->RedeemablePoints(), 0);
    OpenBy(daily->todayDailySlot->todayLeaderboard->gameObject());
    const auto alltime = Page().allTimeleaderboardLogic;

    Swipe(true);
    ASSERT_EQ(Scroll().CurrentIndex(), 2);
    DailyLeaderboard* board = Board(2);
    EXPECT_TRUE(board->redeemVelina->activeSelf());
    EXPECT_EQ(Page().allTimeleaderboardLogic, alltime) << "fetched although points wait";
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Redeem points");
    EXPECT_TRUE(Visible(daily->redeemableArrow));
    ASSERT_TRUE(Visible(daily->redeemableAnimatorGo));
    EXPECT_TRUE(daily->redeemableAnimator->GetBool("Shine"));
    // The halo pulses.
    float widest = 0;
    // The scale rises and falls, so one reading could catch it at rest. The largest of 90 frames
    // is kept and must exceed 1.03.
    for (int i = 0; i < 90; ++i) {
        Frames(1);
        widest = std::max(widest, daily->redeemableAnimatorGo->transform.localScale.x);
    }
    EXPECT_GT(widest, 1.03f);

    // The button that otherwise opens the all-time board opens the recap while points wait.
    Tap(daily->leaderboardButton->gameObject());
    RedeemPopup* recap = daily->redeemPopup.Get();
    ASSERT_TRUE(recap && recap->gameObject().activeInHierarchy());
    ASSERT_TRUE(StepUntil([recap] { return !recap->leaderboardLoadingPatch->activeSelf(); }, 60));
    Seconds(5);
    Tap(recap->acknowledgeButton->gameObject());
    Frames(2);
    EXPECT_FALSE(recap->gameObject().activeInHierarchy());
    ASSERT_TRUE(Page().gameObject().activeInHierarchy());
    EXPECT_EQ(Page().currentType, LeaderboardType::DailyChallengeAlltime);
    // The redeem must update the board already on the page. If it built a new one, the pointer
    // kept from before would no longer be the board in view, and the veil check below would read
    // the wrong object.
    ASSERT_EQ(Page().CurrentLeaderboard(), board);
    EXPECT_FALSE(board->redeemVelina->activeSelf());
    EXPECT_EQ(Text(daily->redeemButtonLabel), "Leaderboards");
    EXPECT_FALSE(Visible(daily->redeemableAnimatorGo));
    EXPECT_FALSE(daily->redeemableAnimator->GetBool("Shine"));
    // With the points gone, the all-time board hides the button again, as it does for a player who
    // never had points.
    EXPECT_FALSE(ButtonShown());
}

// Landscape layouts: one board and three type toggles; the toggle of the opened type starts on, and each
// switch retargets the single board and fetches its type.
TEST_F(DailyBoardsTest, LandscapeTogglesSwitchTheSingleBoard) {
    Start(true);
    SignInAnn();
    ASSERT_TRUE(OpenDaily());
    OpenBy(daily->todayDailySlot->todayLeaderboard->gameObject());
    ASSERT_EQ(Page().leaderboards.size(), 1u);
    DailyLeaderboard* board = Page().landscapeLeaderboard.Get();
    ASSERT_TRUE(board);
    EXPECT_EQ(Page().CurrentLeaderboard(), board);
    EXPECT_FALSE(Visible(Page().counterDotsParent));
    EXPECT_TRUE(Visible(Page().toggleGroupParent));
    ASSERT_EQ(Page().toggles.size(), 3u);
    // Finds a toggle by its type, so the test does not depend on the order of the page's toggles;
    // null means that the type has no toggle.
    auto toggleOf = [this](LeaderboardType t) -> ExpansionToggle* {
        for (const auto& toggle : Page().toggles)
            if (toggle->leaderboardType == t) return toggle.Get();
        return nullptr;
    };
    for (const auto& toggle : Page().toggles)
        EXPECT_EQ(toggle->toggle->isOn(), toggle->leaderboardType == LeaderboardType::DailyChallenge);
    EXPECT_EQ(board->currentType, LeaderboardType::DailyChallenge);

    struct Switch {
        LeaderboardType type;
        ZEV::Rules::Expansion expansion;
    };
    // Today's board is open already, so its entry comes last and every tap is a real change. The
    // daily types take the expansion of their own day's configuration, while all time has none.
    const Switch switches[] = {
        {LeaderboardType::DailyChallengeYesterday, daily->yesterdayGameConfigSO.activeExpansion},
        {LeaderboardType::DailyChallengeAlltime, ZEV::Rules::Expansion::None},
        {LeaderboardType::DailyChallenge, daily->todayGameConfigSO.activeExpansion},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(static_cast<int>(s.type));
        ExpansionToggle* toggle = toggleOf(s.type);
        ASSERT_TRUE(toggle);
        Tap(toggle->gameObject());
        ASSERT_TRUE(StepUntil([board] { return !board->loading->activeSelf(); }));
        EXPECT_TRUE(toggle->toggle->isOn());
        EXPECT_EQ(Page().currentType, s.type);
        EXPECT_EQ(board->currentType, s.type);
        EXPECT_EQ(board->currentExpansion, s.expansion);
        EXPECT_EQ(Page().landscapeLeaderboard.Get(), board) << "the single board is kept";
        EXPECT_FALSE(board->redeemVelina->activeSelf());
        // Hidden for today's type as well, unlike on the upright page, where today's board shows
        // it.
        EXPECT_FALSE(ButtonShown());
    }
}

}  // namespace
