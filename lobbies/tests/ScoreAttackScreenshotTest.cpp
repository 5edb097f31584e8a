#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/SceneSteps.h"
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
class ScoreAttackScreenshotTest : public SceneSteps<WindowedBoot<BootFixture>> {
protected:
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

// The lobby of a logged-in player whose board holds five scores (sent as the client sends a stored score;
// the scores played by taps are the online tests').
class ScoreAttackLobbyScreenshotTest : public ScoreAttackScene<WindowedBoot<BootFixture>> {
protected:
    void Start(bool landscape) {
        Boot::Options boot;
        boot.landscape = landscape;
        BootInWindow(boot);
        if (HasFatalFailure()) return;
        Seconds(1.2);
        const std::pair<const char*, int32_t> players[] = {
            {"Bea", 57}, {"Cid", 49}, {"Dan", 33}, {"Eve", 12}, {"Ada", 41}};
        for (const auto& [name, score] : players) {
            SignUp(name);
            LogIn(name);
            int answers = 0;
            OnlineManager::SendScoreAttack(ZEV::Rules::Expansion::None, score, "",
                                           [&answers](PelkorResult, auto...) { ++answers; });
            ASSERT_TRUE(StepUntil([&] { return answers == 1; }));
        }
        OpenLobby();
        ASSERT_TRUE(BoardDrawn());
    }
};

TEST_F(ScoreAttackLobbyScreenshotTest, PortraitWithAFilledBoard) {
    Start(false);
    ASSERT_EQ(Rows(),
              (std::vector<std::string>{"#1 Bea 57", "#2 Cid 49", "#3 Ada 41", "#4 Dan 33", "#5 Eve 12"}));
    platform::Picture shot = Shot("score-attack-lobby.png", 10);
    EXPECT_TRUE(Near(shot, 20, 20, {47, 111, 159}));   // the base game's header
    EXPECT_TRUE(Near(shot, 98, 862, {47, 111, 159}));  // the own-score row's band in its colour
    EXPECT_GT(CountNear(shot, 370, 850, 410, 875, {47, 111, 159}, 40), 40);  // its score
    EXPECT_TRUE(Near(shot, 300, 380, {255, 255, 255}, 6));                   // the first row
    EXPECT_TRUE(Near(shot, 300, 700, {246, 236, 218}, 20));                  // below the fifth: the page
}

TEST_F(ScoreAttackLobbyScreenshotTest, LandscapeWithTheSwitches) {
    Start(true);
    platform::Picture base = Shot("score-attack-lobby-landscape.png", 10);
    Tap(lobby->expansionToggles[2]->gameObject());
    ASSERT_TRUE(BoardDrawn());
    platform::Picture forest = Shot("score-attack-lobby-landscape-forest.png", 10);
    EXPECT_TRUE(Near(base, 20, 20, {47, 111, 159}));
    EXPECT_TRUE(Near(forest, 20, 20, {62, 107, 53}));                           // the forest's header
    EXPECT_TRUE(Near(forest, 290, 340, {62, 107, 53}));                         // its switch lit
    EXPECT_GT(CountNear(base, 520, 110, 870, 360, {255, 255, 255}, 6), 20000);  // the rows of the page
}

}  // namespace
