#include <gtest/gtest.h>

#include "app/StoredKeys.h"
#include "apps/game/tests/WindowedBoot.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "lobbies/tests/CustomGamesLobbyScene.h"
#include "platform/input/Screen.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/ui/RectLayout.h"

namespace {

using platform::GameObject;
using platform::testing::Rgb;

// Pixels near the colour inside a node's box (screen units, y up) on the picture (pixels, y down).
int CountNear(const platform::Picture& shot, const platform::Rect& r, Rgb want, int tolerance = 30) {
    const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    const int x0 = static_cast<int>(r.x * scale), x1 = static_cast<int>((r.x + r.width) * scale);
    const int y0 = shot.height - static_cast<int>((r.y + r.height) * scale);
    const int y1 = shot.height - 1 - static_cast<int>(r.y * scale);
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

class CustomGamesLobbyScreenshotTest : public WindowedBoot<CustomGamesLobbyScene> {};

// Ann's lobby with a game in each section and a local game to resume: her own game to play, a finished one,
// Bea's invitation and one waiting for Bea.
TEST_F(CustomGamesLobbyScreenshotTest, FourSectionsAndTheResumeRow) {
    BootInWindow();
    if (HasFatalFailure()) return;
    SignUp("Ann");
    SignUp("Bea");
    const std::string bea = LogIn("Bea");
    const std::string ann = LogIn("Ann");
    const std::string toPlay = CreateOnBackend({bea}, 11);
    const std::string waiting = CreateOnBackend({bea}, 12);
    const std::string done = CreateOnBackend({bea}, 13);
    SendFinalOnBackend(waiting, 40);
    SendFinalOnBackend(done, 55);
    LogIn("Bea");
    const std::string received = CreateOnBackend({ann}, 14);
    AcceptOnBackend(done);
    SendFinalOnBackend(done, 48);
    LogIn("Ann");
    // Her boards went from another device: this one keeps no "ended" of them.
    platform::PlayerPrefs::SetString(StoredKeys::Ended, StoredKeys::EndedDefault);
    SaveLocal(21, 30);

    ASSERT_TRUE(OpenLobby());
    ASSERT_TRUE(StepUntil([&] { return lobby->onlineGamesSlotList.size() == 4; }, 60));
    Frames(30);
    const platform::Picture shot = Shot("custom-games-lobby.png");

    EXPECT_EQ(Ids(RowsOf(lobby->runningTransform)), std::vector<std::string>{toPlay});
    EXPECT_EQ(Ids(RowsOf(lobby->completedTransform)), std::vector<std::string>{done});
    EXPECT_EQ(Ids(RowsOf(lobby->receivedTransform)), std::vector<std::string>{received});
    EXPECT_EQ(Ids(RowsOf(lobby->awaitingTransform)), std::vector<std::string>{waiting});
    const Rgb teal{45, 134, 136}, white{255, 255, 255};
    platform::LayoutRebuilder::RebuildAll();
    // Each header's title is drawn in its place, each separator but the first one's shown.
    for (const auto* header : {&lobby->runningTransform, &lobby->completedTransform,
                               &lobby->receivedTransform, &lobby->awaitingTransform}) {
        const platform::Rect bounds = platform::rect::WorldBounds(*(*header)->FindChild("Label"));
        EXPECT_GT(CountNear(shot, bounds, teal, 40), 150) << (*header)->name();
        EXPECT_EQ((*header)->GetChild(1)->activeSelf(), header != &lobby->runningTransform);
    }
    // A row's panel and its colour band, and the resume row's goal thumbnails.
    GameObject& row = RowsOf(lobby->completedTransform)[0]->gameObject();
    EXPECT_GT(CountNear(shot, platform::rect::WorldBounds(row), white, 8), 8000);
    const platform::Rect band = platform::rect::WorldBounds(*row.FindChild("Band"));
    EXPECT_GT(CountNear(shot, band, {47, 111, 159}, 40), 100);
    auto* resume = lobby->offlineGamesSlotList[0]->GetComponent<ScoreAttackResumeSlot>();
    ASSERT_TRUE(resume);
    EXPECT_GT(CountNear(shot, platform::rect::WorldBounds(resume->gameObject()), white, 8), 6000);
}

}  // namespace
