/*
 * Drives the older local and online new-game pages with simulated taps and checks the game record
 * each page builds. A test boots the game, waits for the menu, lets Open walk from the developer
 * page to the wanted page, then compares the page's newGameInstance with what its widgets show.
 * The local tests follow seats, decks and the start of a match. The online test registers and logs
 * in first, because its page takes the first seat from that account. Player names and the current
 * game live in DataManager, so they have to be set before the page opens.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "app/DataManager.h"
#include "app/TimerSetting.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/SceneSteps.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/NewGameOnline.h"
#include "lobbies/PlayerSlot.h"
#include "platform/SceneManager.h"

using platform::GameObject;
using Auth = OnlineManager::Authentication;

namespace {

// The older new-game screens, reached through the developer page.
class NewGamePagesTest : public SceneSteps<> {
protected:
    // Main page, developer page, the lobby, then its new-game button.
    template <class Page>
    Page* Open(const char* lobby, const char* newGame, const char* overlay) {
        // Each label is searched for only after the wait that follows the previous tap, once the
        // page carrying it is up.
        Tap(Labelled("Developer"));
        Seconds(0.5);
        Tap(Labelled(lobby));
        Seconds(0.5);
        // A lobby without a button of that label is bypassed by going to the overlay directly, so
        // both branches end on the same page. With several matches the first one is tapped.
        if (auto found = ui_probe::ButtonsLabelled(newGame); !found.empty())
            Tap(found.front()->gameObject());
        else
            MenuLogic::Instance()->GoTo(overlay);
        Seconds(1);
        // Null when the page did not open, which is why callers assert the result before using it.
        return platform::Object::FindObjectOfType<Page>();
    }
    static std::vector<std::string> Names(const NewGame& page) {
        std::vector<std::string> names;
        for (const auto& p : page.newGameInstance.playerInstanceList) names.push_back(p.playerName);
        return names;
    }
    // Empty references are skipped, so the size counts the rows still there. Tests call this again
    // after a tap instead of keeping the pointers, since a tap can add or remove rows.
    std::vector<HumanSlot*> Rows(const NewGame& page) {
        std::vector<HumanSlot*> rows;
        for (const auto& row : page.spawnedPlayerSlot)
            if (row) rows.push_back(row->GetComponent<HumanSlot>());
        return rows;
    }
};

TEST_F(NewGamePagesTest, TheLocalScreenKeepsOneToFourPlayersAndReusesAFreedSeat) {
    Boot();
    Seconds(1.2);
    // Four names and avatars are stored before the page opens. Avatar 20 + slot makes a seat
    // recognisable later: slot 2 has 22.
    for (int slot = 0; slot < 4; ++slot) {
        DataManager::GamePlayerPrefs::SetPlayerName(slot, "Seat" + std::to_string(slot));
        DataManager::GamePlayerPrefs::SetLastAvatar(slot, 20 + slot);
    }
    auto* page = Open<NewGame>("Local", "New local game", "#NewGameOffline");
    ASSERT_TRUE(page);
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    // Two seats are filled at the start, although four names are stored.
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"Seat0", "Seat1"}));
    EXPECT_EQ(page->newGameInstance.config.boardLayoutName, "Challenge");
    EXPECT_EQ(page->newGameInstance.config.gameType, ZEV::Rules::GameType::Custom);

    GameObject& add = *page->gameObject().FindChild("AddPlayer");
    // Starting from two players, the first two taps fill seats three and four. The other two must
    // change nothing, because four is the limit.
    for (int i = 0; i < 4; ++i) Tap(add);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"Seat0", "Seat1", "Seat2", "Seat3"}));
    ASSERT_EQ(Rows(*page).size(), 4u);
    EXPECT_EQ(ui_probe::TextOf(Rows(*page)[2]->gameObject()), "Seat2");

    Tap(Rows(*page)[2]->removeButton->gameObject());
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"Seat0", "Seat1", "Seat3"}));
    // Slot 2 is the free one, so the new player gets its stored name and avatar 22 again. He is
    // appended at the end of the list, not put back in his former place.
    Tap(add);
    EXPECT_EQ(Names(*page), (std::vector<std::string>{"Seat0", "Seat1", "Seat3", "Seat2"}));
    EXPECT_EQ(page->newGameInstance.playerInstanceList.back().avatarIndex, 22);

    while (Rows(*page).size() > 1) Tap(Rows(*page)[0]->removeButton->gameObject());
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 1u);
    EXPECT_FALSE(Rows(*page)[0]->removeButton->gameObject().activeSelf());
    // The button is hidden for the last player, so the method is called directly to show that it
    // keeps the last seat by itself.
    page->RemoveLastPlayer(0);
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 1u);

    // The deck buttons change only what is shown.
    EXPECT_FALSE(page->guesserDeckSlot->activeSelf());
    Tap(page->combineDecksButton->gameObject());
    EXPECT_TRUE(page->guesserDeckSlot->activeSelf());
    EXPECT_EQ(ui_probe::TextOf(page->combineDecksButton->gameObject()), "Single deck");
    Tap(page->combineDecksButton->gameObject());
    EXPECT_FALSE(page->guesserDeckSlot->activeSelf());

    // A copy, because the page belongs to the menu scene and may be gone once the match scene is
    // active.
    const auto record = page->newGameInstance;
    Tap(page->nextButton->gameObject());
    // Gives the scene change at most 900 frames and stops as soon as scene 3 is active. The
    // assertion after the loop tells arrival from a timeout.
    for (int frame = 0; frame < 900 && platform::SceneManager::GetActiveScene().buildIndex() != 3; ++frame)
        Frames(1);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), 3);
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    EXPECT_EQ(DataManager::Instance().CurrentGame->playerInstanceList, record.playerInstanceList);
    EXPECT_TRUE(DataManager::Instance().Folder().FileExists(DataManager::Instance().CurrentGame->savePath))
        << DataManager::Instance().CurrentGame->savePath;
}

TEST_F(NewGamePagesTest, TheSetUpStepShowsTheChosenDecksThumbnails) {
    Boot();
    Seconds(1.2);
    auto* page = Open<NewGame>("Local", "New local game", "#NewGameOffline");
    ASSERT_TRUE(page);
    // The first child of a counter is its "chosen" mark. Scrolling to index 2 has to move the mark
    // from counter 0 to counter 2, after the snap has had time to settle.
    EXPECT_TRUE(page->counterDecksTop[0]->GetChild(0)->activeSelf());
    page->deckScrollTop->SnapToIndex(2);
    Seconds(1.5);
    EXPECT_TRUE(page->counterDecksTop[2]->GetChild(0)->activeSelf());
    EXPECT_FALSE(page->counterDecksTop[0]->GetChild(0)->activeSelf());
    page->GameSetup();
    EXPECT_FALSE(page->deckChoiceWrapper->activeSelf());
    EXPECT_TRUE(page->gameSetupWrapper->activeSelf());
    ASSERT_TRUE(page->setupGuesserDeck);
    // Instantiating a prefab adds "(Clone)" to its name, so these names show which thumbnail was
    // spawned for each deck.
    EXPECT_EQ(page->setupGuesserDeck->name(), "deckThumb_WOO_English(Clone)");
    ASSERT_TRUE(page->setupGiverDeck);
    EXPECT_EQ(page->setupGiverDeck->name(), "deckThumb_NON_English(Clone)");
    EXPECT_EQ(ui_probe::TextOf(*page->deckTwoTitle->gameObject().parent()->FindChild("DeckTwoTitle")),
              "Forest");
    // Going back also removes the spawned thumbnail, so the reference reads as empty and the next
    // visit starts afresh.
    Tap(page->backToDeckChoiceButton->gameObject());
    EXPECT_FALSE(page->setupGuesserDeck);
    EXPECT_TRUE(page->deckChoiceWrapper->activeSelf());
}

TEST_F(NewGamePagesTest, TheOnlineScreenCreatesAGameForTwoPlayersAndGoesToTheOnlineLobby) {
    Boot();
    Seconds(1.2);
    // One counter serves both requests: 1 means the registration was answered, 2 the login. The
    // login waits for the first answer because it needs the account.
    int answers = 0;
    Auth::RegisterPlayer("Ann", "secret12", "ann@example.com", [&](PelkorResult) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    // An empty result means success and is also the initial value, so the count has to be checked
    // before the result is.
    PelkorResult login;
    Auth::Login("ann@example.com", "secret12", [&](PelkorResult r) {
        login = r;
        ++answers;
    });
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    ASSERT_EQ(login, std::nullopt);

    auto* page = Open<NewGameOnline>("Online", "New online game", "#NewGameOnline");
    ASSERT_TRUE(page);
    ASSERT_EQ(page->newGameInstance.playerInstanceList.size(), 1u);
    EXPECT_EQ(page->newGameInstance.playerInstanceList[0].playerName, "Ann");
    EXPECT_EQ(ui_probe::TextOf(page->playerOne->gameObject()), "Ann");
    EXPECT_TRUE(page->newGameInstance.isOnline);
    EXPECT_TRUE(page->newGameInstance.isRanked);

    // Read before the tap, since the expected value is the successor of this one. The tap has to
    // update both the record and the stored preference.
    const TimerValues before = page->newGameInstance.timer;
    Tap(page->timerButton->gameObject());
    EXPECT_EQ(page->newGameInstance.timer, TimerSetting::Next(before));
    EXPECT_EQ(DataManager::GamePlayerPrefs::LastTimerSetting(),
              static_cast<int32_t>(TimerSetting::Next(before)));

    // An open slot is a second player record with a fixed name. Adding it also switches the page
    // from the friend list to the deck choice.
    Tap(page->addButtonOpen->gameObject());
    ASSERT_EQ(page->newGameInstance.playerInstanceList.size(), 2u);
    EXPECT_EQ(page->newGameInstance.playerInstanceList[1].playerName, "OPEN SLOT");
    EXPECT_TRUE(page->deckChoiceWrapper->activeSelf());
    EXPECT_TRUE(page->deckChoiceOpenSlot->gameObject().activeSelf());
    EXPECT_FALSE(page->friendList->activeSelf());
    Tap(page->backToOfflineLobbyButton->gameObject());  // back to the friend list drops the open slot
    EXPECT_EQ(page->newGameInstance.playerInstanceList.size(), 1u);
    EXPECT_TRUE(page->friendList->activeSelf());

    Tap(page->addButtonOpen->gameObject());
    Tap(page->nextButton->gameObject());
    EXPECT_TRUE(page->gameSetupWrapper->activeSelf());
    EXPECT_EQ(ui_probe::TextOf(*page->playerNames[0]->gameObject().parent()->FindChild("PlayerName")), "Ann");
    Tap(page->playButton->gameObject());
    // The page moves on to the lobby once the game is created. For an online game savePath then
    // holds the game's id, which is matched against the running games below.
    ASSERT_TRUE(StepUntil([] { return MenuLogic::Instance()->LastPageIdentifier() == "Online"; }));
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    const std::string id = DataManager::Instance().CurrentGame->savePath;
    ASSERT_FALSE(id.empty());

    OnlineManager::GameList running;
    bool listed = false;
    OnlineManager::GetRunningGamesList([&](OnlineManager::GameList games, PelkorResult) {
        running = std::move(games);
        listed = true;
    });
    ASSERT_TRUE(StepUntil([&] { return listed; }));
    const auto found =
        std::find_if(running.begin(), running.end(), [&](const auto& g) { return g && g->Id == id; });
    ASSERT_NE(found, running.end());
    // The open slot counts as a seat, although nobody has joined yet.
    EXPECT_EQ((*found)->PlayerNum(), 2);

    // From the friend list, back leaves the page.
    MenuLogic::Instance()->GoTo("#NewGameOnline");
    Seconds(1);
    // The pointer is looked up again because the earlier page was left when the game was created.
    page = platform::Object::FindObjectOfType<NewGameOnline>();
    ASSERT_TRUE(page);
    Tap(page->backToOfflineLobbyButton->gameObject());
    Frames(2);
    EXPECT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "Online");
    EXPECT_FALSE(platform::Object::FindObjectOfType<NewGameOnline>());
}

}  // namespace
