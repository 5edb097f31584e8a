/*
 * Opens the custom game creation page in a real window and judges screenshots by the colour of
 * single points and by the number of matching pixels in fixed rectangles. Each test begins with
 * OpenPage, which fills the shared page pointer, then taps its way to a state and lets frames run
 * before taking the shot. The invite and friends tests also read widget state, so that a wrong
 * picture can be told from wrong logic. The coordinates belong to the orientation that the test
 * opened, so moving a widget means moving its rectangle here.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/SceneSteps.h"
#include "apps/game/tests/WindowedBoot.h"
#include "backend/GenericFriendsServices.h"
#include "backend/OnlineManager.h"
#include "backend/OnlineManagerAuthentication.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/CreateGame.h"
#include "lobbies/GoalsPopup.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "social/FriendList.h"
#include "social/InvitePopup.h"

namespace {

using platform::GameObject;
using platform::testing::Rgb;

// One point decides the result, so it has to lie in a flat area, away from text and edges.
[[maybe_unused]] ::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want,
                                                 int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

// Callers set the threshold as a share of the area: 120..420 by 395..435 is about 300 x 40 = 12000
// pixels, so "over 3000" asks for a quarter and leaves room for labels and rounded corners.
[[maybe_unused]] int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want,
                               int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

// The creation page in a real window: the base game and the desert, the goal picker and the board chooser.
class CreateGameScreenshotTest : public SceneSteps<WindowedBoot<BootFixture>> {
protected:
    // Returns void because a fatal gtest assertion can only leave a void function.
    void OpenPage(bool landscape) {
        Boot::Options boot;
        boot.landscape = landscape;
        BootInWindow(boot);
        // A fatal failure inside BootInWindow leaves only that call, so without this check the
        // taps below would run on a scene that never came up.
        if (HasFatalFailure()) return;
        Frames(70);
        Tap(Labelled("Custom games"));
        Frames(30);
        Tap(Labelled("New game"));
        Frames(60);
        page = platform::Object::FindObjectOfType<CreateGame>();
        ASSERT_TRUE(page);
    }

    // Ann and Bea sign up and become friends; Ann stays logged in.
    void AnnAndBeaAreFriends() {
        SignUp("Bea");
        SignUp("Ann");
        Friends("Ann", "Bea");
        LogIn("Ann");
    }

    // Null until OpenPage has found it; the tests use it unchecked, so OpenPage comes first.
    CreateGame* page = nullptr;
};

// The order of taps matters: the desert is chosen before the goal picker opens, so the picker
// shows desert goals, and the picker is closed before the board chooser is opened.
TEST_F(CreateGameScreenshotTest, PortraitPagePickerAndChooser) {
    OpenPage(false);
    platform::Picture base = Shot("create-game-base.png");
    // Calls the click handler directly instead of tapping, so the button's place on the screen
    // plays no part.
    page->expansionsButtons[3]->onClick.Invoke();
    Frames(90);
    platform::Picture desert = Shot("create-game-desert.png");
    Tap(*page->gameObject().FindChild("Creation/Settings/GoalsButton"));
    Frames(30);
    platform::Picture goals = Shot("create-game-goals.png");
    Tap(*page->gameObject().FindChild("GoalsPopup/Panel/Close"));
    Tap(*page->gameObject().FindChild("Creation/Settings/BoardButton"));
    Frames(30);
    platform::Picture presets = Shot("create-game-presets.png");
    // The header and the background take the expansion's palette.
    EXPECT_TRUE(Near(base, 20, 20, {47, 111, 159}));
    EXPECT_TRUE(Near(base, 20, 400, {232, 238, 242}));
    EXPECT_TRUE(Near(desert, 20, 20, {181, 101, 45}));
    EXPECT_TRUE(Near(desert, 20, 400, {246, 235, 216}));
    // The same rectangle is counted in both pictures: it must be filled with the desert and nearly
    // empty in the base game, which proves that the button comes with the expansion.
    EXPECT_GT(CountNear(desert, 120, 395, 420, 435, {45, 134, 136}), 3000);  // the expansion rules button
    EXPECT_LT(CountNear(base, 120, 395, 420, 435, {45, 134, 136}), 100);
    // The picker opens on the game's goals: one of the three desert cards on top is marked (orange).
    EXPECT_GT(CountNear(goals, 420, 270, 460, 620, {224, 122, 47}), 40);
    EXPECT_GT(CountNear(goals, 90, 280, 170, 360, {205, 150, 60}), 200);  // its thumbnail in desert colours
    // The chooser lists Challenge first, selected.
    EXPECT_GT(CountNear(presets, 420, 286, 460, 326, {224, 122, 47}), 40);
    // The mark's box moved down by 162 pixels, to the second row: no orange there, and grey at its
    // centre (440, 468), so only the first row is selected.
    EXPECT_LT(CountNear(presets, 420, 448, 460, 488, {224, 122, 47}), 5);
    EXPECT_TRUE(Near(presets, 440, 468, {204, 204, 204}, 20));
}

TEST_F(CreateGameScreenshotTest, LandscapePage) {
    OpenPage(true);
    platform::Picture shot = Shot("create-game-landscape.png");
    EXPECT_TRUE(Near(shot, 20, 20, {47, 111, 159}));
    // About 280 x 50 = 14000 pixels, so more than a third must be orange.
    EXPECT_GT(CountNear(shot, 560, 395, 840, 445, {224, 122, 47}), 5000);  // Play beside the settings
    EXPECT_LT(CountNear(shot, 180, 360, 340, 400, {224, 122, 47}), 50);    // and clear of the name
}

TEST_F(CreateGameScreenshotTest, InvitePopupOfAPlayerWithoutFriends) {
    OpenPage(false);
    // Counts the answers of both requests: 1 after registering, 2 after logging in. The callbacks
    // hold it by reference, and each wait ends before the next request starts.
    int answers = 0;
    OnlineManager::Authentication::RegisterPlayer("Ann", "secret12", "ann@example.com",
                                                  [&](PelkorResult) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
    OnlineManager::Authentication::Login("ann@example.com", "secret12", [&](PelkorResult) { ++answers; });
    ASSERT_TRUE(StepUntil([&] { return answers == 2; }));
    Tap(*page->gameObject().FindChild("Creation/Footer/InviteButton"));
    auto* popup = platform::Object::FindObjectOfType<InvitePopup>();
    ASSERT_TRUE(popup);
    // The friends arrive asynchronously; the note about having none can only be judged once the
    // fetch is over.
    ASSERT_TRUE(StepUntil([popup] { return !popup->fetching; }));
    Frames(30);
    platform::Picture shot = Shot("create-game-invite.png");
    EXPECT_TRUE(popup->noFriendsGo->activeSelf());
    EXPECT_EQ(popup->timerText->text(), "7 d");
    EXPECT_GT(CountNear(shot, 120, 230, 420, 290, {45, 134, 136}), 5000);  // the timer button
    // Thin text blends into its background at the edges, hence the wider tolerance and the low
    // threshold, 150 of about 30400 pixels.
    EXPECT_GT(CountNear(shot, 80, 440, 460, 520, {27, 27, 27}, 60), 150);  // the no-friends note
    EXPECT_GT(CountNear(shot, 60, 760, 230, 800, {45, 134, 136}), 3000);   // the add-friend button

    Tap(popup->addFriendButton->gameObject());
    Frames(30);
    platform::Picture panel = Shot("create-game-invite-add.png");
    EXPECT_TRUE(popup->addFriendPopup->gameObject().activeSelf());
    EXPECT_GT(CountNear(panel, 80, 490, 460, 528, {255, 255, 255}, 10),
              8000);  // the name field, over the list
}

TEST_F(CreateGameScreenshotTest, InvitePopupRowOfASelectedFriend) {
    OpenPage(false);
    AnnAndBeaAreFriends();

    Tap(*page->gameObject().FindChild("Creation/Footer/InviteButton"));
    auto* popup = platform::Object::FindObjectOfType<InvitePopup>();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(StepUntil([popup] { return !popup->fetching; }));
    // Fatal, because the lines below index the first slot.
    ASSERT_EQ(popup->friendGraphicSlots.size(), 1u);
    Tap(popup->friendGraphicSlots[0]->gameObject());
    Frames(30);
    platform::Picture shot = Shot("create-game-invite-row.png");
    EXPECT_TRUE(popup->friendGraphicSlots[0]->selected);
    EXPECT_GT(CountNear(shot, 200, 320, 420, 345, {255, 255, 255}, 10), 4000);  // the row, at the list's top
    EXPECT_GT(CountNear(shot, 450, 298, 480, 328, {45, 134, 136}, 40), 60);     // its selection mark
}

// In landscape the same invite button shows the page's own friends list instead of the popup.
TEST_F(CreateGameScreenshotTest, LandscapeFriendsListBesideTheSettings) {
    OpenPage(true);
    AnnAndBeaAreFriends();
    Tap(*page->gameObject().FindChild("Creation/Footer/InviteButton"));
    FriendList* list = page->friendsList.Get();
    ASSERT_TRUE(list && list->gameObject().activeInHierarchy());
    // Waits for the row itself, since it is built only after the friends have been fetched.
    ASSERT_TRUE(StepUntil([list] { return list->friendGraphicSlots.size() == 1u; }));
    Tap(list->friendGraphicSlots[0]->gameObject());
    Frames(30);
    platform::Picture shot = Shot("create-game-landscape-friends.png");
    EXPECT_TRUE(list->friendGraphicSlots[0]->selected);
    EXPECT_EQ(list->timerText->text(), "7 d");
    EXPECT_TRUE(Near(shot, 60, 340, {244, 235, 217}));                     // the list's panel, on the left
    EXPECT_GT(CountNear(shot, 120, 160, 360, 185, {45, 134, 136}), 4000);  // its timer button
    EXPECT_GT(CountNear(shot, 180, 255, 400, 285, {255, 255, 255}, 10), 5000);  // Bea's row
    EXPECT_GT(CountNear(shot, 420, 232, 450, 262, {45, 134, 136}, 40), 40);     // her selection mark
    EXPECT_GT(CountNear(shot, 160, 405, 320, 430, {224, 122, 47}), 3000);       // the list's confirm
    EXPECT_TRUE(Near(shot, 520, 340, {255, 255, 255}));                         // the settings beside it
    // Same rectangle and threshold as in the landscape test without the list, so opening the list
    // must leave Play where it was.
    EXPECT_GT(CountNear(shot, 560, 395, 840, 445, {224, 122, 47}), 5000);       // and Play under them
}

}  // namespace
