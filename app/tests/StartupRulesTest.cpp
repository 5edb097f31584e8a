/*
 * Pins down the startup decisions as plain functions from values to results, with no engine or
 * stored settings involved. The cases sit on the limits, where a changed comparison would show
 * first.
 */
#include <gtest/gtest.h>

#include "app/startup/StartupRules.h"

using namespace StartupRules;

TEST(StartupRules, MemoryCheckRunsOnceAndSavesBatteryOnSmallDevices) {
    // The first argument is the stored check mark, the second the memory size. 1899 turns saving
    // on and 1900 does not; once marked, even 512 changes nothing.
    EXPECT_TRUE(PlanMemoryCheck(0, 1899).markChecked);
    EXPECT_TRUE(PlanMemoryCheck(0, 1899).saveBatteryAndDice);
    EXPECT_FALSE(PlanMemoryCheck(0, 1900).saveBatteryAndDice);
    EXPECT_FALSE(PlanMemoryCheck(1, 512).markChecked);
    EXPECT_FALSE(PlanMemoryCheck(1, 512).saveBatteryAndDice);
    EXPECT_TRUE(NeedsWipe("false"));
    EXPECT_FALSE(NeedsWipe("true"));
    EXPECT_FALSE(NeedsWipe(""));
}

TEST(StartupRules, BuildNumberIsTheIntegerAfterTheFirstB) {
    EXPECT_EQ(BuildNumber("0.1.0b1"), 1);
    EXPECT_EQ(BuildNumber("v1.4.1b141\n"), 141);
    // Everything after the first b must form the number, apart from a trailing newline: in 1b2b3
    // the rest is 2b3, which gives no value.
    for (const char* broken : {"0.1.0", "0.1.0b", "1b2b3", "0.1.0bx", ""}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(BuildNumber(broken), std::nullopt);
    }
}

TEST(StartupRules, FrameRateVsyncAndResolutionFollowTheBatterySaver) {
    EXPECT_EQ(FrameSettingsFor(true).frameRate, 30);
    EXPECT_EQ(FrameSettingsFor(true).vSyncCount, 2);
    EXPECT_EQ(FrameSettingsFor(true).textureLimit, 1);
    EXPECT_EQ(FrameSettingsFor(false).frameRate, 60);
    EXPECT_EQ(FrameSettingsFor(false).vSyncCount, 1);
    EXPECT_EQ(FrameSettingsFor(false).textureLimit, 0);

    const std::vector<Size> modes{{1280, 720}, {2400, 1080}, {1920, 1080}, {2400, 1200}};
    // From width 1080 the choice moves to 1280, then 2400x1080; 2400x1200 is no wider and loses.
    EXPECT_EQ(StartSize({1080, 2400}, modes, false), (Size{2400, 1080}));  // strictly wider only
    EXPECT_EQ(StartSize({540, 960}, modes, true), (Size{540, 960}));       // the desktop keeps its window
    EXPECT_EQ(StartSize({3000, 100}, modes, false), (Size{3000, 100}));
    EXPECT_EQ(MenuSize({2400, 1080}, true), (Size{1200, 540}));
    // Halving drops the remainder: 1081 becomes 540 and 541 becomes 270.
    EXPECT_EQ(MenuSize({1081, 541}, true), (Size{540, 270}));
    EXPECT_EQ(MenuSize({2400, 1080}, false), (Size{2400, 1080}));
    EXPECT_TRUE(NewsDue(3, 2));
    EXPECT_FALSE(NewsDue(3, 3));
}

TEST(StartupRules, OnlyHttpAndHttpsAddressesOpen) {
    for (const char* good : {"https://example.org/x", "http://localhost:8787", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(IsWebAddress(good)) << good;
    // A scheme alone, a space in the host or a missing scheme is refused, while the scheme's
    // letter case does not matter.
    for (const char* bad : {"", "https://", "ftp://example.org", "file:///etc/passwd", "javascript:alert(1)",
                            "https://exa mple.org", "example.org"})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;
}
