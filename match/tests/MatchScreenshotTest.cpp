#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "app/ColorMap.h"
#include "match/MatchStartPanel.h"
#include "match/ZEVInteractionManager.h"
#include "match/tests/DisplayTestSupport.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"

namespace MatchTest {
namespace {

using platform::Color;
using platform::Picture;

using platform::testing::Rgb;
Rgb Of(Color c) {
    return platform::testing::probe::ToRgb(c);
}

::testing::AssertionResult Near(const Picture& picture, int x, int y, Rgb want, int tolerance) {
    return platform::testing::probe::ColourNear(picture, x, y, want, tolerance);
}

int CountNear(const Picture& picture, int x0, int y0, int x1, int y1, Rgb want, int tolerance) {
    return platform::testing::probe::CountNear(picture, x0, y0, x1, y1, want, tolerance);
}

const Rgb kTeal = Of(Color{0.176f, 0.525f, 0.533f, 1});  // the menu button
const Rgb kWhite{255, 255, 255};
const Rgb kPanel = Of(Color{0.96f, 0.93f, 0.86f, 1});  // the end-of-match panels and the options
const Rgb kCloseRed = Of(Color{0.85f, 0.3f, 0.25f, 1});
const Rgb kOrange = Of(Color{0.878f, 0.478f, 0.184f, 1});

// The plate of the tray's route dice.
Rgb DicePlate() {
    return Of(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::None, "Dice"));
}

class Screenshot : public MatchScreenTest {
protected:
    explicit Screenshot(bool landscape = false, const ZEVRulesConfig* withController = nullptr)
        : MatchScreenTest(landscape, withController), landscape_(landscape) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }
    ~Screenshot() override { window.reset(); }
    void SetUp() override {
        ASSERT_TRUE(startError_.empty()) << startError_;
        platform::GameWindow::Options options;
        options.window.softwareRenderer = true;
        options.window.landscape = landscape_;
        options.audio = false;
        std::string error;
        window = platform::GameWindow::Open(engine, options, error);
        ASSERT_TRUE(window) << error;
    }

    // Frames of the fake clock, drawn only when captured: a software-drawn frame costs far more than a step.
    void Run(double seconds) {
        auto render = std::move(engine.render);
        engine.render = nullptr;
        Skip(seconds);
        engine.render = std::move(render);
    }
    void RunToEnd(platform::Coroutine routine) {
        auto render = std::move(engine.render);
        engine.render = nullptr;
        for (int frame = 0; frame < 2000 && engine.scheduler().IsRunning(routine); ++frame)
            engine.Step(kFrame);
        engine.render = std::move(render);
        EXPECT_FALSE(engine.scheduler().IsRunning(routine));
    }

    Picture Capture(const std::string& file) {
        Picture shot = window->Capture();
        auto png = platform::EncodePng(shot);
        EXPECT_TRUE(png);
        if (png) std::ofstream(file, std::ios::binary) << *png;  // kept in the build folder to look at
        return shot;
    }

    // The options panel opened by the menu button, then closed; the end of the match over the board.
    void OptionsThenGameOver(const std::string& side, Picture& options, Picture& over) {
        const std::string root = landscape_ ? "Landscape/" : "Portrait/";
        Tap(root + "MenuButton");
        Run(0.5);
        options = Capture("match-" + side + "-options.png");
        Tap(root + "OptionsSlot/OptionsPanel/Dialog/Close");
        EXPECT_FALSE(graphic->options->gameObject().activeSelf());
        auto ended =
            std::make_shared<GeneralConsequence>(0, ConsequenceId::GameEnded, std::vector<int32_t>{0},
                                                 controller.rules->CreateSnapshot(), InvalidType::None);
        RunToEnd(graphic->StartCoroutine(graphic->ApplyConsequence(ended)));
        Run(0.5);
        over = Capture("match-" + side + "-gameover.png");
    }

    bool landscape_;
    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};

TEST_F(Screenshot, PortraitAfterTheStartBanner) {
    const auto start = Start(BaseConfig(7, Expansion::None));
    ASSERT_TRUE(start);
    const auto routine = graphic->StartCoroutine(graphic->ApplyConsequence(start));
    Run(1.0);
    const Picture rolling = Capture("match-portrait-banner.png");
    RunToEnd(routine);
    Run(2.1);
    const Picture shot = Capture("match-portrait.png");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);

    // Mid-roll the banner's band lies over the board's centre and shows the turn in white.
    EXPECT_GT(CountNear(rolling, 190, 335, 350, 375, kWhite, 10), 150);
    const uint8_t* band = rolling.at(270, 480);
    EXPECT_LT(band[0] + band[1] + band[2], 3 * 110) << "the band is dark";
    // After it: the board's white cells at the centre, the first route die's plate in the tray, the menu
    // button, the turn counter, and the base game's blue watercolour at the edge.
    EXPECT_TRUE(Near(shot, 270, 330, kWhite, 4));
    EXPECT_TRUE(Near(shot, 200, 330, kWhite, 4));
    EXPECT_TRUE(Near(shot, 40, 615, DicePlate(), 12));
    EXPECT_TRUE(Near(shot, 60, 645, DicePlate(), 12));
    EXPECT_TRUE(Near(shot, 20, 20, kTeal, 6));
    EXPECT_GT(CountNear(shot, 96, 25, 240, 58, kWhite, 30), 80) << "the turn counter";
    const uint8_t* edge = shot.at(5, 480);
    EXPECT_GT(edge[2], edge[0] + 30) << "blue at the edge";

    Picture options, over;
    OptionsThenGameOver("portrait", options, over);
    // The options dialog over the middle at half the menu's size: its close button at the top right, the
    // leave button under the switches.
    EXPECT_TRUE(Near(options, 270, 690, kPanel, 6));
    EXPECT_TRUE(Near(options, 490, 272, kCloseRed, 8));
    EXPECT_TRUE(Near(options, 145, 600, kOrange, 8));
    EXPECT_FALSE(Near(options, 15, 690, kPanel, 20)) << "the screen shows beside the dialog";
    // At the end the tray left, the menu button went, and the result popup (on the theme's white popup
    // background) holds the final score's row, the share and the menu buttons.
    EXPECT_TRUE(Near(over, 56, 400, kWhite, 6));
    EXPECT_GT(CountNear(over, 72, 610, 468, 650, kTeal, 30), 3000) << "the final score's row";
    EXPECT_TRUE(Near(over, 90, 790, kTeal, 6)) << "share";
    EXPECT_TRUE(Near(over, 300, 790, kOrange, 8)) << "menu";
    EXPECT_FALSE(Near(over, 20, 20, kTeal, 40)) << "no menu button";
    EXPECT_FALSE(Near(over, 20, 700, DicePlate(), 40)) << "no tray: the share card lies there, shaded";
}

class ScreenshotLandscape : public Screenshot {
protected:
    ScreenshotLandscape() : Screenshot(true) {}
};

TEST_F(ScreenshotLandscape, LandscapeAfterTheStartBanner) {
    const auto start = Start(BaseConfig(7, Expansion::Desert));
    ASSERT_TRUE(start);
    const auto routine = graphic->StartCoroutine(graphic->ApplyConsequence(start));
    Run(1.0);
    Capture("match-landscape-banner.png");
    RunToEnd(routine);
    Run(2.1);
    const Picture shot = Capture("match-landscape.png");
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    // The board on the left with its white cells, the tray on the right with the first route die, the
    // menu button, and the desert's sand at the edge.
    EXPECT_TRUE(Near(shot, 300, 287, kWhite, 4));
    EXPECT_TRUE(Near(shot, 580, 40, DicePlate(), 12));
    EXPECT_TRUE(Near(shot, 600, 75, DicePlate(), 12));
    EXPECT_TRUE(Near(shot, 20, 20, kTeal, 6));
    EXPECT_GT(CountNear(shot, 94, 8, 240, 42, kWhite, 30), 80) << "the turn counter";
    const uint8_t* edge = shot.at(5, 270);
    EXPECT_GT(edge[0], edge[2] + 50) << "sand at the edge";

    Picture options, over;
    OptionsThenGameOver("landscape", options, over);
    EXPECT_TRUE(Near(options, 480, 470, kPanel, 6));
    EXPECT_TRUE(Near(options, 700, 62, kCloseRed, 8));
    EXPECT_TRUE(Near(options, 355, 390, kOrange, 8));
    // The share card beside the board carries the result: its final score's row, retry and share.
    EXPECT_TRUE(Near(over, 560, 320, kWhite, 6));
    EXPECT_GT(CountNear(over, 575, 350, 925, 382, kTeal, 30), 3000) << "the final score's row";
    EXPECT_TRUE(Near(over, 600, 440, kOrange, 8)) << "retry";
    EXPECT_TRUE(Near(over, 580, 500, kTeal, 6)) << "share";
    EXPECT_FALSE(Near(over, 20, 20, kTeal, 40)) << "no menu button";
    EXPECT_TRUE(Near(over, 580, 40, kWhite, 4)) << "the card, where the tray was";
}

// The whole screen with its controller: the start button over the board until it is tapped, then the first
// turn's banner and the tray.
const ZEVRulesConfig& WoodMatch() {
    static const ZEVRulesConfig config = BaseConfig(31, Expansion::Wood);
    return config;
}

class ScreenshotStart : public Screenshot {
protected:
    explicit ScreenshotStart(bool landscape = false) : Screenshot(landscape, &WoodMatch()) {}

    // The start screen, then the tap and the first turn; both captured.
    void StartByTap(const std::string& side, Picture& before, Picture& after) {
        ASSERT_TRUE(bridge);
        Run(0.5);
        before = Capture("match-" + side + "-start.png");
        EXPECT_TRUE(Near(before, 20, 20, kTeal, 6)) << "the menu button stays at hand before the start";
        auto* panel = platform::Object::FindObjectOfType<MatchStartPanel>();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(bridge->interactions->mainVelinaGo->activeSelf()) << "no input before the start";
        Tap((landscape_ ? "Landscape/" : "Portrait/") + std::string("StartPanel/StartButton"));
        EXPECT_TRUE(bridge->triggeredStart);
        Run(6.0);
        EXPECT_FALSE(panel->gameObject().activeSelf());
        EXPECT_FALSE(bridge->interactions->mainVelinaGo->activeSelf()) << "input after the first banner";
        after = Capture("match-" + side + "-started.png");
        // The forest's drawer starts closed; its button opens it on the expansion dice, and the other closes
        // it.
        const std::string root = landscape_ ? "Landscape/" : "Portrait/";
        GameObject* content = graphic->currentDiceManager->gameObject().FindChild("ExpansionPanel/Content");
        ASSERT_TRUE(content);
        EXPECT_FALSE(content->activeInHierarchy());
        EXPECT_FALSE(Node(root + "DrawerClose")->activeSelf());
        Tap(root + "DrawerOpen");
        Run(0.2);
        EXPECT_TRUE(content->activeInHierarchy());
        EXPECT_TRUE(Node(root + "DrawerClose")->activeSelf());
        EXPECT_FALSE(Node(root + "DrawerOpen")->activeSelf());
        for (const auto& box : graphic->currentDiceManager->expansionDiceGos) EXPECT_TRUE(box);
        drawer = Capture("match-" + side + "-drawer.png");
        Tap(root + "DrawerClose");
        Run(0.2);
        EXPECT_FALSE(content->activeInHierarchy());
        EXPECT_EQ(errors, std::vector<std::string>{});
    }
    Picture drawer;
};

TEST_F(ScreenshotStart, PortraitStartButtonThenTheFirstTurn) {
    Picture before, after;
    StartByTap("portrait", before, after);
    // The orange start button in the middle over the shaded board; then the board's white cells and the
    // forest's route dice plate in the tray.
    EXPECT_TRUE(Near(before, 160, 465, kOrange, 8));
    EXPECT_GT(CountNear(before, 200, 460, 340, 500, kWhite, 30), 60) << "its label";
    EXPECT_FALSE(Near(before, 270, 330, kWhite, 20)) << "the board is shaded";
    EXPECT_TRUE(Near(after, 270, 330, kWhite, 4));
    const Rgb plate = Of(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::Wood, "Dice"));
    EXPECT_TRUE(Near(after, 40, 615, plate, 12));
    const uint8_t* button = after.at(362, 562);
    EXPECT_TRUE(button[1] > button[0] + 30 && button[2] > button[0] + 30)
        << "the drawer's button on the tray's edge";
    // The drawer open: the two forest dice beside the route dice.
    EXPECT_GT(CountNear(drawer, 355, 600, 495, 665, Of(Color{0.96f, 0.93f, 0.86f, 1}), 25), 1500);
    EXPECT_LT(CountNear(after, 355, 600, 495, 665, Of(Color{0.96f, 0.93f, 0.86f, 1}), 25), 100);
}

class ScreenshotStartLandscape : public ScreenshotStart {
protected:
    ScreenshotStartLandscape() : ScreenshotStart(true) {}
};

TEST_F(ScreenshotStartLandscape, LandscapeStartButtonThenTheFirstTurn) {
    Picture before, after;
    StartByTap("landscape", before, after);
    EXPECT_TRUE(Near(before, 370, 265, kOrange, 8));
    EXPECT_TRUE(Near(after, 300, 287, kWhite, 4));
    const Rgb plate = Of(ZEVGraphicHelper::ColorMap()->UiColor(Expansion::Wood, "Dice"));
    EXPECT_TRUE(Near(after, 580, 40, plate, 12));
    // Teal, in whichever tint the pointer left it.
    const uint8_t* button = after.at(858, 342);
    EXPECT_TRUE(button[1] > button[0] + 30 && button[2] > button[0] + 30)
        << "the drawer's button under its column";
    EXPECT_GT(CountNear(drawer, 860, 20, 940, 330, Of(Color{0.96f, 0.93f, 0.86f, 1}), 25), 2000);
    EXPECT_LT(CountNear(after, 860, 20, 940, 330, Of(Color{0.96f, 0.93f, 0.86f, 1}), 25), 100);
}

}  // namespace
}  // namespace MatchTest
