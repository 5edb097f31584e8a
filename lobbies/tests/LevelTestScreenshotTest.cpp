/*
 * Boots the game in a real window, opens developer pages by tapping labelled buttons, and checks
 * the drawn picture by sampling colours at places worked out from the live nodes.
 * OpenDeveloperPage does the boot and the navigation, OnPicture turns a node into a pixel box, and
 * the probes read the picture inside or beside that box. A box belongs with the picture it was
 * worked out for, so nodes are measured while the page they belong to is still open. Frames are
 * run after each step of navigation, before anything is looked up or captured.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "lobbies/AdventureLobby.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/LevelsTestLobby.h"
#include "lobbies/NewGame.h"
#include "platform/input/Screen.h"
#include "platform/sdl/tests/PixelProbe.h"

namespace {

using platform::GameObject;
using platform::testing::Rgb;
namespace probe = platform::testing::probe;

// The developer pages in a real window.
class LevelTestScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    // Has to return a reference even when no button has the label, so it records the failure and
    // falls back to the "Pages" element. The test then goes on to fail in its later checks instead
    // of reading an empty list.
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.empty() ? *MenuLogic::Instance()->Element("Pages") : found.front()->gameObject();
    }
    // The node's box in picture pixels, rows from the top.
    struct Box {
        int x0, y0, x1, y1;
        int cx() const { return (x0 + x1) / 2; }
        int cy() const { return (y0 + y1) / 2; }
    };
    // Layout counts y upward from the bottom and the picture counts rows downward from the top, so
    // the node's upper edge becomes y0. With a picture 720 high at scale 1, a node at y 20 with
    // height 40 covers rows 660 to 700. The scale comes from the widths alone and is used for both
    // axes.
    Box OnPicture(const platform::Picture& shot, const GameObject& node) {
        // Layout changes may still be waiting, and bounds read before the rebuild could be those
        // of an earlier layout.
        platform::LayoutRebuilder::RebuildAll();
        const auto r = platform::rect::WorldBounds(node);
        const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
        return {static_cast<int>(r.x * scale), static_cast<int>(shot.height - (r.y + r.height) * scale),
                static_cast<int>((r.x + r.width) * scale), static_cast<int>(shot.height - r.y * scale)};
    }

    void Escape() {
        ui_probe::Key(*engine, platform::KeyCode::Escape);
        Frames(30);
    }
    void OpenDeveloperPage(const char* button) {
        BootInWindow();
        // A fatal failure inside the boot returns only from that call, so it is checked here, and
        // again by each test after this helper, before any page is touched.
        if (HasFatalFailure()) return;
        Frames(70);
        Tap(Labelled("Developer"));
        Frames(30);
        Tap(Labelled(button));
        Frames(60);
    }
};

TEST_F(LevelTestScreenshotTest, TheLevelListInRowsOfFiveWithTheDebugFooter) {
    OpenDeveloperPage("Level test");
    if (HasFatalFailure()) return;
    auto* page = platform::Object::FindObjectOfType<LevelsTestLobby>();
    ASSERT_TRUE(page);
    const platform::Picture shot = Shot("level-test.png");

    // These are the expected colours of the drawn page. The last number given to each probe is the
    // tolerance around them.
    const Rgb teal{45, 134, 136}, white{255, 255, 255}, panel{244, 235, 217}, orange{224, 122, 47};
    const auto& buttons = page->instantiatedButtonsGOs;
    // Makes sure that the indexes used below exist and that the list runs into a third row of
    // five.
    ASSERT_GE(buttons.size(), 11u);
    const Box first = OnPicture(shot, *buttons[0]), fifth = OnPicture(shot, *buttons[4]),
              sixth = OnPicture(shot, *buttons[5]), second = OnPicture(shot, *buttons[1]);
    // Five to a row: the fifth beside the first, the sixth under it.
    EXPECT_EQ(fifth.cy(), first.cy());
    // More than half a button's height below the first is enough to prove a new row without fixing
    // the spacing between rows.
    EXPECT_GT(sixth.cy(), first.cy() + (first.y1 - first.y0) / 2);
    EXPECT_EQ(sixth.cx(), first.cx());
    for (const Box& b : {first, fifth, sixth}) {
        // Samples just inside the left edge, where the button's own colour shows and the label in
        // the middle is not hit.
        EXPECT_TRUE(probe::ColourNear(shot, b.x0 + 5, b.cy(), teal, 20));
        // The label "w-l" in white on the button.
        EXPECT_GT(probe::CountNear(shot, b.x0, b.y0, b.x1, b.y1, white, 40), 30);
    }
    // The panel shows between two buttons of a row.
    EXPECT_TRUE(probe::ColourNear(shot, (first.x1 + second.x0) / 2, first.cy(), panel, 12));
    // The two debug buttons of the footer.
    const Box load = OnPicture(shot, page->loadSaveStateButton->gameObject());
    const Box seed = OnPicture(shot, page->newGameWithFixedSeed->gameObject());
    // One button is sampled near its left edge and the other near its right edge, both clear of
    // their labels.
    EXPECT_TRUE(probe::ColourNear(shot, load.x0 + 6, load.cy(), orange, 20));
    EXPECT_TRUE(probe::ColourNear(shot, seed.x1 - 6, seed.cy(), orange, 20));
    // The list stops above the footer.
    const Box list = OnPicture(shot, *page->scrollRt->parent()->parent());
    // Rows grow downward, so a smaller y1 means that the list ends above the footer.
    EXPECT_LT(list.y1, load.y0);

    // A level's details open over the page, with its play button.
    Tap(*buttons[5]);
    auto* details = platform::Object::FindObjectOfType<DailyDetailsPopup>();
    ASSERT_TRUE(details);
    const platform::Picture popup = Shot("level-test-details.png", 30);
    const Box play = OnPicture(popup, details->playButton->gameObject());
    EXPECT_TRUE(probe::ColourNear(popup, play.x0 + 8, play.cy(), orange, 20));
    EXPECT_FALSE(probe::ColourNear(popup, first.x0 + 5, first.cy(), teal, 20));  // the list is covered
}

TEST_F(LevelTestScreenshotTest, TheAdventureCarouselAndTheLocalNewGameScreen) {
    OpenDeveloperPage("Adventure");
    if (HasFatalFailure()) return;
    auto* adventure = platform::Object::FindObjectOfType<AdventureLobby>();
    ASSERT_TRUE(adventure);
    const platform::Picture first = Shot("adventure.png");
    const Rgb teal{45, 134, 136}, grey{204, 204, 204}, orange{224, 122, 47};
    // The counter nodes are parts of the marks, so the box is taken from the parent. With the
    // carousel at its start, the first mark has the active colour and the fourth the idle one.
    const Box mark0 = OnPicture(first, *adventure->expansionCounter[0]->parent());
    const Box mark3 = OnPicture(first, *adventure->expansionCounter[3]->parent());
    EXPECT_TRUE(probe::ColourNear(first, mark0.cx(), mark0.cy(), teal, 20));
    EXPECT_TRUE(probe::ColourNear(first, mark3.cx(), mark3.cy(), grey, 20));
    const Box play = OnPicture(first, adventure->playButton->gameObject());
    EXPECT_TRUE(probe::ColourNear(first, play.x0 + 6, play.cy(), orange, 20));

    // Leaves the adventure page first, because the "Local" button is looked up among the buttons
    // of the page underneath.
    Escape();
    Tap(Labelled("Local"));
    Frames(30);
    MenuLogic::Instance()->GoTo("#NewGameOffline");
    Frames(60);
    auto* newGame = platform::Object::FindObjectOfType<NewGame>();
    ASSERT_TRUE(newGame);
    const platform::Picture local = Shot("new-game-local.png");
    // The local screen starts with two player rows. The second is the one measured, with its
    // remove button.
    ASSERT_EQ(newGame->spawnedPlayerSlot.size(), 2u);
    const Box row = OnPicture(local, *newGame->spawnedPlayerSlot[1]);
    EXPECT_TRUE(probe::ColourNear(local, row.x0 + 200, row.y0 + 6, {255, 255, 255}, 12));  // the row's card
    const Box remove = OnPicture(local, *newGame->spawnedPlayerSlot[1]->FindChild("Remove"));
    EXPECT_TRUE(probe::ColourNear(local, remove.x0 + 5, remove.cy(), teal, 20));
}

}  // namespace
