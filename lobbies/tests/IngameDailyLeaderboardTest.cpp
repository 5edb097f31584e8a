/*
 * Opens the daily board the way the result screen does, against the service in process, and reads
 * the drawn rows back as text. Scores are stored on the service before the page opens, since the
 * page fetches them on opening; Drawn then steps until the loading sign is gone. What the page
 * asks of the match is recorded by Controller, while its quit button goes to a callback that the
 * fixture counts. The function that fetches player info is a replaceable static, which one test
 * swaps for its own answers and the fixture puts back.
 */
#include <fstream>

#include "app/DataManager.h"
#include "app/LocalizationComponents.h"
#include "app/ShellComponents.h"
#include "app/menu/CanvasScaler.h"
#include "backend/tests/SignedInHarness.h"
#include "lobbies/DailyChallengeLeaderboards.h"
#include "match/IMatchController.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiComponents.h"
#include "results/GameOverPopupComponents.h"
#include "results/IngameDailyLeaderboard.h"
#include "results/ResultButtonsView.h"
#include "social/SocialComponents.h"

namespace backend::testing {
namespace {

constexpr const char* kDaily = "Challenge_DailyElo";
constexpr const char* kPage = "Pages/Proto/DailyChallenge_IngameLeaderboards";

// The match controller as the page sees it.
class Controller : public IMatchController {
public:
    // The page gets neither rules nor controls from this controller, so it has to work without
    // them.
    ZEV::Rules::ZEVRules* Rulebook() override { return nullptr; }
    IMatchControls* Controls() override { return nullptr; }
    void Quit() override { ++quits; }
    // Kept in order and compared as a whole list, so an error reported twice would fail a test as
    // well.
    void OpenErrorPopup(PelkorError error) override { errors.push_back(error); }
    void OpenModifiersInfoPopup(bool isDaily) override { rulesPopups.push_back(isDaily); }
    std::vector<bool> rulesPopups;
    void TutorialDestroyBox() override {}
    void TutorialCheckProgress(const ZEV::CauseManagement::ConsequencePtr&) override {}
    int quits = 0;
    std::vector<PelkorError> errors;
};

// Today's board of a finished daily match, opened from the result screen against the service in process.
class IngameLeaderboard : public SignedInTest {
protected:
    void SetUp() override {
        SignedInTest::SetUp();
        // The component types are registered before a test loads the page, because the loaded
        // template is made up of them.
        platform::RegisterUiComponents();
        RegisterShellComponents();
        RegisterLocalizationComponents();
        GameOverPopupComponents::Register();
        RegisterSocialComponents();
        LobbyLeaderboardComponents::Register();
        GameInstance game;
        game.type = MatchType::DailyChallenge;
        // The page is expected to take its expansion from the current game, which is why the first
        // test looks for Wood.
        game.config.availableExpansion = ZEV::Rules::Expansion::Wood;
        DataManager::Instance().CurrentGame = game;
        IngameDailyLeaderboard::FetchPlayerInfo() = Facade();
    }
    void TearDown() override {
        // A test may have installed a function that refers to its own locals. Those are gone by
        // now, so it is replaced before the rest of the teardown runs.
        IngameDailyLeaderboard::FetchPlayerInfo() = Facade();
        DataManager::Instance().CurrentGame.reset();
        SignedInTest::TearDown();
    }
    static IngameDailyLeaderboard::PlayerInfoFetch Facade() {
        return [](const std::string& id, OnlineManager::PlayerInfoCallback callback) {
            OnlineManager::GetPlayerInfo(id, std::move(callback));
        };
    }
    // Goes through the result screen's own entry point and then finds the page in the scene; the
    // result is null if none was opened.
    IngameDailyLeaderboard* Open() {
        ResultButtonsView::OpenDailyLeaderboard(
            kPage, [this] { ++quits; }, &controller);
        return platform::Object::FindObjectOfType<IngameDailyLeaderboard>();
    }
    DailyLeaderboard& Board(IngameDailyLeaderboard& page) {
        return *page.dailyLeaderboard->GetComponent<DailyLeaderboard>();
    }
    // Works only because the loading sign is on right after opening; were it off at that point,
    // the wait would end before the answer came.
    bool Drawn(IngameDailyLeaderboard& page) {
        return StepUntil([&] { return !Board(page).loading->activeSelf(); });
    }
    // Slots that exist but are inactive hold no entry and are left out. The others read as rank,
    // name and score, such as "#1 Cid 55".
    std::vector<std::string> Rows(IngameDailyLeaderboard& page) {
        std::vector<std::string> rows;
        for (const auto& slot : Board(page).pageSlots)
            if (slot && slot->gameObject().activeSelf())
                rows.push_back(slot->rankText->text() + " " + slot->displayName->text() + " " +
                               slot->scoreText->text());
        return rows;
    }

    Controller controller;
    int quits = 0;
};

TEST_F(IngameLeaderboard, ShowsTodaysEntriesAndAnUnrankedPlayerHasNoScore) {
    OtherPlayer bob = AddPlayer("Bob"), cid = AddPlayer("Cid");
    // The lower score goes in first, so the expected order comes from the ranking and not from the
    // order of entry.
    Score(bob.ticket, kDaily, 40);
    Score(cid.ticket, kDaily, 55);
    IngameDailyLeaderboard* page = Open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(Board(*page).loading->activeSelf());
    EXPECT_EQ(page->todayExpansion, ZEV::Rules::Expansion::Wood);
    ASSERT_TRUE(Drawn(*page));
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{"#1 Cid 55", "#2 Bob 40"}));
    // -1 stands for no score today; the label then shows "--" and the own row cannot be tapped.
    EXPECT_EQ(page->todayScore, -1);
    EXPECT_EQ(page->myScore->text(), "--");
    EXPECT_FALSE(page->myButton->interactable());
    EXPECT_EQ(Board(*page).pageCounter->text(), "1 / 1");
    EXPECT_EQ(Board(*page).leaderboardTypeLabel->text(), "Today");
    EXPECT_TRUE(controller.errors.empty());
}

TEST_F(IngameLeaderboard, BackDestroysThePageAndOpeningAgainFetchesAgain) {
    Score(annTicket, kDaily, 33);
    IngameDailyLeaderboard* page = Open();
    ASSERT_TRUE(page && Drawn(*page));
    EXPECT_EQ(page->todayScore, 33);
    EXPECT_EQ(page->myScore->text(), "33");
    EXPECT_TRUE(page->myButton->interactable());
    // The baseline must be above zero, so that the comparison after the second opening measures
    // real fetches.
    const size_t asked = calls->Count("GetLeaderboard");
    EXPECT_GT(asked, 0u);

    page->backButton->onClick.Invoke();
    Frames(1);
    // Looks for inactive objects too, so a page that was merely hidden would fail here. The frame
    // before it lets the destruction take effect.
    EXPECT_EQ(platform::Object::FindObjectOfType<IngameDailyLeaderboard>(true), nullptr);

    page = Open();
    ASSERT_TRUE(page && Drawn(*page));
    // More requests than before show that the rows come from the service again and not from the
    // first page.
    EXPECT_GT(calls->Count("GetLeaderboard"), asked);
    EXPECT_EQ(Rows(*page), (std::vector<std::string>{"#1 Ann 33"}));

    page->quitButton->onClick.Invoke();
    EXPECT_EQ(quits, 1);
}

TEST_F(IngameLeaderboard, APlayerInfoErrorOpensTheMatchErrorPopupAndAThrottleIsSentAgain) {
    std::vector<PelkorError> answers = {PelkorError::GS_THROTTLE, PelkorError::TIMEOUT};
    int asked = 0;
    IngameDailyLeaderboard::FetchPlayerInfo() = [&](const std::string&,
                                                    OnlineManager::PlayerInfoCallback callback) {
        // The index is capped at 1: the first call gets the throttle, the second the timeout, and
        // further calls would get the timeout too.
        const PelkorError error = answers[static_cast<size_t>(std::min(asked, 1))];
        ++asked;
        // Answers at once, inside the page's own call, so the first result is there before the
        // page has returned from asking.
        callback(PelkorErrorOccurence(error), PlayerInfo{});
    };
    IngameDailyLeaderboard* page = Open();
    ASSERT_TRUE(page);
    // The throttled answer waits 2^0 s of real time, then asks again and gets the timeout.
    for (int i = 0; i < 20 && controller.errors.empty(); ++i) {
        // Twenty rounds of 0.25 s allow at least 5 s for a wait of 1 s, and the loop ends as soon
        // as an error has been recorded.
        engine->Step(0.25);
        Frames(2);
    }
    // The throttle is asked again once; the timeout is reported and not repeated.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(controller.errors, (std::vector<PelkorError>{PelkorError::TIMEOUT}));
    EXPECT_TRUE(Board(*page).loading->activeSelf()) << "the board stays loading";
}

// The page drawn in a real window: today's rows on the board, the own row, back and quit.
TEST_F(IngameLeaderboard, ThePageDrawsTodaysRowsUnderXvfb) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The display has to run before the window is opened further down.
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    OtherPlayer bob = AddPlayer("Bob");
    Score(bob.ticket, kDaily, 40);
    Score(annTicket, kDaily, 25);
    // The match screen's canvas, as the page's parent there.
    platform::GameObject* canvas = platform::GameObject::Create("Canvas");
    canvas->AddComponent<platform::Canvas>();
    // The reference size equals the captured picture's size, so the layout's units are pixels and
    // the probe coordinates below can be read off the layout.
    canvas->AddComponent<CanvasScaler>()->referenceResolution = {540, 960};
    const platform::GameObject* page = platform::Resources::Load<platform::GameObject>(kPage);
    ASSERT_TRUE(page);
    auto* leaderboard = platform::Object::Instantiate(*page, canvas)->GetComponent<IngameDailyLeaderboard>();
    leaderboard->Init([] {}, &controller);
    // The rows are filled in before a window exists, so the capture shows a finished board and not
    // the loading sign.
    ASSERT_TRUE(Drawn(*leaderboard));
    EXPECT_EQ(Rows(*leaderboard), (std::vector<std::string>{"#1 Bob 40", "#2 Ann 25"}));

    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.audio = false;
    auto window = platform::GameWindow::Open(*engine, options, error);
    ASSERT_TRUE(window) << error;
    Frames(2);
    const platform::Picture shot = window->Capture();
    // The file is only for looking at; a picture that cannot be encoded does not fail the test.
    if (auto png = platform::EncodePng(shot))
        std::ofstream("ingame-leaderboard-xvfb.png", std::ios::binary) << *png;
    // Fatal, because the coordinates probed below mean nothing at another size.
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    using platform::testing::probe::CountNear;
    // Two rows in the board's left column, none below them; the own row and the quit button.
    const platform::testing::Rgb row{250, 248, 244}, teal{45, 134, 136}, orange{224, 122, 47};
    // Counts row-coloured pixels in a strip 420 wide and 20 high, about 8400 in all, so 3000 asks
    // for over a third. The strips are 68 apart: 230, 298, and 366 for the row that must be
    // absent.
    const auto band = [&](int y) { return CountNear(shot, 60, y - 10, 480, y + 10, row, 12); };
    EXPECT_GT(band(230), 3000) << "the first row";
    EXPECT_GT(band(298), 3000) << "the second row";
    EXPECT_LT(band(366), 100) << "no third row";
    EXPECT_GT(CountNear(shot, 60, 800, 480, 830, teal, 12), 3000) << "the own row";
    EXPECT_GT(CountNear(shot, 380, 880, 480, 900, orange, 12), 1000) << "the quit button";
    // The window goes first, while the engine it draws is still there. The canvas was created by
    // the test itself, so the test also removes it, along with the page below it.
    window.reset();
    platform::Object::DestroyImmediate(canvas);
}

}  // namespace
}  // namespace backend::testing
