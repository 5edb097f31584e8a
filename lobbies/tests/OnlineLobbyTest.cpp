#include <gtest/gtest.h>

#include "lobbies/GameDetails.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OnlineLobby.h"
#include "lobbies/tests/OlderLobbyScene.h"

using namespace lobbies::testing;

namespace {

class OnlineLobbyTest : public OlderLobbyScene {};

}  // namespace

TEST_F(OnlineLobbyTest, AnEqualLatestVersionOpensThePageAGreaterOneTheOldVersionPopup) {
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
    Tap(CurrentPopup()->confirmButton);
    Frames(3);
    EXPECT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "MainScreen");
    EXPECT_EQ(OnlineLobby::Find(), nullptr);
}
