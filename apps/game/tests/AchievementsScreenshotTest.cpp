/*
 * Checks by pixel colour that unlocked achievements stand out from locked ones on the achievements
 * page. The test unlocks two and brings a third to 40%, opens the page through the menu, and
 * counts pixels near the expected colours inside fixed rectangles of one screenshot.
 */
#include <gtest/gtest.h>

#include "app/menu/AchievementsScreen.h"
#include "app/menu/MenuLogic.h"
#include "app/tests/UiProbe.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/services/GameServices.h"

namespace {

using platform::testing::Rgb;

constexpr Rgb kTeal{45, 134, 136};
constexpr Rgb kInk{27, 27, 27};
constexpr Rgb kDimmedTeal{155, 188, 180};  // the teal at the locked rows' opacity over the panel

class AchievementsScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    void Tap(const char* label) {
        auto found = ui_probe::ButtonsLabelled(label);
        ASSERT_FALSE(found.empty()) << label;
        ui_probe::Tap(*engine, found.front()->gameObject());
        // Two frames let the tap take effect before the next look-up.
        Frames(2);
    }
};

// Portrait 540 × 960 for a 1080 × 1920 layout: every length is half the template's.
TEST_F(AchievementsScreenshotTest, UnlockedRowsStandOutOfTheDimmedOnes) {
    BootInWindow();
    Frames(70);
    ASSERT_TRUE(platform::GameServices::IsSignedIn());
    platform::GameServices::UnlockAchievement("ZEVACH_1");
    platform::GameServices::UnlockAchievement("ZEVACH_2");
    platform::GameServices::IncrementAchievement("ZEVACH_5", 40);
    Tap("More");
    Tap("Achievements");
    ASSERT_EQ(MenuLogic::Instance()->LastPageIdentifier(), "Achievements");
    const platform::Picture shot = Shot("achievements-portrait.png");
    const auto count = [&](int x0, int y0, int x1, int y1, Rgb want, int tolerance = 30) {
        return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
    };
    EXPECT_GT(count(155, 72, 385, 105, kTeal), 200);     // the title
    EXPECT_GT(count(230, 130, 305, 157, kInk, 60), 50);  // "2 / 83"
    // Rows of 60 pixels from y 178, 8 apart: Flawless and Master 50 unlocked, the rest dimmed.
    EXPECT_TRUE(platform::testing::probe::ColourNear(shot, 300, 195, {255, 255, 255}, 6));
    for (int row : {0, 1}) {
        // Rows repeat every 68 pixels (60 high, 8 apart), and 197 lies 19 below the first row's
        // top at 178, so row 1 is read from y 265.
        const int y = 197 + row * 68;
        EXPECT_GT(count(115, y, 200, y + 22, kInk, 60), 50) << row;   // the title
        EXPECT_GT(count(405, y, 490, y + 22, kTeal, 30), 40) << row;  // "Unlocked"
    }
    // Row 4, counted from 0, is the one at 40%; progress short of the goal leaves it as dimmed as
    // the untouched rows 2 and 8.
    for (int row : {2, 4, 8}) {
        const int y = 197 + row * 68;
        // Zero is required: a single pixel as dark as full ink would mean the title is not dimmed.
        EXPECT_EQ(count(115, y, 200, y + 22, kInk, 60), 0) << row;
        EXPECT_EQ(count(405, y, 490, y + 22, kTeal, 30), 0) << row;
        EXPECT_GT(count(405, y, 490, y + 22, kDimmedTeal, 30), 20) << row;  // "Locked", "40%"
    }
}

}  // namespace
