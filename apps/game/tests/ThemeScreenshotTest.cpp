#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/menu/MenuLogic.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/ZEVScenes.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "platform/SceneManager.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/PictureCodec.h"
#include "platform/sdl/tests/PixelProbe.h"

namespace {

using platform::testing::Rgb;

::testing::AssertionResult Near(const platform::Picture& shot, int x, int y, Rgb want, int tolerance = 12) {
    return platform::testing::probe::ColourNear(shot, x, y, want, tolerance);
}

int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

// The game's window over Xvfb, booted to its main menu.
class ThemeScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    void SetUp() override {
        BootInWindow();
        Frames(70);
    }
    platform::Picture Shoot(const char* file) { return Shot(file, 0); }
};

// Portrait 540 × 960 for a 1080 × 1920 layout. The desert's home background: its sky, a cactus on the
// horizon at 30 % of the height, the railway and the road across the sand.
TEST_F(ThemeScreenshotTest, TheMainMenuInTheDesertTheme) {
    MenuLogic::Instance()->CurrentMenuExpansion(ZEV::Rules::Expansion::Desert);
    Frames(2);
    const platform::Picture shot = Shoot("theme-menu-desert.png");
    ASSERT_EQ(shot.width, 540);
    ASSERT_EQ(shot.height, 960);
    EXPECT_TRUE(Near(shot, 6, 4, {237, 158, 92}));    // the sky's top
    EXPECT_TRUE(Near(shot, 6, 950, {193, 137, 78}));  // the sand's bottom
    EXPECT_TRUE(Near(shot, 43, 630, {92, 148, 77}));  // a cactus
    EXPECT_TRUE(Near(shot, 46, 855, {92, 94, 102}));  // the road
    EXPECT_TRUE(Near(shot, 530, 766, {77, 51, 36}, 20)) << "a rail";
    EXPECT_TRUE(Near(shot, 450, 372, {224, 122, 47}, 30)) << "the first mode button stays in front";
}

// The loading page of a forest game, a second into the load: the forest's sky and ground, the railway the
// train runs on, and the loading wheel in front.
TEST_F(ThemeScreenshotTest, TheLoadingPageOfAForestGame) {
    LoadingScreenManager::Instance()->Show(ZEV::Rules::Expansion::Wood);
    Seconds(1);
    ASSERT_EQ(platform::SceneManager::GetActiveScene().buildIndex(), static_cast<int>(ZEVScenes::Loading));
    const platform::Picture shot = Shoot("theme-loading-wood.png");
    EXPECT_TRUE(Near(shot, 6, 4, {102, 158, 140}));  // the sky's top
    EXPECT_TRUE(Near(shot, 6, 950, {41, 77, 36}));   // the ground's bottom
    EXPECT_TRUE(Near(shot, 54, 540, {51, 115, 56})) << "a fir on the horizon";
    EXPECT_TRUE(Near(shot, 296, 681, {77, 51, 36}, 20)) << "a rail";
    EXPECT_GT(CountNear(shot, 200, 410, 340, 550, {224, 122, 47}), 2000) << "the wheel in front";
}

}  // namespace
