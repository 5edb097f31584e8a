/*
 * Draws the match screen on a private display, saves pictures of the score line, the breakdown and
 * the count-up, and looks for expected colours in fixed pixel areas. The suite owns the display,
 * and a test opens its own window on the engine. Run and RunToEnd advance time with drawing
 * switched off, and Capture takes the picture. The tests take their pictures first, restore the
 * stored view preference and then probe, since a failed assertion leaves a test early.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "match/tests/DisplayTestSupport.h"
#include "platform/PlayerPrefs.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"
#include "results/CountUpPanel.h"
#include "results/ScoreHud.h"
#include "results/ScorePopup.h"

namespace {

using namespace MatchTest;
using platform::Color;
using platform::Picture;
using platform::testing::Rgb;
namespace probe = platform::testing::probe;

const Rgb kWhite{255, 255, 255};
// Written with channels from 0 to 1 and converted by the probe's own helper, which gives the 0 to
// 255 form of kWhite.
const Rgb kPanel = probe::ToRgb(Color{0.96f, 0.93f, 0.86f, 1});
const Rgb kTeal = probe::ToRgb(Color{0.176f, 0.525f, 0.533f, 1});
const Rgb kOrange = probe::ToRgb(Color{0.878f, 0.478f, 0.184f, 1});
const Rgb kInk = probe::ToRgb(Color{0.10f, 0.11f, 0.14f, 1});
const Rgb kSun = probe::ToRgb(Color{1.0f, 0.78f, 0.30f, 1});
const Rgb kPurple = probe::ToRgb(Color{0.45f, 0.35f, 0.65f, 1});
const Rgb kRed = probe::ToRgb(Color{0.80f, 0.25f, 0.22f, 1});

// The match screen in a window on a private X server, drawn only when captured.
class ScoreViewsShot : public MatchScreenTest {
protected:
    // The flag goes two ways, to the base class and into landscape_ for the window options, so
    // that both get the same orientation. The audio driver is set here because SetUp, which opens
    // the window, runs later.
    explicit ScoreViewsShot(bool landscape = false) : MatchScreenTest(landscape), landscape_(landscape) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    // Runs once per suite. The landscape suite inherits it and so starts a display of its own. A
    // failed start is kept as text, which SetUp then reports before a window is opened.
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    // The window works on the inherited engine, which is destroyed after this body, so the window
    // has to go first.
    ~ScoreViewsShot() override { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(startError_.empty()) << startError_;
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        options.audio = false;
        options.window.landscape = landscape_;
        std::string error;
        window = platform::GameWindow::Open(engine, options, error);
        ASSERT_TRUE(window) << error;
    }
    void Run(double seconds) {
        auto render = std::move(engine.render);
        // A moved-from object may be left in an unspecified state, so drawing is switched off by
        // an explicit null.
        engine.render = nullptr;
        Skip(seconds);
        engine.render = std::move(render);
    }
    void RunToEnd(platform::Coroutine routine) {
        auto render = std::move(engine.render);
        engine.render = nullptr;
        // The limit of 3000 frames keeps a routine that does not finish from hanging the test.
        for (int frame = 0; frame < 3000 && engine.scheduler().IsRunning(routine); ++frame)
            engine.Step(kFrame);
        engine.render = std::move(render);
    }
    Picture Capture(const std::string& file) {
        Picture shot = window->Capture();
        auto png = platform::EncodePng(shot);
        // Not a fatal assertion, as those cannot be used in a function that returns a value. If
        // encoding fails, no file is written but the picture is still returned.
        EXPECT_TRUE(png);
        if (png) std::ofstream(file, std::ios::binary) << *png;  // kept in the build folder to look at
        return shot;
    }

    bool landscape_;
    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(ScoreViewsShot, TheScoreLineTheBreakdownAndTheCountUp) {
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);
    const auto start = Start(BaseConfig(7, Expansion::None));
    ASSERT_TRUE(start);
    RunToEnd(graphic->StartCoroutine(graphic->ApplyConsequence(start)));
    PlaceRouteDice();
    Run(1.0);
    auto* hud = dynamic_cast<ScoreHud*>(graphic->scoreManager.Get());
    auto* popup = dynamic_cast<ScorePopup*>(graphic->scorePopupManager.Get());
    ASSERT_TRUE(hud && popup);
    // A hand-made consequence with a fresh snapshot brings the display up to the score after the
    // dice placed above.
    graphic->UpdateGraphic(
        std::make_shared<GeneralConsequence>(0, ConsequenceId::TilePlaced, std::vector<int32_t>{0},
                                             controller.rules->CreateSnapshot(), InvalidType::None));
    const Picture base = Capture("score-hud-base.png");
    // The argument 0 does not name the view to show: called while the base view is up, this brings
    // the detailed one.
    hud->SwitchMode(0);
    Run(0.5);
    const Picture detailed = Capture("score-hud-detailed.png");
    popup->Open();
    Run(0.5);
    const Picture breakdown = Capture("score-popup.png");
    // Closes the breakdown so that it does not cover the count-up in the last picture.
    ui_probe::TapCorner(engine, popup->velinaButton->gameObject());
    auto ended = std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                      controller.rules->CreateSnapshot(), InvalidType::None);
    graphic->StartCoroutine(graphic->gameOverManager->AnimateGameOver(ended));
    // The moment matters: after 3.2 seconds the longest road has its value while the total is
    // still at 0, and the last checks rely on both.
    Run(3.2);
    const Picture counting = Capture("score-count-up.png");
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);
    // The coordinates below fit this size, so another size ends the test before a pixel is read.
    ASSERT_EQ(base.width, 540);
    ASSERT_EQ(base.height, 960);

    // The base view: the turn counter in white at the left, the turn's gain of the two longest lines (+4) in
    // yellow beside the score, the errors in their red box, the three goal cards at the right.
    EXPECT_GT(probe::CountNear(base, 100, 25, 160, 55, kWhite, 30), 30) << "the turn counter";
    EXPECT_GT(probe::CountNear(base, 340, 28, 385, 52, kSun, 40), 10) << "the turn's gain";
    EXPECT_GT(probe::CountNear(base, 420, 28, 465, 52, kWhite, 40), 10) << "the errors";
    EXPECT_TRUE(probe::ColourNear(base, 416, 76, kPurple, 20)) << "the first goal's card";
    EXPECT_TRUE(probe::ColourNear(base, 464, 76, probe::ToRgb(Color{0.25f, 0.62f, 0.32f, 1}), 20));
    // The detailed view: the category columns where the base view's score was, the gain now at the end.
    EXPECT_LT(probe::CountNear(detailed, 340, 28, 385, 52, kSun, 40), 3);
    // The area checked just before held the gain in the base picture and must now be nearly empty;
    // the gain has moved 150 pixels to the right.
    EXPECT_GT(probe::CountNear(detailed, 490, 28, 514, 46, kSun, 40), 5);
    EXPECT_GT(probe::CountNear(detailed, 170, 20, 330, 34, kWhite, 90), 20) << "the column captions";
    // The breakdown over the screen: its panel, the title, the first goal's card, the total and the errors.
    EXPECT_TRUE(probe::ColourNear(breakdown, 60, 700, kPanel, 6));
    EXPECT_GT(probe::CountNear(breakdown, 230, 85, 310, 110, kInk, 40), 40) << "the title";
    EXPECT_TRUE(probe::ColourNear(breakdown, 110, 145, kPurple, 16));
    EXPECT_GT(probe::CountNear(breakdown, 135, 262, 165, 295, kInk, 40), 20) << "the total";
    EXPECT_GT(probe::CountNear(breakdown, 340, 515, 366, 538, kRed, 40), 10) << "the errors";
    EXPECT_GT(probe::CountNear(breakdown, 190, 600, 350, 760, kWhite, 8), 1500)
        << "the dice faces on their plates";
    EXPECT_GT(probe::CountNear(breakdown, 190, 600, 350, 760, kInk, 60), 300) << "and their lines";
    // The count-up's panel over the tray: the closed rows, the longest road's 2 and the total still at 0.
    EXPECT_TRUE(probe::ColourNear(counting, 140, 800, kPanel, 6));
    EXPECT_GT(probe::CountNear(counting, 385, 710, 405, 732, kTeal, 40), 8) << "the longest road's value";
    EXPECT_GT(probe::CountNear(counting, 380, 880, 410, 915, kOrange, 40), 20) << "the total";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

class ScoreViewsShotLandscape : public ScoreViewsShot {
protected:
    ScoreViewsShotLandscape() : ScoreViewsShot(true) {}
};

TEST_F(ScoreViewsShotLandscape, TheScoreLineOverTheBoard) {
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);
    const auto start = Start(BaseConfig(7, Expansion::Wood));
    ASSERT_TRUE(start);
    RunToEnd(graphic->StartCoroutine(graphic->ApplyConsequence(start)));
    Run(1.0);
    const Picture base = Capture("score-hud-landscape.png");
    graphic->scoreManager->SwitchMode(0);
    Run(0.5);
    const Picture detailed = Capture("score-hud-landscape-detailed.png");
    platform::PlayerPrefs::SetInt(ScoreHudPlan::kProviewKey, 0);
    ASSERT_EQ(base.width, 960);
    // The landscape line names the round over the counter; the detailed view's columns run along the top.
    EXPECT_GT(probe::CountNear(base, 100, 8, 170, 27, kWhite, 30), 30) << "the round's label";
    EXPECT_GT(probe::CountNear(detailed, 170, 14, 280, 34, kWhite, 30), 30) << "the columns' values";
    // The same area as in the check before, but in the base picture: with hardly any white there,
    // the columns must have come from the switch.
    EXPECT_LT(probe::CountNear(base, 170, 14, 280, 34, kWhite, 30), 5);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
