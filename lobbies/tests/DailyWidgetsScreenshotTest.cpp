#include <gtest/gtest.h>

#include <string>

#include "app/menu/MenuLogic.h"
#include "app/menu/MenuPlan.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "apps/game/tests/WindowedBoot.h"
#include "backend/LeaderboardManager.h"
#include "lobbies/DailyChallengePlan.h"
#include "lobbies/DailyDetailsPopup.h"
#include "lobbies/DailySlot.h"
#include "lobbies/RedeemPopup.h"
#include "lobbies/YesterdaySlot.h"
#include "platform/Resources.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "rules/assets/JsonAssetSource.h"

namespace {

using platform::GameObject;
using platform::testing::Rgb;

int CountNear(const platform::Picture& shot, int x0, int y0, int x1, int y1, Rgb want, int tolerance = 30) {
    return platform::testing::probe::CountNear(shot, x0, y0, x1, y1, want, tolerance);
}

class DailyWidgetsScreenshotTest : public WindowedBoot<BootFixture> {
protected:
    void Open() {
        BootInWindow();
        if (HasFatalFailure()) return;
        Frames(70);
        canvas = MenuLogic::Instance()->Element(MenuPlan::kPortraitCanvas);
        ASSERT_TRUE(canvas);
    }
    static ZEV::Rules::GameConfigSO Level(int32_t dayIndex) {
        ZEV::Rules::FileAssetSource assets(JUNCTION_ASSETS_DIR);
        return *assets.LoadGameConfig(DailyChallengePlan::LevelAssetPath(dayIndex));
    }

    GameObject* canvas = nullptr;
};

TEST_F(DailyWidgetsScreenshotTest, TheRowsAndTheDetails) {
    Open();
    if (HasFatalFailure()) return;
    Verdax::LeaderboardManager logic;
    // Today's row over yesterday's, as the daily page stacks them.
    auto* today = platform::Object::Instantiate(
        *platform::Resources::LoadTemplate("LayoutElements/Proto/DailySlot"), canvas);
    today->transform.anchoredPosition = {0, 400};
    ZEV::Rules::GameConfigSO rules = Level(4);
    rules.useCustomBaseDices = true;
    rules.villagesScoreMultiplier = 0;
    rules.erroreScoreMultiplier = -1;
    today->GetComponent<DailySlot>()->Init(rules, false, {}, nullptr, &logic);
    auto* yesterday = platform::Object::Instantiate(
        *platform::Resources::LoadTemplate("LayoutElements/Proto/YesterdaySlot"), canvas);
    yesterday->transform.anchoredPosition = {0, -250};
    yesterday->GetComponent<YesterdaySlot>()->Init(Level(3), {}, 812, 4, "Ada", 640, 3, nullptr, &logic);
    const platform::Picture rows = Shot("daily-rows.png");

    platform::Object::Destroy(today);
    platform::Object::Destroy(yesterday);
    auto* popup = DailyDetailsPopup::Create(*canvas);
    ASSERT_TRUE(popup);
    popup->Init(rules, nullptr, true, 930, "Bea", 6, 4, 512, 4, false, {});
    const platform::Picture details = Shot("daily-details.png");

    const int w = rows.width, h = rows.height;
    // The today row's band (teal) in the upper half, yesterday's in the lower half.
    EXPECT_GT(CountNear(rows, 0, 0, w, h / 2, {45, 134, 136}), 2000);
    EXPECT_GT(CountNear(rows, 0, h / 2, w, h, {45, 134, 136}), 2000);
    // Markers: the zero mark (grey) and the negative mark (red) of the villages and errors rules.
    EXPECT_GT(CountNear(rows, 0, 0, w, h / 2, {204, 64, 56}, 25), 30);
    // The details: the orange play button in the lower part, the red close button at the top right.
    EXPECT_GT(CountNear(details, 0, h * 3 / 4, w, h, {224, 122, 47}), 3000);
    EXPECT_GT(CountNear(details, w * 3 / 4, 0, w, h / 4, {217, 77, 64}, 25), 300);
}

// The recap at its end: the total and the +0, the bar in its closing colour, the yesterday block on top.
TEST_F(DailyWidgetsScreenshotTest, TheRecapAtItsEnd) {
    Open();
    if (HasFatalFailure()) return;
    auto* node =
        platform::Object::Instantiate(*platform::Resources::LoadTemplate("Popups/Proto/RedeemPopup"), canvas);
    auto* popup = node->GetComponent<RedeemPopup>();
    ASSERT_TRUE(popup);
    popup->Init({});
    popup->postPlayerInfos.exp = 4600;
    popup->Show(1000, 2650, 1);
    Seconds(4.5);
    const platform::Picture shot = Shot("daily-recap.png");
    EXPECT_EQ(ui_probe::TextOf(popup->playerTotalRedeemedText->gameObject()),
              "2650<sprite name=\"IconStar\">");
    const int w = shot.width, h = shot.height;
    // The star sprites (gold) beside the total and in the gain line, in the upper half.
    EXPECT_GT(CountNear(shot, 0, 0, w, h / 2, {255, 199, 56}, 30), 100);
    // The experience bar, full of its closing colour (1, 0.83, 0) in the lower half.
    EXPECT_GT(CountNear(shot, 0, h / 2, w, h, {255, 212, 0}, 30), 500);
    // The acknowledge button (orange) at the bottom right of the dialog.
    EXPECT_GT(CountNear(shot, w / 2, h * 3 / 4, w, h, {224, 122, 47}), 2000);
}

}  // namespace
