#include "apps/game/tests/WindowedBoot.h"
#include "platform/input/Screen.h"
#include "platform/sdl/tests/PixelProbe.h"
#include "platform/ui/RectLayout.h"
#include "social/FriendGraphicSlot.h"
#include "social/tests/OnlineResultsScene.h"

namespace {

using platform::testing::Rgb;
namespace probe = platform::testing::probe;

class AcknowledgeResultsScreenshot : public WindowedBoot<OnlineResultsScene> {
protected:
    // A node's centre in the picture (its y counted from the top).
    std::pair<int, int> Centre(const platform::GameObject& node, const platform::Picture& shot) const {
        const auto c = platform::rect::WorldBounds(node).center();
        const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
        return {static_cast<int>(c.x * scale), shot.height - 1 - static_cast<int>(c.y * scale)};
    }
};

// The popup at the end of the recap: the first row ranked "#1" at the top of the list, the bar in its
// settled colour.
TEST_F(AcknowledgeResultsScreenshot, TheRecapsEnd) {
    BootInWindow();
    if (HasFatalFailure()) return;
    const Played played = PlayTwoPlayerGame("", false, true);
    const Game game = Completed(played.id);
    ASSERT_TRUE(game);
    AcknowledgeResults* popup = OpenResults(*game, MarkSeen(*game));
    ASSERT_TRUE(popup);
    Seconds(4);
    const platform::Picture shot = Shot("results-popup.png");

    // The settled fill at the bar's left end.
    const auto& bar = popup->playerExperienceSlider->gameObject();
    const auto bounds = platform::rect::WorldBounds(bar);
    const float scale = static_cast<float>(shot.width) / static_cast<float>(platform::Screen::width());
    const int y = shot.height - 1 - static_cast<int>(bounds.center().y * scale);
    const int left = static_cast<int>((bounds.x + 6) * scale);
    EXPECT_TRUE(probe::ColourNear(shot, left, y, probe::ToRgb(RecapRules::kSettledFill), 30));

    // The first row sits above the second and says "#1" in teal.
    ASSERT_EQ(popup->instantiatedLeaderboardSlots.size(), 2u);
    const auto& first = *popup->instantiatedLeaderboardSlots[0];
    EXPECT_EQ(first.rankText->text(), "#1");
    const auto [fx, fy] = Centre(first.gameObject(), shot);
    const auto [sx, sy] = Centre(popup->instantiatedLeaderboardSlots[1]->gameObject(), shot);
    EXPECT_LT(fy, sy);
    EXPECT_EQ(fx, sx);
    const auto [rx, ry] = Centre(first.rankText->gameObject(), shot);
    EXPECT_GT(probe::CountNear(shot, rx - 20, ry - 12, rx + 20, ry + 12, {45, 134, 136}, 60), 3)
        << "the rank's digits";
}

}  // namespace
