/*
 * Plays a score attack to its end, draws the result screen through a software-rendered window on a
 * virtual display, and checks the colour at two places of the captured picture. The match runs in
 * the harness first, and the window is opened on the same engine only once the result screen
 * exists. Widget positions come from the live scene, so the probes follow the layout.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "app/art/MenuArt.h"
#include "app/art/ThemeArt.h"
#include "match/tests/SubmissionTestSupport.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "platform/ui/RectLayout.h"
#include "social/ScoreAttackResults.h"
#include "social/SocialComponents.h"

namespace {

using namespace MatchTest;
using platform::testing::Rgb;

// The result screen over the finished board at the end of its recap, drawn: the orange acknowledge button and
// the experience bar in its settled colour.
TEST(ScoreAttackResultsScreenshot, TheScreenOverTheFinishedMatch) {
    // The display comes up before anything opens a window, and the dummy audio driver removes the
    // need for a sound device.
    platform::testing::XvfbDisplay display;
    std::string error;
    ASSERT_TRUE(display.Start(error)) << error;
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::testing::DataFolder data;
    ServiceRig service;
    RegisterScoreAttackResults();
    // The sprites the game registers at its start, as the menu leaves them for the match.
    RegisterSocialComponents();
    MenuArt::Register();
    ThemeArt::Register();
    service.SignUp("ann");
    ZEVRulesConfig config = EngineTest::BaseConfig(5);
    config.gameType = ZEV::Rules::GameType::ScoreAttack;
    config.errorScoreMultiplier = 0;
    config.networkScoreMultiplier = config.highwayScoreMultiplier = config.railwayScoreMultiplier = 4;
    GameplayHarness h(SceneGame(MatchType::ScoreAttack, config));
    SignIn(h, "ann");
    h.Start();
    AutoPlayer player(3);
    ASSERT_TRUE(h.PlayByTaps(player, 0.05));
    // 200 steps of 0.05 make 10 seconds of game time, in which the recap ends and the bar takes
    // its settled colour.
    h.Step(200, 0.05);
    ASSERT_TRUE(h.graphic->scoreAttackResultsGo);
    platform::GameWindow::Options options;
    options.window.softwareRenderer = true;
    options.audio = false;
    auto window = platform::GameWindow::Open(h.engine, options, error);
    ASSERT_TRUE(window) << error;
    h.Step(2);
    const platform::Picture shot = window->Capture();
    // The picture is left in the working directory for a look by eye; a failed encoding does not
    // fail the test.
    if (auto png = platform::EncodePng(shot))
        std::ofstream("score-attack-results.png", std::ios::binary) << *png;
    auto* button = h.graphic->scoreAttackResultsGo->FindChild("Panel/Acknowledge");
    ASSERT_TRUE(button);
    const auto c = platform::rect::WorldBounds(*button).center();
    // Converts screen units to picture pixels: a 1600-pixel picture of an 800-unit screen gives 2.
    // World y grows upwards and picture rows grow downwards, hence the flip by height - 1 in both
    // probes.
    const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    const Rgb orange = platform::testing::probe::ToRgb(platform::Color{0.878f, 0.478f, 0.184f, 1});
    // The 60 is taken off after scaling, so it is in picture pixels and the button must reach that
    // far left of its centre at the size captured.
    EXPECT_TRUE(platform::testing::probe::ColourNear(shot, static_cast<int>(c.x * scale) - 60,
                                                     shot.height - 1 - static_cast<int>(c.y * scale), orange,
                                                     40));
    auto* bar = h.graphic->scoreAttackResultsGo->FindChild("Panel/Reward/Bar");
    ASSERT_TRUE(bar);
    // This probe lies 6 screen units inside the bar's left edge, scaled with the rest, so the fill
    // must cover that point for its colour to be found.
    const auto b = platform::rect::WorldBounds(*bar);
    EXPECT_TRUE(platform::testing::probe::ColourNear(
        shot, static_cast<int>((b.x + 6) * scale), shot.height - 1 - static_cast<int>(b.center().y * scale),
        platform::testing::probe::ToRgb(RecapRules::kSettledFill), 30));
}

}  // namespace
