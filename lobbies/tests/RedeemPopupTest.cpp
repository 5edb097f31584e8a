/*
 * Plays the redeem recap on the game's own clock and reads its texts, sliders and buttons at
 * chosen moments. SetUp boots the game headless and places a fresh popup on the portrait canvas. A
 * test has to set the fetched experience before it calls Show with the points gained, the total
 * after them and yesterday's rank. The starting values are found by taking the gain away from the
 * end values, and the recap then counts back up to them.
 */
#include <gtest/gtest.h>

#include "app/ExpHelpers.h"
#include "app/menu/MenuLogic.h"
#include "app/menu/MenuPlan.h"
#include "app/tests/UiProbe.h"
#include "apps/game/Boot.h"
#include "apps/game/tests/BootFixture.h"
#include "lobbies/RedeemPopup.h"
#include "platform/Resources.h"

using platform::GameObject;

namespace {

// The recap on the engine's clock: the popup is placed as the daily page holds it and told its values.
class RedeemPopupTest : public BootFixture {
protected:
    void SetUp() override {
        Boot::Options options;
        options.headless = true;
        Boot(options);
        Seconds(1.2);
        GameObject* canvas = MenuLogic::Instance()->Element(MenuPlan::kPortraitCanvas);
        ASSERT_TRUE(canvas);
        const GameObject* source = platform::Resources::LoadTemplate("Popups/Proto/RedeemPopup");
        ASSERT_TRUE(source);
        popup = platform::Object::Instantiate(*source, canvas)->GetComponent<RedeemPopup>();
        ASSERT_TRUE(popup);
        // The callback counts instead of setting a flag, so a second acknowledgement from one tap
        // would show.
        popup->Init([this] { ++acknowledged; });
    }
    void Tap(const GameObject& node) {
        ui_probe::Tap(*engine, node);
        Frames(1);
    }
    static std::string Text(const platform::Ref<platform::Text>& text) {
        return ui_probe::TextOf(text->gameObject());
    }
    // A missing node counts as not shown.
    bool Shown(const GameObject* node) const { return node && node->activeInHierarchy(); }

    RedeemPopup* popup = nullptr;
    int acknowledged = 0;
};

TEST_F(RedeemPopupTest, TheRecapCountsThePointsThenTheExperience) {
    EXPECT_TRUE(Shown(&popup->gameObject()));
    EXPECT_TRUE(Shown(popup->leaderboardLoadingPatch.Get())) << "covered until the profile arrives";
    EXPECT_FLOAT_EQ(popup->playerRedeemSlider->value(), 1);
    // 1000 points for yesterday's first place, on top of 1650 redeemed before; 4600 experience after.
    const int32_t after = 4600, gain = 1000;
    // The gain serves for points and experience alike, so the experience starts at 4600 - 1000 =
    // 3600.
    const int32_t before = after - gain;
    // If both values lay in one level, the label would read the same before and after and its two
    // checks would prove nothing.
    ASSERT_LT(ExpHelpers::CalculateLevel(before), ExpHelpers::CalculateLevel(after))
        << "the fixture crosses a level";
    popup->postPlayerInfos.exp = after;
    // The total passed in already includes the gain, so the count starts at 2650 - 1000 = 1650.
    popup->Show(gain, 2650, 1);
    Frames(1);
    EXPECT_FALSE(Shown(popup->leaderboardLoadingPatch.Get()));
    EXPECT_EQ(Text(popup->playerTotalRedeemedText), "1650<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerTotalRedeemingText), "+1000");
    EXPECT_EQ(Text(popup->playerYesterdayGainLabel), "Points won yesterday: 1000<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerYesterdayRankText), "<sprite name=\"IconRank\"> Yesterday's rank #1");
    EXPECT_TRUE(Shown(popup->oldReedemWarningGo.Get())) << "2650 is more than yesterday's 1000";
    EXPECT_TRUE(Shown(popup->yesterdayHeaderGo.Get()));
    EXPECT_EQ(Text(popup->playerLevelLabel), std::to_string(ExpHelpers::CalculateLevel(before)));

    // Halfway through the points phase (after the 1.5 s pause).
    Seconds(1.5 + 0.75);
    const std::string half = Text(popup->playerTotalRedeemedText);
    EXPECT_NE(half, "1650<sprite name=\"IconStar\">");
    EXPECT_NE(half, "2650<sprite name=\"IconStar\">");
    // Half the slider after 0.75 s means that the points phase lasts 1.5 s. The text is only
    // required to lie between its two ends, as its exact value depends on the frame.
    EXPECT_NEAR(popup->playerRedeemSlider->value(), 0.5f, 0.05f);
    EXPECT_TRUE(popup->redeemParticles->isPlaying());

    // 0.75 s and 0.8 s make 1.55 s, just past the end of the points phase, so the total is
    // complete and the particles have stopped.
    Seconds(0.8);
    EXPECT_EQ(Text(popup->playerTotalRedeemedText), "2650<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerTotalRedeemingText), "+0");
    EXPECT_FALSE(popup->redeemParticles->isPlaying());

    // The clock now stands at about 4.55 s after Show: the pause, the points and the experience
    // have all run.
    Seconds(1.5);
    EXPECT_EQ(Text(popup->playerLevelLabel), std::to_string(ExpHelpers::CalculateLevel(after)));
    EXPECT_FALSE(Shown(&popup->skipRewardButton->gameObject())) << "the recap ended";
    auto* fill = popup->playerExperienceSlider->fillRect->GetComponent<platform::Image>();
    EXPECT_NEAR(fill->color.g, 0.83f, 0.01f) << "the closing fill colour";

    Tap(popup->acknowledgeButton->gameObject());
    EXPECT_EQ(acknowledged, 1);
    EXPECT_FALSE(Shown(&popup->gameObject()));
}

// Skipped in the first pause: both phases jump to their ends and the closing colour is left out. A player
// without a rank sees no yesterday block, whose texts are still filled.
TEST_F(RedeemPopupTest, SkippingJumpsToTheEnd) {
    popup->postPlayerInfos.exp = 100;
    // The gain is larger than both end values: 300 - 400 and 100 - 400 are negative, so points and
    // experience both start at 0. The rank of -1 stands for a player without one.
    popup->Show(400, 300, -1);
    Frames(2);
    EXPECT_FALSE(Shown(popup->yesterdayHeaderGo.Get()));
    EXPECT_EQ(Text(popup->playerYesterdayGainLabel), "Points won yesterday: 400<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerTotalRedeemedText), "0<sprite name=\"IconStar\">") << "clamped at 0";
    EXPECT_EQ(Text(popup->playerLevelLabel), std::to_string(ExpHelpers::CalculateLevel(0)));
    Tap(popup->skipRewardButton->gameObject());
    EXPECT_TRUE(popup->hasSkipped);
    // 1.6 s only just outlasts the opening pause of 1.5 s. The end values can be there by now only
    // if both counting phases were jumped over.
    Seconds(1.6);
    EXPECT_EQ(Text(popup->playerTotalRedeemedText), "300<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerTotalRedeemingText), "+0");
    EXPECT_EQ(Text(popup->playerLevelLabel), std::to_string(ExpHelpers::CalculateLevel(100)))
        << "the count-up ends on the fetched experience, not past it";
    auto* fill = popup->playerExperienceSlider->fillRect->GetComponent<platform::Image>();
    EXPECT_NEAR(fill->color.g, 0.83f, 0.01f) << "the template's colour: no running colour was set";
    EXPECT_FALSE(popup->redeemParticles->isPlaying());
}

}  // namespace

namespace {

// Points redeemed elsewhere meanwhile, or no own all-time entry: the page passes 0 and the recap still ends,
// uncovered, instead of waiting for values that never come.
TEST_F(RedeemPopupTest, NothingLeftToRedeemStillEnds) {
    popup->postPlayerInfos.exp = 500;
    // With a gain of 0 the start and end values coincide: the total stays 0 and the experience
    // 500. The loading cover must still go, and the skip button must vanish as it does after a
    // full recap.
    popup->Show(0, 0, 2);
    Seconds(4);
    EXPECT_FALSE(Shown(popup->leaderboardLoadingPatch.Get()));
    EXPECT_EQ(Text(popup->playerTotalRedeemedText), "0<sprite name=\"IconStar\">");
    EXPECT_EQ(Text(popup->playerTotalRedeemingText), "+0");
    EXPECT_EQ(Text(popup->playerLevelLabel), std::to_string(ExpHelpers::CalculateLevel(500)));
    EXPECT_FALSE(Shown(&popup->skipRewardButton->gameObject()));
}

}  // namespace
