/*
 * Drives one daily leaderboard through its buttons and reads back the rows, labels and colours it
 * shows. A test first gets a model, either fetched from the in-process service after posting
 * scores or filled by hand, then ties it to the board with Init and draws it with RefreshGraphic.
 * Turning a page may have to load, so the tests wait for the loading sign to go before they read
 * the rows. The last test opens a window on a virtual display and counts pixels instead.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "app/ColorComponents.h"
#include "app/LocalizationComponents.h"
#include "app/LocalizationManager.h"
#include "app/ShellComponents.h"
#include "app/art/MenuArt.h"
#include "app/menu/CanvasScaler.h"
#include "backend/tests/SignedInHarness.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/DailyChallengeLeaderboards.h"
#include "lobbies/DailyLeaderboard.h"
#include "platform/Resources.h"
#include "platform/anim/AnimationComponents.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/UiComponents.h"
#include "social/SocialComponents.h"

namespace backend::testing {
namespace {

using Verdax::LeaderboardManager;
using Verdax::LeaderboardType;
using ZEV::Rules::Expansion;

constexpr const char* kBoard = "Pages/Proto/DailyLeaderboard";
// The statistic that scores are posted to; a model set up for DailyChallenge reads the same board.
constexpr const char* kToday = "Challenge_DailyElo";

// One board of the lobby's template, owned by a bare boards page with an own-score row and a colour helper,
// over the service in process. Models are either fetched from the service or filled in by the test.
class DailyLeaderboardTest : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        // The asset root and the component types are set up before NewBoard, which loads the
        // template and instantiates it.
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        platform::RegisterUiComponents();
        platform::RegisterAnimationComponents();
        RegisterShellComponents();
        RegisterLocalizationComponents();
        RegisterSocialComponents();
        RegisterLobbyComponents();
        LobbyLeaderboardComponents::Register();
        root = platform::GameObject::Create("Boards");
        // Only the parts of the page that a board writes to are built: the own-score button, its
        // text and the colour helper.
        owner = root->AddComponent<DailyChallengeLeaderboardsBase>();
        owner->myButton = platform::GameObject::Create("MyButton", root)->AddComponent<platform::Button>();
        owner->myScore = platform::GameObject::Create("MyScore", root)->AddComponent<platform::Text>();
        // Stands in for the page's own coloured parts. It hangs on the owner's helper, so its
        // colour shows whether Init recolours the owner as well as the board.
        ownerTint = platform::GameObject::Create("Tint", root)->AddComponent<platform::Image>();
        auto* tint = ownerTint->gameObject().AddComponent<DynamicImageColorComponent>();
        tint->imageComponent = ownerTint;
        tint->colorType = "Primary";
        owner->dynamicColorsHelper = root->AddComponent<DynamicColorsHelper>();
        owner->dynamicColorsHelper->dynamicImageColors.push_back(tint);
        board = NewBoard();
        ASSERT_TRUE(board) << AllLog();
    }
    void TearDown() override {
        // Every board is created under root, including the spare ones from ColourOf, so this one
        // call removes them all, before the base class takes down what lies beneath.
        platform::Object::DestroyImmediate(root);
        SignedInTest::TearDown();
    }

    // Returns null when the template cannot be loaded; SetUp turns that into a failure with the
    // log attached.
    DailyLeaderboard* NewBoard() {
        const auto* prefab = platform::Resources::Load<platform::GameObject>(kBoard);
        return prefab ? platform::Object::Instantiate(*prefab, root)->GetComponent<DailyLeaderboard>()
                      : nullptr;
    }
    // The colour the template's header takes for an expansion.
    platform::Color HeaderColour(DailyLeaderboard& b) { return Header(b)->color; }
    platform::Image* Header(DailyLeaderboard& b) {
        return b.gameObject().FindChild("Header")->GetComponent<platform::Image>();
    }
    // Takes the expected colour from a second board instead of a fixed value, so a change of
    // palette does not break the tests. The second board stays under root until teardown.
    platform::Color ColourOf(Expansion e) {
        DailyLeaderboard* other = NewBoard();
        other->dynamicColorsHelper->InitColors(e, false);
        return HeaderColour(*other);
    }

    // The owner's model fetched as the boards page does it, then drawn.
    void Fetch(LeaderboardType type = LeaderboardType::DailyChallenge) {
        model = std::make_shared<LeaderboardManager>();
        model->Setup(type, Expansion::None);
        bool fetched = false;
        // The fetch runs as a coroutine on the board and reports through the callback, so frames
        // have to be stepped until the flag is set.
        board->StartCoroutine(model->FetchData([&] { fetched = true; }));
        ASSERT_TRUE(StepUntil([&] { return fetched; }));
        Frames(4);
        board->Init(*owner, Expansion::Wood, type, model.get());
        board->RefreshGraphic();
        Drawn();
    }
    // A model of `size` entries with the page `pageIndex` in place, as if loaded; no service involved.
    void Fill(int32_t size, int32_t pageIndex, LeaderboardType type, Expansion e = Expansion::Wood) {
        model = std::make_shared<LeaderboardManager>();
        model->currentLeaderboardSize = size;
        model->pageIndex = pageIndex;
        // Seven entries to a page, cut off at the board's size. For size 20 and page 2 the ranks
        // run from 15 to min(20, 21) = 20, which makes six entries.
        for (int32_t rank = pageIndex * 7 + 1; rank <= std::min(size, pageIndex * 7 + 7); ++rank) {
            LeaderboardManager::NewPlayerEntry entry;
            entry.id = "p" + std::to_string(rank);
            entry.displayName = "Pla" + std::to_string(rank);
            entry.rank = rank;
            // Scores fall as the rank number grows, so rank 1 shows 2999.
            entry.score = 3000 - rank;
            entry.avatarCode = rank;
            model->CurrentPage.push_back(entry);
        }
        board->Init(*owner, e, type, model.get());
        board->RefreshGraphic();
    }
    // Waits for the loading sign to go, then gives the board a few more frames before anything is
    // read from it.
    void Drawn() {
        ASSERT_TRUE(StepUntil([&] { return !board->loading->activeSelf(); }));
        Frames(4);
    }
    void Press(const platform::Ref<platform::Button>& button) {
        // Invoke calls the handlers directly, without a tap, so the button's state is checked
        // first.
        ASSERT_TRUE(button->interactable());
        button->onClick.Invoke();
        Drawn();
    }
    // Shown rows as "#rank name score", with " +points" when the row shows its reward.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& slot : board->pageSlots) {
            // Unused slots are only hidden, not removed, so a short page yields fewer strings.
            if (!slot->gameObject().activeSelf()) continue;
            std::string row =
                slot->rankText->text() + " " + slot->displayName->text() + " " + slot->scoreText->text();
            if (slot->pointsGained->activeSelf()) row += " " + slot->pointsGainedText->text();
            rows.push_back(row);
        }
        return rows;
    }
    // Paging buttons as first, previous, next, last.
    std::vector<bool> Buttons() {
        return {board->goToFirstPage->interactable(), board->goToPreviousPage->interactable(),
                board->goToNextPage->interactable(), board->goToLastPage->interactable()};
    }
    // Pla1..Pla<count> with today's scores 1000 - 10i (Pla1 the best).
    void Players(int count) {
        // Pla1 gets 990 and Pla20 gets 800. The steps of ten leave room to place another score
        // between two players.
        for (int i = 1; i <= count; ++i)
            Score(AddPlayer("Pla" + std::to_string(i)).ticket, kToday, 1000 - 10 * i);
    }

    platform::GameObject* root = nullptr;
    DailyChallengeLeaderboardsBase* owner = nullptr;
    platform::Image* ownerTint = nullptr;
    DailyLeaderboard* board = nullptr;
    // Boards are handed the bare pointer, so this member keeps the model alive. After replacing
    // it, call Init again before the next redraw, as Fetch and Fill do.
    std::shared_ptr<LeaderboardManager> model;
};

TEST_F(DailyLeaderboardTest, AnEmptyBoardShowsNothingAndLeavesTheStarAndTheExpansionAlone) {
    // A marker text: it survives only if drawing an empty board does not write the label.
    board->expansionNameLabel->SetText("kept");
    // An index left over from a longer board, and an own entry without a score.
    model = std::make_shared<LeaderboardManager>();
    model->pageIndex = 2;
    model->Me.id = annId;
    // Rank -1 stands for no score, which shows as "--" and turns the own-score button off.
    model->Me.rank = -1;
    board->Init(*owner, Expansion::Wood, LeaderboardType::DailyChallengeAlltime, model.get());
    board->RefreshGraphic();

    EXPECT_TRUE(board->isEmpty);
    EXPECT_EQ(board->pageCounter->text(), "-/-");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(board->noContent->activeSelf());
    EXPECT_FALSE(board->loading->activeSelf());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false}));
    // A filled all-time board shows the star and hides the expansion name. Without entries neither
    // is switched, though the title is still set.
    EXPECT_FALSE(board->iconStar->activeSelf());
    EXPECT_TRUE(board->expansionNameLabel->gameObject().activeSelf());
    EXPECT_EQ(board->expansionNameLabel->text(), "kept");
    EXPECT_EQ(board->leaderboardTypeLabel->text(), "All time");
    EXPECT_EQ(owner->myScore->text(), "--");
    EXPECT_FALSE(owner->myButton->interactable());

    // Last on an empty board asks for page 0, never a negative one.
    board->GoToLastPage();
    Drawn();
    EXPECT_EQ(model->pageIndex, 0);
    EXPECT_EQ(board->pageCounter->text(), "-/-");
}

TEST_F(DailyLeaderboardTest, TheAllTimeBoardTakesNoneColoursAndTheStarAndARetargetedBoardShowsRewards) {
    const platform::Color none = ColourOf(Expansion::None), wood = ColourOf(Expansion::Wood);
    // If the two colours were equal, the checks below could not tell which one was used.
    ASSERT_NE(none, wood);
    // Wood is passed on purpose: the all-time type must override it with the neutral colours, on
    // the board and on its owner.
    Fill(3, 0, LeaderboardType::DailyChallengeAlltime, Expansion::Wood);
    EXPECT_EQ(HeaderColour(*board), none);
    EXPECT_EQ(ownerTint->color, none);
    EXPECT_TRUE(board->iconStar->activeSelf());
    EXPECT_FALSE(board->expansionNameLabel->gameObject().activeSelf());
    EXPECT_EQ(board->pageCounter->text(), "1 / 1");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"#1 Pla1 2999", "#2 Pla2 2998", "#3 Pla3 2997"}));

    // The same board retargeted to today's challenge of the forest.
    Fill(3, 0, LeaderboardType::DailyChallenge, Expansion::Wood);
    // The board is reused, so everything the all-time view switched has to be switched back:
    // colours, star, expansion name and rewards.
    EXPECT_EQ(HeaderColour(*board), wood);
    EXPECT_EQ(ownerTint->color, wood);
    EXPECT_FALSE(board->iconStar->activeSelf());
    EXPECT_TRUE(board->expansionNameLabel->gameObject().activeSelf());
    EXPECT_EQ(board->expansionNameLabel->text(), "Forest");
    EXPECT_EQ(board->leaderboardTypeLabel->text(), "Today");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"#1 Pla1 2999 +1000", "#2 Pla2 2998 +800", "#3 Pla3 2997 +650"}));
}

TEST_F(DailyLeaderboardTest, TheTitleNamesTheDailyTypesAndOtherTypesLeaveIt) {
    const struct {
        LeaderboardType type;
        std::string title;
    } cases[] = {{LeaderboardType::DailyChallenge, "Today"},
                 {LeaderboardType::DailyChallengeYesterday, "Yesterday"},
                 {LeaderboardType::DailyChallengeAlltime, "All time"},
                 {LeaderboardType::Monthly, "kept"}};
    for (const auto& c : cases) {
        // Resets the label for each case, so a title left by the previous one cannot pass. Monthly
        // is not a daily type and must leave the text as it is.
        board->leaderboardTypeLabel->SetText("kept");
        // The title depends on the type alone, so Init is given no model and nothing is drawn
        // afterwards.
        board->Init(*owner, Expansion::Classic, c.type, nullptr);
        EXPECT_EQ(board->leaderboardTypeLabel->text(), c.title) << static_cast<int>(c.type);
    }
}

TEST_F(DailyLeaderboardTest, TheRedeemVeilTurnsThePagingOffUntilTheNextRedraw) {
    // Page 1 is the middle one of three, where all four buttons are on, so any that go off do so
    // because of the veil.
    Fill(20, 1, LeaderboardType::DailyChallengeAlltime);
    EXPECT_FALSE(board->redeemVelina->activeSelf());
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
    board->RedeemWarning(true);
    EXPECT_TRUE(board->redeemVelina->activeSelf());
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, false, false}));

    // A redraw gives back what the page allows; the veil stays until it is taken off.
    model->pageIndex = 2;
    board->RefreshGraphic();
    // Page 2 is the last for 20 entries, so only first and previous come back.
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(board->redeemVelina->activeSelf());
    board->RedeemWarning(false);
    EXPECT_FALSE(board->redeemVelina->activeSelf());
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(DailyLeaderboardTest, TwentyEntriesPageThroughThreePagesByTheirButtons) {
    Players(20);
    Fetch();
    EXPECT_EQ(model->currentLeaderboardSize, 20);
    EXPECT_EQ(board->pageCounter->text(), "1 / 3");
    EXPECT_EQ(Buttons(), (std::vector<bool>{false, false, true, true}));
    ASSERT_EQ(Rows().size(), 7u);
    EXPECT_EQ(Rows()[0], "#1 Pla1 990 +1000");
    // Ann has not played today: no own score.
    EXPECT_EQ(owner->myScore->text(), "--");
    EXPECT_FALSE(owner->myButton->interactable());

    Press(board->goToNextPage);
    EXPECT_EQ(board->pageCounter->text(), "2 / 3");
    // The second page starts at rank 8: 1000 - 10 * 8 = 920 points, and ranks 6 to 10 are worth
    // 400.
    EXPECT_EQ(Rows()[0], "#8 Pla8 920 +400");
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, true, true}));

    Press(board->goToLastPage);
    // The last page holds rank 20: (20 - 1) / 7 = 2, counted from zero, while the counter on
    // screen counts from one.
    EXPECT_EQ(model->pageIndex, 2);
    EXPECT_EQ(board->pageCounter->text(), "3 / 3");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"#15 Pla15 850 +350", "#16 Pla16 840 +350", "#17 Pla17 830 +350",
                                        "#18 Pla18 820 +350", "#19 Pla19 810 +350", "#20 Pla20 800 +350"}));
    EXPECT_EQ(Buttons(), (std::vector<bool>{true, true, false, false}));

    Press(board->goToPreviousPage);
    EXPECT_EQ(board->pageCounter->text(), "2 / 3");
    Press(board->goToFirstPage);
    EXPECT_EQ(model->pageIndex, 0);
    EXPECT_EQ(board->pageCounter->text(), "1 / 3");
    EXPECT_EQ(Rows()[6], "#7 Pla7 930 +400");
}

// The own-score button goes to the page of the player's rank: 7 is still the first page, 8 the second.
TEST_F(DailyLeaderboardTest, TheOwnScoreButtonOpensThePageOfTheOwnRank) {
    const struct {
        int score;  // between Pla<rank-1> and Pla<rank>
        // With steps of ten, 925 falls between Pla7 at 930 and Pla8 at 920 and takes rank 8, page
        // (8 - 1) / 7 = 1. 935 beats Pla7 and takes rank 7, page 0.
        int32_t rank, page;
    } cases[] = {{925, 8, 1}, {935, 7, 0}};
    Players(12);
    for (const auto& c : cases) {
        Score(annTicket, kToday, c.score);
        Fetch();
        ASSERT_EQ(model->Me.rank, c.rank);
        EXPECT_EQ(owner->myScore->text(), std::to_string(c.score));
        ASSERT_TRUE(owner->myButton->interactable());
        // A fresh model starts on page 0, so for rank 7 the button would have nowhere to go;
        // moving to the last page first makes the jump visible.
        if (c.page == 0) Press(board->goToLastPage);  // away from the own page first
        EXPECT_NE(model->pageIndex, c.page);
        owner->myButton->onClick.Invoke();
        Drawn();
        EXPECT_EQ(model->pageIndex, c.page) << c.rank;
        const std::vector<std::string> rows = Rows();
        const std::string own = "#" + std::to_string(c.rank) + " Ann " + std::to_string(c.score) + " +400";
        // Searches the whole page because the own row sits at either end: rank 7 is the last row
        // of its page, rank 8 the first.
        EXPECT_NE(std::find(rows.begin(), rows.end(), own), rows.end()) << c.rank;
    }
}

// The lobby's board in a real window: today's three rows with their rewards, then the all-time board with its
// star under the redeem veil.
TEST_F(DailyLeaderboardTest, TheBoardDrawsItsRowsAndTheVeilUnderXvfb) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The virtual display has to be running before the window is opened on it.
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    MenuArt::Register();
    root->AddComponent<platform::Canvas>();
    root->AddComponent<CanvasScaler>()->referenceResolution = {1080, 1920};
    Fill(3, 0, LeaderboardType::DailyChallenge);

    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.audio = false;
    auto window = platform::GameWindow::Open(*engine, options, error);
    ASSERT_TRUE(window) << error;
    const auto shoot = [&](const char* file) {
        Frames(2);
        platform::Picture shot = window->Capture();
        // The file is only for looking at; the checks use the returned picture, and a failed
        // encoding merely skips the file.
        if (auto png = platform::EncodePng(shot)) std::ofstream(file, std::ios::binary) << *png;
        return shot;
    };
    const platform::Picture shot = shoot("daily-board-xvfb.png");
    // The positions below are fixed pixels for this size, half the 1080 by 1920 reference, so a
    // different size makes them meaningless.
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    using platform::testing::probe::CountNear;
    const platform::testing::Rgb white{255, 255, 255}, gold{237, 178, 51};
    // Rows 58 px apart from y 299 on the half-size window; the reward badges at their right end.
    const auto band = [&](const platform::Picture& p, int y) {
        return CountNear(p, 120, y - 8, 400, y + 8, white, 10);
    };
    EXPECT_GT(band(shot, 299), 2500) << "the first row";
    EXPECT_GT(band(shot, 415), 2500) << "the third row";
    EXPECT_LT(band(shot, 473), 100) << "no fourth row";
    EXPECT_GT(CountNear(shot, 400, 280, 500, 440, gold, 30), 300) << "the reward badges";

    Fill(3, 0, LeaderboardType::DailyChallengeAlltime);
    board->RedeemWarning(true);
    const platform::Picture veiled = shoot("daily-board-veil-xvfb.png");
    // The same strip held over 2500 white pixels before. The rows are still filled, so the drop
    // comes from the veil drawn over them.
    EXPECT_LT(band(veiled, 299), 100) << "the veil dims the rows";
    // Closes the window while the display and the engine are still up.
    window.reset();
}

}  // namespace
}  // namespace backend::testing
