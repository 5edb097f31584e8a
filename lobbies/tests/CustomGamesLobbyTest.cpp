#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/StoredKeys.h"
#include "app/popups/GenericPopup.h"
#include "backend/PlayFabManager.h"
#include "lobbies/OnlineLobbyAvatar.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "platform/Time.h"
#include "platform/services/RemoteConfig.h"
#include "social/FriendList.h"
#include "social/LoginPopup.h"

using platform::GameObject;

namespace {

class CustomGamesLobbyTest : public CustomGamesLobbyScene {
protected:
    std::string PopupTitle() {
        GameObject* popup = Menu().currentPopupInstance();
        GameObject* title = popup ? ui_probe::FindNamed(*popup, "Title") : nullptr;
        return title ? ui_probe::TextOf(*title) : "<no popup>";
    }
    GenericPopup* Popup() {
        GameObject* popup = Menu().currentPopupInstance();
        return popup ? popup->GetComponent<GenericPopup>() : nullptr;
    }
};

// The first visit after the stored settings were wiped: the old-layout clean-up keeps every readable custom
// save, the tutorial is offered once, and the newest save gets the one resume row.
TEST_F(CustomGamesLobbyTest, FirstVisitKeepsReadableSavesOffersTheTutorialOnceAndShowsTheNewestGame) {
    BootHeadless();
    DataManager& data = DataManager::Instance();
    const std::string older = SaveLocal(501, 600);
    const std::string newer = SaveLocal(502, 60);
    const std::string broken = data.ModeFolder(MatchType::CustomGame) + "/Save_broken.dcs";
    ASSERT_TRUE(data.Folder().WriteAllText(broken, "not a game"));
    platform::PlayerPrefs::DeleteAll();  // the wipe: "SoloGamesLegacy" and "FirstTime" read 1 again
    platform::PlayerPrefs::SetString(StoredKeys::NewBackend, "true");

    OpenLobby();
    ASSERT_TRUE(lobby);
    EXPECT_TRUE(data.Folder().FileExists(older));
    EXPECT_TRUE(data.Folder().FileExists(newer));
    EXPECT_FALSE(data.Folder().FileExists(broken));
    EXPECT_EQ(platform::PlayerPrefs::GetInt(CustomGamesLobby::kSoloGamesLegacy, 1), 0);

    EXPECT_EQ(PopupTitle(), "Tutorial");
    ASSERT_TRUE(Popup());
    Tap(Popup()->cancelButton->gameObject());
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(CustomGamesLobby::kFirstTime, 1), 0);

    // Logged out: the login block instead of the player, no list, one resume row of the newest game.
    EXPECT_TRUE(Shown("Offline"));
    EXPECT_FALSE(Shown("Player"));
    EXPECT_TRUE(Shown("Account/LoginRow/LoginButton"));
    EXPECT_FALSE(Shown("Account/ProfileRow"));
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Shown("Games/Viewport/Content/ToPlay"));
    ASSERT_EQ(lobby->offlineGamesSlotList.size(), 1u);
    auto* resume = lobby->offlineGamesSlotList[0]->GetComponent<ScoreAttackResumeSlot>();
    ASSERT_TRUE(resume);
    EXPECT_EQ(resume->Game().savePath, newer);
    EXPECT_EQ(resume->Game().config.randomSeed, 502);
    EXPECT_TRUE(Shown("Solo"));
    EXPECT_TRUE(resume->goalThumbs[0]->gameObject().activeInHierarchy());
    EXPECT_EQ(resume->goalThumbs[0]->sprite, "Goals_Thumbs/Goal0");

    // Back and in again: no second offer.
    Tap(Labelled("Back"));
    Seconds(0.5);
    OpenLobby();
    EXPECT_NE(PopupTitle(), "Tutorial");
}

TEST_F(CustomGamesLobbyTest, NoLocalGameHidesTheResumeHolderAndTheInfoButtonExplains) {
    BootHeadless();
    OpenLobby();
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(Shown("Solo"));
    EXPECT_TRUE(lobby->offlineGamesSlotList.empty());
    Tap(Part("InfoButton"));
    EXPECT_EQ(PopupTitle(), "How it works");
    ASSERT_TRUE(Popup());
    EXPECT_FALSE(Popup()->confirmButton->gameObject().activeInHierarchy());
    Tap(Popup()->cancelButton->gameObject());
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
}

// A build older than the remote "LatestVersion": the notice covers the page and leads to the main screen;
// nothing but the information button is set up.
TEST_F(CustomGamesLobbyTest, AnOldBuildShowsTheUpdateNoticeAndGoesBack) {
    BootHeadless();
    SaveLocal(601, 10);
    const auto folder = std::filesystem::path(DataManager::Instance().Folder().Root()) / "RemoteConfig";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "production.json") << R"({"LatestVersion": 100000})";
    platform::RemoteConfig::FetchConfigs({}, {});
    Frames(3);
    OpenLobby();
    ASSERT_TRUE(lobby);
    EXPECT_EQ(PopupTitle(), "Update available");
    EXPECT_TRUE(lobby->offlineGamesSlotList.empty());
    Tap(Popup()->confirmButton->gameObject());
    Seconds(0.5);
    EXPECT_EQ(Menu().LastPageIdentifier(), "MainScreen");
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
}

// A login from the page's own button turns it into the logged-in page and starts its poll; the avatar opens
// the profile over the page; signing out leaves for the main screen, logged out.
TEST_F(CustomGamesLobbyTest, LogInFromThePageThenProfileThenSignOut) {
    BootHeadless();
    SignUp("Ann");
    OnlineManager::LogoutPlayFabSes();
    OpenLobby();
    ASSERT_TRUE(lobby);
    EXPECT_FALSE(lobby->FetchCo);
    Tap(Part("Account/LoginRow/LoginButton"));
    LoginPopup* login = lobby->loginPopup.Get();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->gameObject().parent(), lobby->loginPopupSlot.Get());
    login->loginUsername->SetText(Email("Ann"));
    login->loginPassword->SetText("secret12");
    Tap(login->loginButton->gameObject());
    ASSERT_TRUE(StepUntil([&] { return Shown("Player"); }));
    // The login's leaderboard warm-up ends before the sign-out below, as a player's would.
    ASSERT_TRUE(StepUntil([] { return Verdax::LeaderboardManager::init(); }));
    EXPECT_EQ(ui_probe::TextOf(Part("Player/Name")), "Ann");
    EXPECT_FALSE(Shown("Offline"));
    EXPECT_TRUE(Shown("Account/ProfileRow/ProfileButton"));
    EXPECT_FALSE(Shown("Account/LoginRow"));
    EXPECT_TRUE(lobby->FetchCo);
    ASSERT_TRUE(StepUntil([&] { return Shown("NoGames"); }, 60));

    lobby->avatar->notificationsGo->SetActive(true);
    Tap(lobby->avatar->gameObject());
    Frames(2);
    EXPECT_FALSE(lobby->avatar->notificationsGo->activeSelf());
    ASSERT_EQ(lobby->friendListSlot->childCount(), 1);
    EXPECT_TRUE(lobby->friendListSlot->GetChild(0)->GetComponent<FriendList>());
    platform::Object::Destroy(lobby->friendListSlot->GetChild(0));
    Frames(2);

    Tap(Part("Player/LogoutButton"));
    ASSERT_TRUE(StepUntil([&] { return Menu().LastPageIdentifier() == "MainScreen"; }, 30));
    Frames(2);
    EXPECT_FALSE(OnlineManager::HasAuthenticatedPlayer());
    EXPECT_FALSE(CustomGamesLobby::Find());
    EXPECT_EQ(Menu().currentPopupInstance(), nullptr);
}

// Fetch passes of the lobby's poll as the frames see them: when each began and ended, in fake seconds.
struct PassWatch {
    struct Pass {
        double start = 0, end = -1;
    };
    std::vector<Pass> passes;
    bool running = false;
    void Look(const GenericLobbyLogic& logic) {
        const bool now = !logic.fetchRound.empty() && !logic.abortRequest;
        const double t = platform::Time::unscaledTime();
        if (now && !running) passes.push_back({t});
        if (!now && running) passes.back().end = t;
        running = now;
    }
};

TEST_F(CustomGamesLobbyTest, ThePollFetchesThenWaitsTwoSecondsOnePassAtATimeAndStopsWhileHidden) {
    BootHeadless();
    SignUp("Ann");
    LogIn("Ann");
    OpenLobby();
    ASSERT_TRUE(lobby && lobby->lobbyLogic);
    // Every query of a pass counted while it waits for its answer: one poll never has two out at once.
    int inFlight = 0, mostInFlight = 0;
    for (auto& query : lobby->lobbyLogic->queries) {
        query = [inner = query, &inFlight, &mostInFlight](std::function<void()> next) {
            mostInFlight = std::max(mostInFlight, ++inFlight);
            inner([next, &inFlight] {
                --inFlight;
                next();
            });
        };
    }
    PassWatch watch;
    // The clock stands still while a query waits for the service's thread, so a loaded machine stretches no
    // pass and the count of passes depends only on the page (the wall-clock limit only guards a hang).
    auto run = [&](double seconds) {
        const double until = platform::Time::unscaledTime() + seconds;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (platform::Time::unscaledTime() < until) {
            watch.Look(*lobby->lobbyLogic);
            const bool waiting = inFlight > 0 && std::chrono::steady_clock::now() < giveUp;
            engine->Step(waiting ? 0.0 : Boot::kFrameSeconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        watch.Look(*lobby->lobbyLogic);
    };
    run(9);
    // The page shown again in the middle of a pass, and a return from a results popup: still one poll.
    ASSERT_TRUE(StepUntil([&] { return !lobby->lobbyLogic->fetchRound.empty(); }));
    lobby->gameObject().SetActive(false);
    lobby->gameObject().SetActive(true);
    lobby->OnlineReturn();
    run(9);
    ASSERT_GE(watch.passes.size(), 5u);
    for (size_t i = 1; i < watch.passes.size(); ++i) {
        ASSERT_GE(watch.passes[i - 1].end, 0) << i;
        const double pause = watch.passes[i].start - watch.passes[i - 1].end;
        EXPECT_GE(pause, CustomGamesLobby::kPollPauseSeconds - 0.001) << i;
        EXPECT_LE(pause, CustomGamesLobby::kPollPauseSeconds + 3 * Boot::kFrameSeconds) << i;
    }
    EXPECT_EQ(mostInFlight, 1);
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_TRUE(Shown("NoGames"));

    // Hidden under the creation page: no pass starts; back on the page the poll runs again.
    ASSERT_TRUE(StepUntil([&] { return lobby->lobbyLogic->fetchRound.empty(); }));
    Tap(Labelled("New game"));
    Seconds(0.5);
    EXPECT_FALSE(lobby->gameObject().activeInHierarchy());
    EXPECT_FALSE(lobby->lobbyLogic->Active());
    const size_t before = watch.passes.size();
    run(10);
    EXPECT_EQ(watch.passes.size(), before);
    Menu().GoTo("CustomGames");
    run(5);
    EXPECT_TRUE(lobby->gameObject().activeInHierarchy());
    EXPECT_GE(watch.passes.size(), before + 2);
}

}  // namespace
