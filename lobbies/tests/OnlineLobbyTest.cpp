/*
 * Checks the online lobby from the version question at its entry to the rows, notices and popups
 * of a logged-in player. The fixtures build on OlderLobbyScene; the panel fixture adds a logged-in
 * opening and the making of a game on the service. The page fetches in cycles, so tests move the
 * clock past the wait and then step until a loading mark goes off or the list changes. The log of
 * service requests is emptied just before the stretch whose requests matter, so that earlier
 * traffic is not counted.
 */
#include <gtest/gtest.h>

#include "app/DedicatedMetadata.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/GameDetails.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OnlineLobby.h"
#include "lobbies/tests/OlderLobbyScene.h"

using namespace lobbies::testing;

namespace {

class OnlineLobbyTest : public OlderLobbyScene {};

}  // namespace

TEST_F(OnlineLobbyTest, AnEqualLatestVersionOpensThePageAGreaterOneTheOldVersionPopup) {
    // 141 opens the page without a popup while 142, in the next test, brings one up: the
    // comparison is strictly greater, with 141 as the version the game takes for its own.
    LatestVersion(141);
    OpenMenu();
    TutorialSeen();
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page) << AllLog();
    EXPECT_TRUE(Active(page->loginSignupParent));
    EXPECT_TRUE(Active(page->loginParent));
    EXPECT_FALSE(Active(page->lobbyParent));
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
}

TEST_F(OnlineLobbyTest, AGreaterLatestVersionShowsTheOldVersionPopupWhichLeadsToTheMainScreen) {
    LatestVersion(142);
    OpenMenu();
    TutorialSeen();
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page);
    EXPECT_EQ(PopupTitle(), Localized("POPUP_OLD_VERSION_TITLE"));
    // The page is already open beneath the popup. Confirming has to leave it as well, which is why
    // Find must come back empty afterwards.
    Tap(CurrentPopup()->confirmButton);
    Frames(3);
    EXPECT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "MainScreen");
    EXPECT_EQ(OnlineLobby::Find(), nullptr);
}

namespace {

class OnlineLobbyPanelTest : public OlderLobbyScene {
protected:
    // Signing up and logging in come before the page is opened, so it starts on the lobby panel
    // instead of the login one. A function with a return value cannot use the ASSERT macros, so
    // the callers assert the returned pointer themselves.
    OnlineLobby* OpenLoggedIn(bool landscape = false) {
        OpenMenu(landscape);
        TutorialSeen();
        SignUp("ann@example.com", "Ann");
        LogIn("ann@example.com");
        OnlineLobby* page = GoOnline();
        EXPECT_TRUE(page);
        return page;
    }
    // A game of the logged-in player on the service, with the invited ids.
    std::shared_ptr<AsynchGame> CreateOnlineGame(const std::vector<std::string>& invitees = {}) {
        DataManager::GameInstance record = CreateGameCore::DefaultRecord(7, "Ann", 1);
        DedicatedMetadata meta;
        // The game's configuration travels as one string property of the metadata, stored under
        // the configuration key.
        meta.NamedStringProperties(std::map<std::string, std::string>{
            {DedicatedMetadata::kConfigKey, DataManager::Instance().ConfigAsString(record)}});
        std::shared_ptr<AsynchGame> made;
        bool answered = false;
        // The request holds the address of meta and its callback refers to made and answered, all
        // locals of this function, so the function has to wait for the answer before it returns.
        OnlineManager::CreateGame(CreateGameCore::OnlineGameConfig(record, static_cast<int>(invitees.size())),
                                  invitees, &meta, [&](OnlineManager::Game game, PelkorResult) {
                                      made = std::move(game);
                                      answered = true;
                                  });
        // If no game was made the result stays null, and the callers assert on it before they use
        // the id.
        EXPECT_TRUE(StepUntil([&] { return answered; }));
        return made;
    }
    size_t FetchCount() const { return calls->Count("GetUserData"); }
};

}  // namespace

TEST_F(OnlineLobbyPanelTest, NoPollWhileLoggedOut) {
    OpenMenu();
    TutorialSeen();
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page);
    calls->Forget();
    // Twelve seconds hold two full waits of five, so a poll that ran without a login would have
    // left requests in the log.
    Seconds(12);
    EXPECT_TRUE(calls->sent.empty());
    EXPECT_FALSE(page->FetchCo);
    EXPECT_TRUE(page->lobbyLoading->activeSelf());
    EXPECT_TRUE(page->openLobbyLoading->activeSelf());
}

TEST_F(OnlineLobbyPanelTest, ThePollFetchesThenWaitsFiveSeconds) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(Active(page->lobbyParent));
    EXPECT_EQ(page->loggedName->text(), "Ann");
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }));
    EXPECT_TRUE(Active(page->privateNoGames));
    // A refresh shows the loading marks until the next cycle has fetched: not before 5 s.
    Tap(page->privateTab);
    EXPECT_TRUE(page->lobbyLoading->activeSelf());
    EXPECT_FALSE(Active(page->privateNoGames));
    calls->Forget();
    // 4.5 s is short of the five-second wait and the further second brings it to 5.5 s, past it.
    // The answer can take some more steps, so the mark is awaited and not read at once.
    Seconds(4.5);
    EXPECT_TRUE(page->lobbyLoading->activeSelf());
    Seconds(1);
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }));
    // The log was emptied after the tap, so an entry here proves that the notice came back through
    // a new fetch and not from the earlier state.
    EXPECT_GT(calls->sent.size(), 0u);
    EXPECT_TRUE(Active(page->privateNoGames));
}

TEST_F(OnlineLobbyPanelTest, PortraitNoticesFollowTheTab) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }));
    EXPECT_TRUE(Active(page->privateNoGames));
    EXPECT_FALSE(Active(page->openNoGamesPortrait));
    Tap(page->openTab);
    EXPECT_TRUE(Active(page->openTabSelected));
    EXPECT_FALSE(Active(page->privateTabSelected));
    EXPECT_TRUE(Active(page->openList));
    EXPECT_FALSE(Active(page->privateList));
    // The switch of tabs also starts a refresh, so the clock has to pass the five-second wait
    // before the open tab's notice can be judged.
    Seconds(5.5);
    ASSERT_TRUE(StepUntil([&] { return !page->openLobbyLoading->activeSelf(); }));
    EXPECT_TRUE(Active(page->openNoGamesPortrait));
    EXPECT_FALSE(page->privateNoGames->activeSelf());  // the switch hid it; the open tab leaves it
    // Portrait uses a separate notice for open games, so the landscape one stays off. The object's
    // own flag is read, because a notice hidden only through its parent would otherwise pass as
    // well.
    EXPECT_FALSE(page->openNoGames->activeSelf());
}

TEST_F(OnlineLobbyPanelTest, LandscapeNoticesAreBothRecomputedAndTheTabsKeepTheirLook) {
    OnlineLobby* page = OpenLoggedIn(true);
    ASSERT_TRUE(page);
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }));
    EXPECT_TRUE(Active(page->privateNoGames));
    EXPECT_TRUE(Active(page->openNoGames));
    EXPECT_FALSE(page->openNoGamesPortrait->activeSelf());
    // The look is remembered instead of being assumed, since the test is about the tap leaving it
    // unchanged and not about which tab is marked.
    const bool privateLook = page->privateTabSelected->activeSelf();
    Tap(page->openTab);
    EXPECT_EQ(page->privateTabSelected->activeSelf(), privateLook);
    Seconds(5.5);
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }));
    EXPECT_TRUE(Active(page->privateNoGames));
    EXPECT_TRUE(Active(page->openNoGames));
    // In landscape both lists stay visible together, so a tap on a tab has nothing to hide and
    // both notices are worked out in each cycle.
    EXPECT_TRUE(Active(page->privateList) && Active(page->openList));
}

TEST_F(OnlineLobbyPanelTest, AGameOfThePlayerIsARowUnderItsHeaderAndOpensTheDetails) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    auto game = CreateOnlineGame();
    ASSERT_TRUE(game);
    // The game was made after the page had begun to poll, so the page learns of it only in a later
    // cycle; 5.5 s takes the clock past the wait in between.
    Seconds(5.5);
    ASSERT_TRUE(StepUntil([&] { return !page->gameobjectList.empty(); }, 600)) << AllLog();
    EXPECT_FALSE(Active(page->privateNoGames));
    ASSERT_EQ(page->gameobjectList.size(), 1u);
    platform::GameObject& row = *page->gameobjectList[0];
    auto* slot = row.GetComponent<OnlineGameSlot>();
    ASSERT_TRUE(slot && slot->onlineGame);
    EXPECT_EQ(slot->onlineGame->Id, game->Id);
    EXPECT_TRUE(Active(page->runningTransform));
    // A row belongs directly below the header of its group. With a single game the row's place
    // among its siblings is therefore the header's plus one.
    EXPECT_EQ(row.GetSiblingIndex(), page->runningTransform->GetSiblingIndex() + 1);
    Tap(row);
    Frames(3);
    auto* details = platform::Object::FindObjectOfType<GameDetailsOnline>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->onlineGame->Id, game->Id);
}

namespace {

// Two seats, the first the player's: a hand-made game for the row and popup cases.
std::shared_ptr<AsynchGame> Seated(AsynchGameState state, const std::string& me, bool otherWithdrew) {
    // Nothing here reaches the service. The id carries the state's name, so games made for
    // different states have different ids.
    auto game = std::make_shared<AsynchGame>();
    game->Id = "g-" + std::string(ZEV::Rules::EnumName(state));
    game->State = state;
    AsyncGameData data;
    data.PlayerNum = 2;
    AsyncGamePlayer mine, other;
    mine.id = me;
    mine.displayName = "Ann";
    other.id = "someone";
    other.displayName = "Bea";
    other.hasWithdrawn = otherWithdrew;
    // The players are copied here and again below, so their fields have to be complete by this
    // point; later changes to mine or other would not reach the game.
    data.OrderedPlayers = {mine, other};
    game->gameData = data;
    game->partecipants = {mine, other};
    // The turn belongs to the player in both variants, so a row that hides the turn mark does so
    // because of the withdrawn seat and not because someone else is to move.
    game->setActivePlayer(me);
    return game;
}

}  // namespace

TEST_F(OnlineLobbyPanelTest, ARunningRowWithAWithdrawnSeatShowsTheEndNeverTheTurnAndOpensTheForfeit) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    const std::string me = OnlineManager::AuthenticatedPlayerId().value_or("");
    for (bool withdrew : {false, true}) {
        // The row is made by hand from the template and placed in the private list's content,
        // without a fetch, so that a game that exists only in memory can be shown.
        const auto* rowTemplate =
            platform::Resources::Load<platform::GameObject>(OnlineLobby::kMyRowTemplate);
        ASSERT_TRUE(rowTemplate);
        platform::GameObject* row = platform::Object::Instantiate(*rowTemplate, page->privateContent.Get());
        auto* slot = row->GetComponent<OnlineGameSlot>();
        auto game = Seated(AsynchGameState::RUNNING, me, withdrew);
        slot->Init(OnlineGameRecord(*game), nullptr, game);
        Frames(1);
        EXPECT_EQ(Active(slot->itsYourTurn), !withdrew);
        EXPECT_EQ(Active(slot->gameEnded), withdrew);
        EXPECT_EQ(Active(slot->endGameDivider), withdrew);
        Tap(*row);
        Frames(2);
        auto* details = platform::Object::FindObjectOfType<GameDetailsOnline>();
        ASSERT_TRUE(details);
        // One withdrawn opponent turns the running game into a forfeit: the title changes and the
        // play button goes, while the delete button stays in both cases.
        const std::string title = withdrew ? "GAMEDETAIL_FORFEIT_TITLE" : "GAMEDETAILS_RUNNING_TITLE";
        EXPECT_EQ(details->titleLabel->text(), Localized(title));
        EXPECT_EQ(Shown(details->playButton), !withdrew);
        EXPECT_TRUE(Shown(details->deleteButton));
        // The popup has to be closed within the round, because the next round looks for a details
        // popup by type and must not find this one.
        Tap(details->closeButton);
        Frames(2);
        EXPECT_FALSE(platform::Object::FindObjectOfType<GameDetailsOnline>());
        // The page did not create this row and does not have it in its list, so the test removes
        // it itself.
        platform::Object::Destroy(row);
    }
}

TEST_F(OnlineLobbyPanelTest, TheOnlineDetailsTextsAndButtonsByState) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    const std::string me = OnlineManager::AuthenticatedPlayerId().value_or("");
    // One expected look of the popup. The title and description are compared as shown, so a
    // localized text has to be looked up before it is put in.
    struct Case {
        AsynchGameState state;
        std::string title, description;
        bool deleteShown;
    };
    // Only COMPLETE and RUNNING have localized texts; the other four states expect the plain words
    // TITLE and DESCRIPTION. The delete button belongs to INVITE_IN and RUNNING alone, as the
    // states in which the player has something to decline or withdraw from.
    const Case cases[] = {
        {AsynchGameState::WAITING, "TITLE", "DESCRIPTION", false},
        {AsynchGameState::INVITE_OUT, "TITLE", "DESCRIPTION", false},
        {AsynchGameState::AVAILABLE, "TITLE", "DESCRIPTION", false},
        {AsynchGameState::INVITE_IN, "TITLE", "DESCRIPTION", true},
        {AsynchGameState::COMPLETE, Localized("GAMEDETAILS_COMPLETE_TITLE"),
         Localized("GAMEDETAILS_COMPLETE_DESCR"), false},
        {AsynchGameState::RUNNING, Localized("GAMEDETAILS_RUNNING_TITLE"),
         Localized("GAMEDETAILS_RUNNING_DESCR"), true},
    };
    for (const Case& c : cases) {
        auto game = Seated(c.state, me, false);
        const auto* popupTemplate =
            platform::Resources::Load<platform::GameObject>(OnlineGameSlot::kDetailsPopup);
        auto* details = MenuLogic::Instance()->OpenTypedPopup<GameDetailsOnline>(*popupTemplate, true);
        ASSERT_TRUE(details);
        details->Init();
        // The game is assigned between Init and Refresh, because Refresh fills the popup from it.
        details->onlineGame = game;
        details->Refresh(false);
        Frames(1);
        EXPECT_EQ(details->titleLabel->text(), c.title) << ZEV::Rules::EnumName(c.state);
        EXPECT_EQ(details->description->text(), c.description);
        EXPECT_EQ(Shown(details->deleteButton), c.deleteShown) << ZEV::Rules::EnumName(c.state);
        EXPECT_TRUE(Shown(details->playButton));
        EXPECT_EQ(details->deleteButtonLabel->text(), Localized("POPUP_WITHDRAW_BTN"));
        ASSERT_TRUE(details->gameSlot);
        // The popup shows the game through a row of its own, whose button is switched off so that
        // it cannot open a further details popup.
        EXPECT_FALSE(details->gameSlot->myButton->IsInteractable());
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test and a suffix on the instance's name does not matter. AVAILABLE uses the open row,
        // the other states the player's own.
        EXPECT_EQ(details->gameSlot->gameObject().name().rfind(
                      c.state == AsynchGameState::AVAILABLE ? "OnlineGameSlot_Open" : "OnlineGameSlot_My", 0),
                  0u);
        // Showing the details also makes the game the current one: it is marked online and its
        // save path holds the service's id instead of a file path.
        ASSERT_TRUE(DataManager::Instance().CurrentGame);
        EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, game->Id);
        EXPECT_TRUE(DataManager::Instance().CurrentGame->isOnline);
        MenuLogic::Instance()->ClosePopup();
        Frames(2);
    }
}

// Plays two accounts in turn. Bea declines Ann's invitation, then Ann withdraws from her own game;
// the requests sent tell the two kinds of deletion apart.
TEST_F(OnlineLobbyPanelTest, AnInvitationsDeleteDeclinesItAndAnyOtherGamesWithdraws) {
    OpenMenu();
    TutorialSeen();
    SignUp("bea@example.com", "Bea");
    LogIn("bea@example.com");
    // Bea's id can be read only while she is logged in, and the invitation below needs it, so her
    // account is made before Ann creates the games.
    const std::string bea = OnlineManager::AuthenticatedPlayerId().value_or("");
    SignUp("ann@example.com", "Ann");
    LogIn("ann@example.com");
    auto own = CreateOnlineGame();
    auto invitation = CreateOnlineGame({bea});
    ASSERT_TRUE(own && invitation);
    OnlineManager::LogoutPlayFabSes();
    LogIn("bea@example.com");
    OnlineLobby* page = GoOnline();
    ASSERT_TRUE(page);
    ASSERT_TRUE(StepUntil([&] { return !page->gameobjectList.empty(); }, 600)) << AllLog();
    // Ann has made two games, but Bea was invited to only one of them, so exactly one row is
    // expected, under the header for received invitations.
    ASSERT_EQ(page->gameobjectList.size(), 1u);
    EXPECT_TRUE(Active(page->receivedTransform));
    EXPECT_FALSE(Active(page->runningTransform));
    platform::GameObject* row = page->gameobjectList[0].Get();
    EXPECT_EQ(row->GetSiblingIndex(), page->receivedTransform->GetSiblingIndex() + 1);
    auto* slot = row->GetComponent<OnlineGameSlot>();
    ASSERT_EQ(slot->onlineGame->State, AsynchGameState::INVITE_IN);
    EXPECT_TRUE(Active(slot->guesserInvitation));
    Tap(*row);
    Frames(2);
    auto* details = platform::Object::FindObjectOfType<GameDetailsOnline>();
    ASSERT_TRUE(details);
    Tap(details->deleteButton);
    Frames(2);
    EXPECT_EQ(PopupTitle(), Localized("POPUP_DELETEGAME_TITLE"));
    // Emptied with the question already open, so the counts below cover only what the confirmation
    // sends.
    calls->Forget();
    Tap(CurrentPopup()->confirmButton);
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<GameDetailsOnline>(); }, 600));
    // A decline takes the game off the invited list; nobody leaves the shared group.
    EXPECT_EQ(calls->Count("UpdateUserData"), 1u);
    EXPECT_EQ(calls->Count("RemoveSharedGroupMembers"), 0u);
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
    EXPECT_TRUE(page->lobbyLoading->activeSelf());  // the list is refreshed
    ASSERT_TRUE(StepUntil([&] { return !page->lobbyLoading->activeSelf(); }, 900));
    EXPECT_TRUE(page->gameobjectList.empty());
    EXPECT_TRUE(Active(page->privateNoGames));

    // Ann's own running game: withdrawn from, its copy on this device gone.
    OnlineManager::LogoutPlayFabSes();
    LogIn("ann@example.com");
    // The page stayed open while the account changed, so it is told to refresh; it still holds the
    // empty list fetched for Bea.
    page->Refresh();
    // Ann sees both of her games, the declined one included, because Bea's answer changed only
    // Bea's own list.
    ASSERT_TRUE(StepUntil([&] { return page->gameobjectList.size() == 2; }, 900)) << AllLog();
    platform::GameObject* mine = nullptr;
    // The row is picked by the game's id, so the test does not depend on the order in which the
    // two games are listed.
    for (auto& r : page->gameobjectList)
        if (r->GetComponent<OnlineGameSlot>()->onlineGame->Id == own->Id) mine = r.Get();
    ASSERT_TRUE(mine);
    const auto copy = DataManager::Instance().ChallengePath(own->Id);
    ASSERT_TRUE(copy);
    auto& folder = DataManager::Instance().Folder();
    // The game was never played here, so the test lays down the copy itself. The outer folder is
    // created before the challenge folder, and both before the file; only the file's existence is
    // checked later, not its content.
    folder.CreateDirectory(DataManager::Instance().SaveFilesFolder());
    folder.CreateDirectory(*DataManager::Instance().ChallengeFolder());
    ASSERT_TRUE(folder.WriteAllText(*copy, "board"));
    Tap(*mine);
    Frames(2);
    Tap(platform::Object::FindObjectOfType<GameDetailsOnline>()->deleteButton);
    Frames(2);
    calls->Forget();
    Tap(CurrentPopup()->confirmButton);
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<GameDetailsOnline>(); }, 600));
    EXPECT_EQ(calls->Count("RemoveSharedGroupMembers"), 1u);
    EXPECT_FALSE(DataManager::Instance().Folder().FileExists(*copy));
}

TEST_F(OnlineLobbyPanelTest, AFailedWithdrawalShowsItsOwnErrorAndKeepsTheCopyABusyOneIsSentAgain) {
    OnlineLobby* page = OpenLoggedIn();
    ASSERT_TRUE(page);
    auto game = CreateOnlineGame();
    ASSERT_TRUE(game);
    game->State = AsynchGameState::RUNNING;  // as the lobby lists it
    const auto copy = DataManager::Instance().ChallengePath(game->Id);
    ASSERT_TRUE(copy);
    auto& folder = DataManager::Instance().Folder();
    folder.CreateDirectory(DataManager::Instance().SaveFilesFolder());
    folder.CreateDirectory(*DataManager::Instance().ChallengeFolder());
    ASSERT_TRUE(folder.WriteAllText(*copy, "board"));

    // Opens the details of the game and taps delete, which leaves the confirming question on top
    // and unanswered. The tests below then hand an answer straight to the popup, so no request of
    // the service has to fail for real.
    const auto open = [&] {
        const auto* popupTemplate =
            platform::Resources::Load<platform::GameObject>(OnlineGameSlot::kDetailsPopup);
        auto* details = MenuLogic::Instance()->OpenTypedPopup<GameDetailsOnline>(*popupTemplate, true);
        details->Init();
        details->onlineGame = game;
        details->Refresh(false);
        Frames(1);
        Tap(details->deleteButton);
        Frames(2);
        return details;
    };
    // Busy: the request goes out again after the back-off, with both popups still up.
    GameDetailsOnline* details = open();
    calls->Forget();
    // A throttled answer is fed in by hand. Two frames later nothing has been sent and both popups
    // are still up; 1.5 s after that exactly one withdrawal has gone out, so the back-off ends in
    // between.
    details->DeleteAnswered(PelkorErrorOccurence(PelkorError::GS_THROTTLE), false);
    Frames(2);
    EXPECT_TRUE(platform::Object::FindObjectOfType<GameDetailsOnline>());
    EXPECT_EQ(PopupTitle(), Localized("POPUP_DELETEGAME_TITLE"));
    EXPECT_EQ(calls->Count("RemoveSharedGroupMembers"), 0u);
    Seconds(1.5);
    EXPECT_EQ(calls->Count("RemoveSharedGroupMembers"), 1u);
    // The repeated request gets a real answer from the service, and only this success closes the
    // details and removes the copy.
    ASSERT_TRUE(StepUntil([&] { return !platform::Object::FindObjectOfType<GameDetailsOnline>(); }, 600));
    EXPECT_FALSE(folder.FileExists(*copy));

    // Any other error: the popups close, the error shown is the request's own, the copy stays.
    ASSERT_TRUE(folder.WriteAllText(*copy, "board"));
    // The first half removed the copy, so it was written again above; without that the last check
    // could not tell a kept file from a deleted one.
    details = open();
    details->DeleteAnswered(PelkorErrorOccurence(PelkorError::TIMEOUT), false);
    Frames(3);
    EXPECT_FALSE(platform::Object::FindObjectOfType<GameDetailsOnline>());
    EXPECT_EQ(PopupTitle(), Localized("POPUP_ERROR_TITLE"));
    GenericPopup* error = CurrentPopup();
    ASSERT_TRUE(error);
    // The text has to be the one for TIMEOUT, the error passed in, and not one produced by a later
    // request.
    EXPECT_EQ(error->description->text(), ErrorText(PelkorError::TIMEOUT));
    EXPECT_TRUE(folder.FileExists(*copy));
}
