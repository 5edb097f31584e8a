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
#include "apps/game/tests/WindowedBoot.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/input/Screen.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"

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

class MenuScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    // The game in its window, a second after the menu appeared (the splash has gone, the intro played).
    platform::Picture MainMenu(bool landscape, const char* file) {
        Boot::Options boot;
        boot.landscape = landscape;
        BootInWindow(boot);
        if (!window) return {};
        Frames(70);
        return Shot(file, 0);
    }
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
