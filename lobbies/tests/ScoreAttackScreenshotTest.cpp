#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "lobbies/CreateScoreAttack.h"
#include "lobbies/tests/ScoreAttackScene.h"
#include "platform/sdl/tests/PixelProbe.h"

namespace {

using platform::GameObject;
using platform::testing::Rgb;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 14) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

[[maybe_unused]] int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want,
                               int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

// The score-attack pages in a real window.
class ScoreAttackScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    GameObject& Labelled(const char* text) {
        auto found = ui_probe::ButtonsLabelled(text);
        EXPECT_FALSE(found.empty()) << text;
        return found.at(0)->gameObject();
    }
    void Start(bool landscape) {
        Boot::Options boot;
        boot.landscape = landscape;
        BootInWindow(boot);
        if (HasFatalFailure()) return;
        Frames(70);
        Tap(Labelled("Score attack"));
        Frames(40);
    }
};

TEST_F(ScoreAttackScreenshotTest, SetupPageLoggedOut) {
    Start(false);
    Tap(Labelled("New score attack"));
    Frames(60);
    auto* page = platform::Object::FindObjectOfType<CreateScoreAttack>();
    ASSERT_TRUE(page);
    platform::Picture shot = Shot("score-attack-setup.png");
    EXPECT_TRUE(Near(shot, 20, 20, {47, 111, 159}));                       // the base game's header
    EXPECT_GT(CountNear(shot, 130, 825, 200, 865, {224, 122, 47}), 2000);  // Play
    EXPECT_GT(CountNear(shot, 150, 765, 190, 798, {45, 134, 136}), 900);   // the leaderboards below the rows
    EXPECT_GT(CountNear(shot, 150, 700, 175, 725, {45, 134, 136}, 40), 20);  // "--" of the own best
}

TEST_F(ScoreAttackScreenshotTest, SetupPageLandscape) {
    Start(true);
    Tap(Labelled("New score attack"));
    Frames(60);
    platform::Picture shot = Shot("score-attack-setup-landscape.png");
    EXPECT_TRUE(Near(shot, 20, 20, {47, 111, 159}));
    EXPECT_GT(CountNear(shot, 560, 475, 640, 515, {224, 122, 47}), 2500);  // Play in the right column
    EXPECT_LT(CountNear(shot, 80, 300, 440, 400, {224, 122, 47}), 50);     // and nothing orange on the left
}

// The lobby of a logged-in player whose board holds two scores played by taps.
class ScoreAttackLobbyScreenshotTest : public ScoreAttackScene<WindowedBoot<BootFixture>> {
protected:
    void Start(bool landscape) {
        Boot::Options boot;
        boot.landscape = landscape;
        BootInWindow(boot);
        if (HasFatalFailure()) return;
        Seconds(1.2);
        SignUp("Bea");
        SignUp("Ada");
        LogIn("Bea");
        OpenLobby();
        PlayScoreAttack(5);
        Tap(Labelled("Back"));
        Seconds(0.5);
        LogIn("Ada");
        OpenLobby();
        PlayScoreAttack(9);
        ASSERT_TRUE(BoardDrawn());
    }
};

TEST_F(ScoreAttackLobbyScreenshotTest, PortraitWithAFilledBoard) {
    Start(false);
    ASSERT_EQ(Rows().size(), 2u);
    platform::Picture shot = Shot("score-attack-lobby.png", 10);
    EXPECT_TRUE(Near(shot, 20, 20, {47, 111, 159}));  // the base game's header
}

TEST_F(ScoreAttackLobbyScreenshotTest, LandscapeWithTheSwitches) {
    Start(true);
    platform::Picture base = Shot("score-attack-lobby-landscape.png", 10);
    Tap(lobby->expansionToggles[2]->gameObject());
    ASSERT_TRUE(BoardDrawn());
    platform::Picture forest = Shot("score-attack-lobby-landscape-forest.png", 10);
    EXPECT_TRUE(Near(base, 20, 20, {47, 111, 159}));
}

}  // namespace
