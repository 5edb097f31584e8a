#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/StoredKeys.h"
#include "app/popups/GenericPopup.h"
#include "backend/PlayFabManager.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "platform/services/RemoteConfig.h"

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

}  // namespace
