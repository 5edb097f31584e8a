/*
 * Exercises the offline lobby against save files written straight into the game's folder. Save
 * produces a readable or a broken file with a chosen write time, the page turns the readable ones
 * into rows, and the tests follow a row to its details, its deletion and the gameplay scene. A
 * save has to exist before the page opens, or Refresh has to be called after writing it. The
 * tutorial offer would come up first, so all tests but the last mark it as seen before they
 * navigate.
 */
#include <gtest/gtest.h>

#include "app/GameText.h"
#include "lobbies/CreateGameCore.h"
#include "lobbies/GameDetails.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OfflineLobby.h"
#include "lobbies/tests/OlderLobbyScene.h"

using namespace lobbies::testing;

namespace {

class OfflineLobbyTest : public OlderLobbyScene {
protected:
    // The tutorial is marked as seen before the navigation, because the page makes its offer on
    // opening. The result is null if no page came up.
    OfflineLobby* Open() {
        OpenMenu();
        TutorialSeen();
        MenuLogic::Instance()->GoTo("Offline");
        Frames(3);
        return OfflineLobby::Find();
    }
    // A saved local custom game of the player, written at the given time.
    std::string Save(const std::string& name, const std::string& player, DataManager::Clock::time_point when,
                     bool readable = true) {
        DataManager& data = DataManager::Instance();
        auto& folder = data.Folder();
        // The outer folder is created before the mode's folder, and both before the file is
        // written.
        folder.CreateDirectory(data.SaveFilesFolder());
        folder.CreateDirectory(data.ModeFolder(MatchType::CustomGame));
        DataManager::GameInstance game = CreateGameCore::DefaultRecord(3, player, 2);
        using ZEV::Rules::GoalType;
        game.config.availableGoals = {GoalType::FiveCentralSpaces, GoalType::CircularPath,
                                      GoalType::HighwaySixLength};
        const std::string path = data.ModeFolder(MatchType::CustomGame) + "/Save_" + name + ".dcs";
        // A broken save has the same path pattern as a good one, so the page has to reject it by
        // its content.
        EXPECT_TRUE(folder.WriteAllText(path, readable ? GameText::GetSaveString(game, {}) : "not a game"));
        // Set after the write, since writing stamps the file with the current time.
        folder.SetLastWriteTimeUtc(path, when);
        return path;
    }
    std::vector<std::string> RowPlayers(OfflineLobby& page) {
        std::vector<std::string> names;
        // Names come back in list order, so comparing them checks the sorting as well as the
        // content.
        for (auto& row : page.gameobjectList)
            names.push_back(row->GetComponent<OfflineGameSlot>()->playerNames->text());
        return names;
    }
};

}  // namespace

TEST_F(OfflineLobbyTest, TheNoticeShowsExactlyWhenNoGameIsListed) {
    OfflineLobby* page = Open();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->gameobjectList.empty());
    EXPECT_TRUE(Active(page->noGamesLabel));
    EXPECT_TRUE(Active(page->mainParent));

    // A broken save gives no row, so the notice stays.
    Save("broken", "Nobody", DataManager::Clock::now(), false);
    page->Refresh();
    Frames(2);
    EXPECT_TRUE(page->gameobjectList.empty());
    EXPECT_TRUE(Active(page->noGamesLabel));

    const auto now = DataManager::Clock::now();
    // The older save is written first, so the expected order cannot come from the order of
    // creation: Bea, one second old, stands above Ann, two hours old. The broken file is still in
    // the folder and adds no third row.
    Save("older", "Ann", now - std::chrono::hours(2));
    Save("newer", "Bea", now - std::chrono::seconds(1));
    page->Refresh();
    Frames(2);
    EXPECT_EQ(RowPlayers(*page), (std::vector<std::string>{"Bea", "Ann"}));
    EXPECT_FALSE(Active(page->noGamesLabel));
}

TEST_F(OfflineLobbyTest, ARowOpensTheLocalDetailsWhoseDeleteRemovesTheSaveAndRefreshesThePage) {
    // The save is written between opening the menu and going to the page, so the first visit
    // already lists it. Open does not fit here because it navigates at once.
    const std::string path = [&] {
        OpenMenu();
        TutorialSeen();
        return Save("only", "Ann", DataManager::Clock::now());
    }();
    MenuLogic::Instance()->GoTo("Offline");
    Frames(3);
    OfflineLobby* page = OfflineLobby::Find();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->gameobjectList.size(), 1u);
    Tap(*page->gameobjectList[0]);
    Frames(3);
    auto* details = platform::Object::FindObjectOfType<GameDetails>();
    ASSERT_TRUE(details);
    EXPECT_EQ(details->titleLabel->text(), Localized("GAMEDETAILS_LOCAL_TITLE"));
    EXPECT_EQ(details->description->text(), Localized("GAMEDETAILS_RUNNING_DESCR"));
    EXPECT_EQ(details->playButtonLabel->text(), Localized("GAMEDETAIL_BTN_PLAY"));
    ASSERT_TRUE(details->gameSlot);
    // The details show the chosen game's row again, this time with its button switched off.
    EXPECT_FALSE(details->gameSlot->myButton->IsInteractable());
    // Choosing the row makes its save the current game, before play is tapped.
    ASSERT_TRUE(DataManager::Instance().CurrentGame);
    EXPECT_EQ(DataManager::Instance().CurrentGame->savePath, path);

    // Delete only asks; the file goes once the popup is confirmed. The lobby stays alive behind
    // the details, so its old pointer is still good for checking that the row has gone and the
    // notice is back.
    Tap(details->deleteButton);
    Frames(2);
    EXPECT_EQ(PopupTitle(), Localized("POPUP_DELETEGAME_TITLE"));
    Tap(CurrentPopup()->confirmButton);
    Frames(3);
    EXPECT_FALSE(platform::Object::FindObjectOfType<GameDetails>());
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
    EXPECT_FALSE(DataManager::Instance().Folder().FileExists(path));
    EXPECT_FALSE(DataManager::Instance().CurrentGame);
    EXPECT_TRUE(page->gameobjectList.empty());
    EXPECT_TRUE(Active(page->noGamesLabel));
}

TEST_F(OfflineLobbyTest, PlayOpensTheGameplaySceneAtOnce) {
    OpenMenu();
    TutorialSeen();
    Save("only", "Ann", DataManager::Clock::now());
    MenuLogic::Instance()->GoTo("Offline");
    Frames(3);
    OfflineLobby* page = OfflineLobby::Find();
    // Both conditions stop the test, since the next step reads the first row.
    ASSERT_TRUE(page && page->gameobjectList.size() == 1);
    Tap(*page->gameobjectList[0]);
    Frames(3);
    auto* details = platform::Object::FindObjectOfType<GameDetails>();
    ASSERT_TRUE(details);
    Tap(details->playButton);
    ASSERT_TRUE(StepUntil([] { return platform::SceneManager::GetActiveScene().buildIndex() == 3; }, 600));
    // No loading screen in between.
    EXPECT_FALSE(platform::SceneManager::GetSceneByBuildIndex(Scenes::Index(ZEVScenes::Loading)).IsValid());
}

TEST_F(OfflineLobbyTest, TheTutorialIsOfferedOnceAndItsRefusalLeadsToTheNotice) {
    // TutorialSeen is left out here, because the offer is what this test needs.
    OpenMenu();
    MenuLogic::Instance()->GoTo("Offline");
    Frames(3);
    EXPECT_EQ(PopupTitle(), Localized("POPUP_TUTORIAL_TITLE"));
    Tap(CurrentPopup()->cancelButton);
    Frames(2);
    // Refusing replaces the offer with a second popup, so the current popup has to be fetched
    // again after the tap.
    GenericPopup* notice = CurrentPopup();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->description->text(), Localized("POPUP_TUTORIAL_REJECTED_CONTENT"));
    Tap(notice->confirmButton);
    Frames(2);
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
    // Shared with the other lobbies: the online page offers nothing now.
    ASSERT_TRUE(GoOnline());
    EXPECT_EQ(MenuLogic::Instance()->currentPopupInstance(), nullptr);
}
