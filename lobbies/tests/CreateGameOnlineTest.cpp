/*
 * Drives the creation page through its real buttons against the online service and follows a game
 * from the page to the backend. Each test boots the game, prepares accounts, opens the page,
 * chooses friends in the portrait popup or the landscape list, and presses Create; success is seen
 * as scene 3 loading with the record in DataManager. Accounts have to be ready before the page
 * opens, except where the login itself is tested. Invitations are confirmed from the other side by
 * logging in as Bea and asking for her list. The final pair of tests repeats this with a second
 * process on a shared server.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "app/DataManager.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "backend/tests/support/RoleProcess.h"
#include "backend/tests/support/ServerProcess.h"
#include "lobbies/CreateGame.h"
#include "platform/SceneManager.h"
#include "social/AccountPopups.h"
#include "social/FriendGraphicSlot.h"
#include "social/FriendList.h"
#include "social/InvitePopup.h"
#include "social/LoginPopup.h"

using platform::GameObject;

namespace {

// Create on the built-in service: the game exists on the backend and the match starts, or the page comes
// back with the error popup.
class CreateGameOnlineTest : public SceneSteps<> {
protected:
    // Registers the account and then logs into it as a separate step, so the tests state
    // explicitly who is active.
    void SignUpAndLogIn(const std::string& name = "Ann") {
        SignUp(name);
        LogIn(name);
    }
    // Bea and Ann become friends; Ann stays logged in.
    void Friends() {
        SignUp("Bea");
        SignUp("Ann");
        // The base class name is spelled out because this method has the same name and hides the
        // two-argument version.
        SceneSteps::Friends("Ann", "Bea");
        // Bea is the active player at this point, so her id can be read here; after the next line
        // the same call would give Ann's.
        bea = OnlineManager::AuthenticatedPlayerId().value_or("");
        LogIn("Ann");
    }
    // Presses the invite button and returns the popup once its friend list has been fetched. It
    // returns a pointer, and ASSERT macros only work in void functions, so it uses EXPECT with a
    // null check and leaves the final check to the caller.
    InvitePopup* OpenInvite() {
        Tap(Part("Creation/Footer/InviteButton"));
        auto* popup = platform::Object::FindObjectOfType<InvitePopup>();
        EXPECT_TRUE(popup);
        if (popup) {
            // The rows depend on the answer of the service, so a fixed number of frames would not
            // be a reliable wait.
            EXPECT_TRUE(StepUntil([popup] { return !popup->fetching; }));
        }
        Frames(2);
        return popup;
    }
    // Player id of Bea, filled by Friends() and compared with the ids the page collects.
    std::string bea;
    // Walks the menu as a player would and stores the page in the fixture. Part() needs that
    // pointer, so this has to run before any use of Part().
    void OpenPage() {
        Tap(Labelled("Custom games"));
        Seconds(0.5);
        Tap(Labelled("New game"));
        Seconds(1);
        page = platform::Object::FindObjectOfType<CreateGame>();
        ASSERT_TRUE(page);
    }
    // The path must exist below the page: the result of the search is dereferenced directly.
    GameObject& Part(const std::string& path) { return *page->gameObject().FindChild(path); }

    CreateGame* page = nullptr;
};

TEST_F(CreateGameOnlineTest, CreateWithAnEmptyInvitationListMakesAGameForTheCreatorAndEntersIt) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    // Start-up gets time to finish before the first menu button is tapped.
    Seconds(1.2);
    // The login comes before the page is opened, and the page then shows the user's name.
    SignUpAndLogIn();
    OpenPage();
    EXPECT_TRUE(Part("User").activeSelf());
    EXPECT_EQ(ui_probe::TextOf(Part("User/Name")), "Ann");

    page->AddFriendsToGame({});  // what an empty confirmation of the invite popup does
    // With nobody invited the record itself stays offline, yet the footer changes from Play to
    // Create. The two are separate: the row depends on the confirmation having happened, not on
    // the online flag.
    EXPECT_FALSE(page->newGameInstance.isOnline);
    EXPECT_FALSE(Part("Creation/Footer/PlayRow").activeSelf());
    ASSERT_TRUE(Part("Creation/Footer/CreateRow").activeSelf());
    // This is a copy, taken before the tap, because the page belongs to a scene that is about to
    // be replaced.
    const auto record = page->newGameInstance;
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    // The canvas is locked in the same tap, before any answer arrives, so a second press cannot
    // create a second game.
    EXPECT_FALSE(page->creationCanvas->interactable);

    // The answer of the backend and the scene change take an unknown number of frames, hence the
    // wait on scene index 3, the match.
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentGame && data.CurrentOnlineGame);
    // The started game is online although the page's record was not: the flag is set on the way to
    // the match.
    EXPECT_TRUE(data.CurrentGame->isOnline);
    // An online game is stored under the id the backend gave it, which ties the local record to
    // the remote one.
    EXPECT_EQ(data.CurrentGame->savePath, data.CurrentOnlineGame->Id);
    EXPECT_EQ(data.CurrentGame->config, record.config);
    EXPECT_NE(data.CurrentGame->config.randomSeed, -1);
}

TEST_F(CreateGameOnlineTest, ACreationWithoutAnAnswerUnlocksThePageAndShowsTheError) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    OpenPage();  // nobody logged in: the service never answers the creation
    page->AddFriendsToGame({});
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    EXPECT_FALSE(page->creationCanvas->interactable);
    // Both the canvas and the button are blocked while the request is pending, and both have to be
    // released again below.
    EXPECT_FALSE(page->createGameButton->interactable());
    // One second more than the page's own limit, read from its constant, so the test follows if
    // the limit is changed.
    Seconds(CreateGame::kCreationTimeoutSeconds + 1);
    EXPECT_TRUE(page->creationCanvas->interactable);
    EXPECT_TRUE(page->createGameButton->interactable());
    GameObject* popup = MenuLogic::Instance()->currentPopupInstance();
    ASSERT_TRUE(popup);
    EXPECT_EQ(ui_probe::TextOf(*ui_probe::FindNamed(*popup, "Title")), "Error");
    // The error must leave the player on the page and must not enter a match.
    EXPECT_NE(platform::SceneManager::GetActiveScene().buildIndex(), 3);
}

TEST_F(CreateGameOnlineTest, TheInvitePopupListsTheFriendAndCreateInvitesThem) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    // The friendship has to exist before the popup asks for the list, otherwise it would show its
    // no-friends part.
    Friends();
    OpenPage();

    InvitePopup* popup = OpenInvite();
    ASSERT_TRUE(popup);
    // The check on the size comes first because the next line reads element 0.
    ASSERT_EQ(popup->friendGraphicSlots.size(), 1u);
    FriendGraphicSlot* row = popup->friendGraphicSlots[0].Get();
    EXPECT_EQ(row->displayName->text(), "Bea");
    EXPECT_FALSE(popup->noFriendsGo->activeSelf());
    EXPECT_EQ(ui_probe::TextOf(*popup->timerText->gameObject().parent()->FindChild("Value")), "7 d");
    // Eight presses of the timer come back to where they started.
    const TimerValues start = page->newGameInstance.timer;
    for (int press = 0; press < 8; ++press) {
        Tap(popup->timerButton->gameObject());
        // Only the first press is checked by value: the popup starts at 7 days, so one step leads
        // to h, and the remaining seven close the cycle.
        if (press == 0) {
            EXPECT_EQ(page->newGameInstance.timer, TimerValues::h);
        }
    }
    EXPECT_EQ(page->newGameInstance.timer, start);
    Tap(popup->timerButton->gameObject());  // 14 days for the game
    Tap(row->gameObject());
    EXPECT_TRUE(row->selected);
    Tap(popup->confirmButton->gameObject());
    // A few frames let the closed popup disappear before the search below.
    Frames(2);
    EXPECT_FALSE(platform::Object::FindObjectOfType<InvitePopup>());
    ASSERT_EQ(page->invitesIds.size(), 1u);
    EXPECT_EQ(page->invitesIds[0].id, bea);
    EXPECT_TRUE(page->newGameInstance.isOnline);
    // The creator counts as a player too, so one invited friend makes two entries, while the
    // counter on the button shows only the friend.
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 2u);
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/Footer/InviteButton/Counter")), "1");

    // Opened again, Bea is still selected.
    popup = OpenInvite();
    // The pointer from the first opening is no longer usable, since that popup was closed; the new
    // one rebuilds its rows and takes the selection from the page.
    ASSERT_TRUE(popup && popup->friendGraphicSlots.size() == 1u);
    EXPECT_TRUE(popup->friendGraphicSlots[0]->selected);
    EXPECT_EQ(popup->invitedCount, 1);
    // Closing without confirming must keep the earlier invitation, which the Create row below
    // still depends on.
    Tap(popup->closeButton->gameObject());
    Frames(2);

    ASSERT_TRUE(Part("Creation/Footer/CreateRow").activeSelf());
    const auto record = page->newGameInstance;
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentOnlineGame);
    // The id is copied as a string so that it can be compared after the login changes to Bea.
    const std::string id = data.CurrentOnlineGame->Id;
    EXPECT_EQ(data.CurrentGame->savePath, id);
    // The timer chosen in the popup travels with the game, like the configuration does.
    EXPECT_EQ(data.CurrentGame->timer, TimerValues::h);
    EXPECT_EQ(data.CurrentGame->config, record.config);

    // Bea finds the invitation.
    LogIn("Bea");
    // The callback writes to these locals by reference, so the test has to wait for the answer
    // before they go out of scope.
    int answered = 0;
    OnlineManager::GameList invites;
    OnlineManager::GetInvitesList([&](OnlineManager::GameList games, PelkorResult) {
        ++answered;
        invites = std::move(games);
    });
    ASSERT_TRUE(StepUntil([&] { return answered > 0; }));
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0]->Id, id);
}

// In landscape the friends list beside the settings does what the portrait page's popup does.
TEST_F(CreateGameOnlineTest, TheLandscapeFriendsListInvitesLikeThePopup) {
    Boot::Options options;
    options.headless = true;
    options.landscape = true;
    Boot(options);
    Seconds(1.2);
    Friends();
    OpenPage();
    // The list is part of the page from the start and merely hidden, unlike the popup, which is
    // created on demand.
    FriendList* list = page->friendsList.Get();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->Mode(), FriendListMode::InviteMode);
    EXPECT_FALSE(list->gameObject().activeSelf());
    // Opens the list and waits until Bea's row is there. It is used twice, because showing the
    // list again has to bring the rows back as well.
    auto openList = [&] {
        Tap(Part("Creation/Footer/InviteButton"));
        EXPECT_TRUE(list->gameObject().activeInHierarchy());
        EXPECT_TRUE(StepUntil([list] { return list->friendGraphicSlots.size() == 1u; }));
        Frames(2);
    };
    openList();
    EXPECT_FALSE(platform::Object::FindObjectOfType<InvitePopup>()) << "no popup in landscape";
    ASSERT_EQ(list->friendGraphicSlots.size(), 1u);
    FriendGraphicSlot* row = list->friendGraphicSlots[0].Get();
    EXPECT_EQ(row->displayName->text(), "Bea");
    EXPECT_FALSE(list->noFriendsGo->activeSelf());
    EXPECT_EQ(ui_probe::TextOf(list->timerText->gameObject()), "7 d");
    const TimerValues start = page->newGameInstance.timer;
    // A full cycle of eight leaves the setting where it was, so the single press after it moves
    // from 7 to 14 days.
    for (int press = 0; press < 8; ++press) Tap(list->timerButton->gameObject());
    EXPECT_EQ(page->newGameInstance.timer, start);
    Tap(list->timerButton->gameObject());  // 14 days
    // The choice is also written to the player preferences, so it outlives this record.
    EXPECT_EQ(DataManager::GamePlayerPrefs::LastTimerSetting(), static_cast<int32_t>(TimerValues::h));

    // Dimmed, an unselected row takes no tap; undimmed it does again.
    list->DimUnselectedFriendSlots();
    EXPECT_FALSE(row->myButton->interactable());
    EXPECT_FALSE(row->inviteSelection->activeSelf());
    list->UndimUnselectedFriendSlots();
    EXPECT_TRUE(row->myButton->interactable());
    Tap(row->gameObject());
    EXPECT_TRUE(row->selected);
    // A second tap takes the selection back. The count has to follow: 1, then 0, then 1 again
    // after the third tap.
    Tap(row->gameObject());
    EXPECT_FALSE(row->selected);
    EXPECT_EQ(list->invitedCount, 0);
    Tap(row->gameObject());
    EXPECT_EQ(list->invitedCount, 1);
    Tap(list->confirmInviteButton->gameObject());
    Frames(2);
    // Confirming hides the list but does not destroy it, so the pointer stays valid for the second
    // opening.
    EXPECT_FALSE(list->gameObject().activeSelf());
    ASSERT_EQ(page->invitesIds.size(), 1u);
    EXPECT_EQ(page->invitesIds[0].id, bea);
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 2u);
    EXPECT_EQ(ui_probe::TextOf(Part("Creation/Footer/InviteButton/Counter")), "1");

    // Shown again, Bea is still selected; the close button only hides the list.
    openList();
    ASSERT_EQ(list->friendGraphicSlots.size(), 1u);
    EXPECT_TRUE(list->friendGraphicSlots[0]->selected);
    EXPECT_EQ(list->invitedCount, 1);
    Tap(list->closeProfileButton->gameObject());
    Frames(2);
    EXPECT_FALSE(list->gameObject().activeSelf());
    // With true the search includes inactive objects; the hidden list would not be found
    // otherwise. It must be the same object as before.
    ASSERT_TRUE(platform::Object::FindObjectOfType<FriendList>(true) == list);

    const auto record = page->newGameInstance;
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));
    DataManager& data = DataManager::Instance();
    ASSERT_TRUE(data.CurrentOnlineGame);
    const std::string id = data.CurrentOnlineGame->Id;
    EXPECT_EQ(data.CurrentGame->savePath, id);
    EXPECT_EQ(data.CurrentGame->timer, TimerValues::h);
    EXPECT_EQ(data.CurrentGame->config, record.config);
    // From here on Bea is the active player, so the invitations fetched below are hers.
    LogIn("Bea");
    int answered = 0;
    OnlineManager::GameList invites;
    OnlineManager::GetInvitesList([&](OnlineManager::GameList games, PelkorResult) {
        ++answered;
        invites = std::move(games);
    });
    ASSERT_TRUE(StepUntil([&] { return answered > 0; }));
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(invites[0]->Id, id);
}

TEST_F(CreateGameOnlineTest, LoggedOutInviteOpensTheLoginAndThenTheInvitePopup) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    // The account has to exist on the service for the later login to succeed, so Ann signs up
    // first and is logged out before the page opens.
    SignUpAndLogIn("Ann");
    OnlineManager::LogoutPlayFabSes();
    OpenPage();
    EXPECT_FALSE(Part("User").activeSelf());
    Tap(Part("Creation/Footer/InviteButton"));
    auto* login = platform::Object::FindObjectOfType<LoginPopup>();
    ASSERT_TRUE(login);
    // The popup is held back until someone is logged in, because its friend list belongs to an
    // account.
    EXPECT_FALSE(platform::Object::FindObjectOfType<InvitePopup>());
    login->loginUsername->SetText(Email("Ann"));
    login->loginPassword->SetText("secret12");
    Tap(login->loginButton->gameObject());
    // Nobody presses the invite button again: the successful login continues with the action that
    // was interrupted.
    ASSERT_TRUE(StepUntil([] { return platform::Object::FindObjectOfType<InvitePopup>() != nullptr; }));
    EXPECT_TRUE(OnlineManager::HasAuthenticatedPlayer());
    // The user part was hidden when the page opened, so the page must refresh it after a login as
    // well.
    EXPECT_TRUE(Part("User").activeSelf());
    EXPECT_EQ(ui_probe::TextOf(Part("User/Name")), "Ann");
}

// The popup's add-friend panel sends a real request: refusals keep it open and usable, a sent one closes it
// over the still open popup, and once accepted the friend is a row of the invite list.
TEST_F(CreateGameOnlineTest, TheInvitePopupsAddFriendPanelSendsARequestTheFriendCanAccept) {
    Boot::Options options;
    options.headless = true;
    Boot(options);
    Seconds(1.2);
    SignUpAndLogIn("Bea");
    // Each id is read while its owner is logged in. Ann's is needed later to accept her request,
    // Bea's to recognise the new row.
    const std::string beaId = OnlineManager::AuthenticatedPlayerId().value_or("");
    SignUpAndLogIn("Ann");
    const std::string annId = OnlineManager::AuthenticatedPlayerId().value_or("");
    OpenPage();
    InvitePopup* popup = OpenInvite();
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->noFriendsGo->activeSelf());
    ASSERT_TRUE(popup->addFriendSlot->activeSelf());
    // The panel is a child of the invite popup, so this reference is only good until that popup is
    // closed further down.
    AddFriendPopup& panel = *popup->addFriendPopup;
    EXPECT_FALSE(panel.gameObject().activeSelf());

    Tap(popup->addFriendButton->gameObject());
    ASSERT_TRUE(panel.gameObject().activeSelf());
    EXPECT_EQ(panel.description->text(), "Enter the name of the player you want to add.");
    EXPECT_EQ(panel.confirm->text(), "Send request");
    EXPECT_EQ(panel.cancel->text(), "Cancel");
    ui_probe::TapCorner(*engine, panel.backgroundButton->gameObject());  // the backdrop cancels
    Frames(1);
    EXPECT_FALSE(panel.gameObject().activeSelf());

    struct Case {
        const char* typed;
        const char* shown;
        bool sent;
    };
    // The four refusals come first because they leave the panel open for the next text. The
    // accepted request closes it and therefore has to be last, as each round begins by requiring
    // an open panel.
    const Case cases[] = {
        {"Be", "This text is too short.", false},
        {"ann@example.com", "You cannot send a request to yourself.", false},
        {"Zed", "Player not found.", false},
        {"nobody@example.com", "Player not found.", false},
        {"bea@example.com", "Friend request sent.", true},
    };
    Tap(popup->addFriendButton->gameObject());
    for (const Case& c : cases) {
        ASSERT_TRUE(panel.gameObject().activeSelf()) << c.typed;
        panel.inputField->SetText(c.typed);
        Tap(panel.confirmButton->gameObject());
        GameObject* answer = nullptr;
        ASSERT_TRUE(StepUntil([&] {
            GameObject* top = MenuLogic::Instance()->currentPopupInstance();
            // The invite popup itself is the current popup while no answer is shown, so only a
            // different one on top counts as the answer.
            answer = top && top != &popup->gameObject() ? top : nullptr;
            return answer != nullptr;
        })) << c.typed;
        EXPECT_EQ(ui_probe::TextOf(*ui_probe::FindNamed(*answer, "Description")), c.shown) << c.typed;
        Tap(*ui_probe::FindNamed(*answer, "ConfirmButton"));
        Frames(2);
        // Dismissing the message must uncover the invite popup again and not close it too.
        EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), &popup->gameObject()) << c.typed;
        // The panel stays open exactly when the request was not sent. The controls and the empty
        // input field are checked in both outcomes.
        EXPECT_EQ(panel.gameObject().activeSelf(), !c.sent) << c.typed;
        EXPECT_TRUE(panel.confirmButton->interactable()) << c.typed;
        EXPECT_TRUE(panel.inputField->interactable()) << c.typed;
        EXPECT_FALSE(panel.addfriendLoading->activeSelf()) << c.typed;
        EXPECT_EQ(panel.inputField->text(), "") << c.typed;
    }
    Tap(popup->closeButton->gameObject());
    Frames(2);
    EXPECT_FALSE(platform::Object::FindObjectOfType<InvitePopup>());

    LogIn("Bea");
    GenericFriendsServices friends;
    Answer accepted;
    // The request runs as a coroutine over several frames and reports into a local, so the test
    // stays here until it has answered once.
    MenuLogic::Instance()->StartCoroutine(friends.AcceptFriendshipRequest(annId, accepted.Callback()));
    ASSERT_TRUE(StepUntil([&] { return accepted.count == 1; }));
    ASSERT_EQ(accepted.result, std::nullopt);

    LogIn("Ann");
    // The popup is opened afresh under Ann's login to fetch the list again, now with Bea as a
    // friend.
    popup = OpenInvite();
    ASSERT_TRUE(popup && popup->friendGraphicSlots.size() == 1u);
    FriendGraphicSlot* row = popup->friendGraphicSlots[0].Get();
    EXPECT_EQ(row->friendRef.id, beaId);
    EXPECT_EQ(row->displayName->text(), "Bea");
    EXPECT_TRUE(row->inviteSelection->activeSelf());
    Tap(row->gameObject());
    EXPECT_TRUE(row->selectedMark->activeSelf());
    ASSERT_EQ(popup->selectedFriends.size(), 1u);
    EXPECT_EQ(popup->selectedFriends[0].id, beaId);
}

// Returns an empty string for a variable that is not set, since building a std::string from a null
// pointer is undefined.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The second process: Bea on the same server reads her invitation and writes its configuration text.
TEST_F(CreateGameOnlineTest, DISABLED_ReadInvitationRole) {
    // The DISABLED_ prefix keeps this out of ordinary runs; if it is started without the parent's
    // variables, it skips instead of failing.
    const std::filesystem::path sync = Env("JUNCTION_SYNC");
    if (sync.empty()) GTEST_SKIP() << "run by TwoProcessesShareTheInvitation";
    Boot::Options options;
    options.headless = true;
    options.server = Env("JUNCTION_SERVER");
    Boot(options);
    // There is no sign-up here: the parent process has already registered Bea on the shared
    // server.
    LogIn("Bea");
    int answered = 0;
    OnlineManager::GameList invites;
    OnlineManager::GetInvitesList([&](OnlineManager::GameList games, PelkorResult) {
        ++answered;
        invites = std::move(games);
    });
    ASSERT_TRUE(StepUntil([&] { return answered > 0; }));
    ASSERT_EQ(invites.size(), 1u);
    ASSERT_TRUE(invites[0]->gameData && invites[0]->gameData->CustomMeta.NamedStringProperties());
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before this process ends.
    std::ofstream(sync / "invitation.config")
        << invites[0]->gameData->CustomMeta.NamedStringProperties()->at("config");
}

TEST_F(CreateGameOnlineTest, TwoProcessesShareTheInvitation) {
    // The server keeps its database in the test's own folder, and the port is asked from it
    // afterwards, so no fixed number is assumed.
    backend::api::testing::ServerProcess server((folder / "server.db").string());
    const std::string address = "http://127.0.0.1:" + std::to_string(server.port());
    Boot::Options options;
    options.headless = true;
    options.server = address;
    Boot(options);
    Seconds(1.2);
    Friends();
    OpenPage();
    InvitePopup* popup = OpenInvite();
    ASSERT_TRUE(popup && popup->friendGraphicSlots.size() == 1u);
    Tap(popup->friendGraphicSlots[0]->gameObject());
    Tap(popup->confirmButton->gameObject());
    Frames(2);
    auto record = page->newGameInstance;
    record.isOnline = true;
    // The text is made before the tap, while the page still exists, and from a copy marked online
    // like the game that will be created.
    const std::string sent = DataManager::Instance().ConfigAsString(record);
    Tap(Part("Creation/Footer/CreateRow/CreateButton"));
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }));

    const std::filesystem::path sync = folder / "sync";
    // This also creates the sync folder itself. Bea gets a data folder of her own so that the two
    // processes do not share local files.
    std::filesystem::create_directories(sync / "bea");
    // The name must match the role test above exactly, as it selects what the second process runs.
    backend::api::testing::RoleProcess bea("CreateGameOnlineTest.DISABLED_ReadInvitationRole",
                                           {"JUNCTION_SYNC=" + sync.string(), "JUNCTION_SERVER=" + address,
                                            "JUNCTION_DATA_DIR=" + (sync / "bea").string()},
                                           (sync / "bea.log").string());
    ASSERT_TRUE(bea.started());
    // The file is read only after the child has passed, so it cannot be half written. The child's
    // log is attached to a failure.
    ASSERT_TRUE(bea.Passed(std::chrono::seconds(120))) << bea.Log();
    std::ifstream in(sync / "invitation.config");
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string received((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The configuration must arrive character for character, as both sides have to build the same
    // match from it.
    EXPECT_EQ(received, sent);
}

}  // namespace
