/*
 * Walks through the real menu to the achievements page and compares its texts, transparency and
 * scrolling height with what GameServices holds. The fixture adds the way to the page and lookups
 * by achievement key on top of the menu helpers it inherits. Unlocks are made before the page is
 * opened, because the page is expected to show the state at the time of the visit; the second test
 * replaces the stored reports with cut-off JSON instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/LocalizationManager.h"
#include "app/menu/AchievementsScreen.h"
#include "app/tests/MenuShellSupport.h"
#include "platform/services/GameServices.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"

using platform::GameObject;
using platform::GameServices;
using ui_probe::FindNamed;
using ui_probe::TextOf;

namespace {

class AchievementsScreenTest : public MenuShellTest {
protected:
    // Expects to start where the "More" button can be tapped. The page check is an EXPECT because
    // a fatal assertion cannot be used in a function that returns a value.
    GameObject& OpenAchievements() {
        Tap(ButtonLabelled("More"));
        Tap(ButtonLabelled("Achievements"));
        Frames(3);
        EXPECT_EQ(Menu().LastPageIdentifier(), "Achievements");
        return Page("Achievements");
    }
    GameObject& Row(GameObject& page, const char* key) { return Part(Part(page, "Content"), key); }
    std::string State(GameObject& page, const char* key) { return TextOf(Part(Row(page, key), "State")); }
    float Alpha(GameObject& page, const char* key) {
        auto* group = Row(page, key).GetComponent<platform::CanvasGroup>();
        // A row without a group gives -1, which matches neither of the alphas compared below, so a
        // missing component fails the test instead of crashing it.
        return group ? group->alpha : -1;
    }
};

TEST_F(AchievementsScreenTest, ShowsEveryAchievementWithWhatTheServicesHold) {
    GameServices::SignIn({});
    Frames(2);
    ASSERT_TRUE(GameServices::IsSignedIn());
    // Two unlocks and one partial step make three different states: "Unlocked" twice in the count,
    // "40%" for the fifth row, and "Locked" for rows left alone.
    GameServices::UnlockAchievement("ZEVACH_1");
    GameServices::UnlockAchievement("ZEVACH_2");
    GameServices::IncrementAchievement("ZEVACH_5", 40);

    OpenMenu();
    GameObject& page = OpenAchievements();
    EXPECT_EQ(TextOf(Part(page, "Title")), LocalizationManager::LocalizedString("MENU_TITLE_ACHIEVEMENTS"));
    EXPECT_EQ(TextOf(Part(page, "Count")), "2 / 83");
    EXPECT_EQ(Part(page, "Content").childCount(), 83);

    EXPECT_EQ(TextOf(Part(Row(page, "ZEVACH_2"), "Title")), "Master 50");
    EXPECT_EQ(State(page, "ZEVACH_1"), "Unlocked");
    EXPECT_EQ(State(page, "ZEVACH_2"), "Unlocked");
    EXPECT_EQ(State(page, "ZEVACH_5"), "40%");
    EXPECT_EQ(State(page, "ZEVACH_83"), "Locked");
    EXPECT_FLOAT_EQ(Alpha(page, "ZEVACH_2"), 1.0f);
    EXPECT_FLOAT_EQ(Alpha(page, "ZEVACH_5"), AchievementsScreen::kLockedAlpha);
    // Trophy pictures count from 0 while the keys count from 1, so key 83 takes picture 82.
    EXPECT_EQ(Part(Row(page, "ZEVACH_83"), "Icon").GetComponent<platform::Image>()->sprite,
              "Trophies/AllTrophies/Trophy_82");

    // Longer than its window, so it scrolls.
    platform::LayoutRebuilder::RebuildAll();
    EXPECT_GT(platform::rect::Size(Part(page, "Content")).y,
              3 * platform::rect::Size(Part(page, "Viewport")).y);

    // Back to More; a later unlock shows on the next visit.
    Tap(Part(page, "BackButton"));
    EXPECT_EQ(Menu().LastPageIdentifier(), "More");
    GameServices::UnlockAchievement("ZEVACH_5");
    Tap(ButtonLabelled("Achievements"));
    Frames(3);
    // The page is looked up again after reopening, so the checks do not lean on the reference from
    // the first visit. The count goes from 2 to 3.
    GameObject& again = Page("Achievements");
    EXPECT_EQ(TextOf(Part(again, "Count")), "3 / 83");
    EXPECT_EQ(State(again, "ZEVACH_5"), "Unlocked");
    EXPECT_TRUE(MissingKeys().empty());
}

TEST_F(AchievementsScreenTest, ABrokenReportsFileShowsNothingUnlocked) {
    OpenMenu();  // signs in, and the achievement registry reports its progress
    std::filesystem::create_directories(platform::ServiceLog::Folder());
    // The file is written after the menu has opened, so the progress reported at sign-in cannot
    // overwrite it. The unnamed stream closes at the end of this statement, which puts the text on
    // disk before the page is opened.
    std::ofstream(platform::ServiceLog::Folder() / GameServices::kReportsFile) << "{\"ZEVACH_1\": {\"unlo";
    GameObject& page = OpenAchievements();
    EXPECT_EQ(TextOf(Part(page, "Count")), "0 / 83");
    EXPECT_EQ(State(page, "ZEVACH_1"), "Locked");
}

}  // namespace
