#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/menu/MenuLogic.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/sdl/tests/XvfbDisplay.h"

namespace {

using platform::testing::Rgb;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 12) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 40) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

constexpr Rgb kBackdropTop{41, 79, 102};
constexpr Rgb kTile{245, 235, 212};
constexpr Rgb kOrange{224, 122, 47};
constexpr Rgb kWhite{255, 255, 255};

class MenuScreenshotTest : public BootFixture {
protected:
    static void SetUpTestSuite() {
        display_ = std::make_unique<platform::testing::XvfbDisplay>();
        std::string error;
        if (!display_->Start(error)) startError_ = error;
    }
    static void TearDownTestSuite() { display_.reset(); }

    void SetUp() override { ASSERT_TRUE(startError_.empty()) << startError_; }
    ~MenuScreenshotTest() override { window.reset(); }

    // The game in its window, a second after the menu appeared (the splash has gone, the intro played).
    platform::Picture MainMenu(bool landscape, const char* file) {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        platform::GameWindow::Options options;
        options.window.landscape = landscape;
        options.window.softwareRenderer = true;
        std::string error;
        window = platform::GameWindow::Open(*engine, options, error);
        EXPECT_TRUE(window) << error;
        if (!window) return {};
        Boot::Options boot;
        boot.landscape = landscape;
        Boot::Start(*engine, boot);
        EXPECT_TRUE(Boot::RunUntilMainMenu(*engine).shown);
        Frames(70);
        platform::Picture shot = window->Capture();
        if (auto png = platform::EncodePng(shot)) std::ofstream(file, std::ios::binary) << *png;
        return shot;
    }

    static inline std::unique_ptr<platform::testing::XvfbDisplay> display_;
    static inline std::string startError_;
    std::unique_ptr<platform::GameWindow> window;
};

// Portrait 540 × 960; the layout is made for 1080 × 1920, so every length below is half the template's.
TEST_F(MenuScreenshotTest, PortraitMainMenu) {
    const platform::Picture shot = MainMenu(false, "menu-portrait.png");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(Near(shot, 6, 4, kBackdropTop));
    EXPECT_TRUE(Near(shot, 307, 167, kTile));        // the emblem's tile, beside its road and railway
    EXPECT_TRUE(Near(shot, 450, 372, kOrange, 30));  // the first mode button, right of its label
    EXPECT_GT(CountNear(shot, 160, 360, 450, 412, kWhite), 150);  // its label
    EXPECT_GT(CountNear(shot, 80, 360, 130, 412, kWhite), 100);   // its icon
}

// Landscape 960 × 540 for a 1920 × 1080 layout.
TEST_F(MenuScreenshotTest, LandscapeMainMenu) {
    const platform::Picture shot = MainMenu(true, "menu-landscape.png");
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 540);
    EXPECT_TRUE(Near(shot, 6, 4, kBackdropTop));
    EXPECT_TRUE(Near(shot, 306, 217, kTile));
    EXPECT_TRUE(Near(shot, 830, 60, kOrange, 30));
    EXPECT_GT(CountNear(shot, 540, 48, 830, 100, kWhite), 150);
}

}  // namespace
