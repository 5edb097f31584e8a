/*
 * Checks the screen, system, quality, application and random-number calls against the headless
 * device of the test engine. Most tests go through the static calls and compare what the getters
 * or the device's fields then hold; some write device fields directly, or install an address
 * opener, to play other hardware. Out-of-range arguments are part of the checks, since callers
 * rely on their being clamped or ignored.
 */
#include <gtest/gtest.h>

#include "platform/Application.h"
#include "platform/Journal.h"
#include "platform/QualitySettings.h"
#include "platform/Random.h"
#include "platform/SystemInfo.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"

namespace platform {
namespace {

class DeviceTest : public testing::EngineTest {};

TEST_F(DeviceTest, HeadlessDeviceIsAPortraitPhoneATestCanChange) {
    EXPECT_EQ(Screen::currentResolution(), (Resolution{1080, 1920, 60}));
    EXPECT_EQ(Screen::resolutions(), (std::vector<Resolution>{{1080, 1920, 60}}));
    EXPECT_GT(Screen::dpi(), 0.0f);
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_FALSE(Application::version().empty());
    EXPECT_NE(Application::version(), "0.0.0");  // the build passes the project's version in

    // Written straight into the device after the getters have been read once, so a getter that
    // kept its first answer would fail here.
    engine.device().dpi = 0;
    engine.device().systemMemorySize = 1024;
    engine.device().display = {2048, 1536, 60};
    EXPECT_EQ(Screen::dpi(), 0.0f);
    EXPECT_EQ(SystemInfo::systemMemorySize(), 1024);
    EXPECT_EQ(Screen::currentResolution().width, 2048);

    engine.device().userName = "ada";
    EXPECT_EQ(SystemInfo::deviceUserName(), "ada");
}

TEST_F(DeviceTest, TheGamesResolutionIsKeptWithItsMode) {
    // The flag tells a size chosen by the game from the device's own; SetResolution must raise it.
    EXPECT_FALSE(engine.device().resolutionSetByGame);
    Screen::SetResolution(540, 1200, true, 30);
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 1200);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::refreshRate(), 30);
    EXPECT_TRUE(engine.device().resolutionSetByGame);
    // Each argument is clamped by itself: width 0 and height -5 become 1, and refresh rate -1
    // becomes 0.
    Screen::SetResolution(0, -5, false, -1);  // never a zero-sized screen
    EXPECT_EQ(Screen::width(), 1);
    EXPECT_EQ(Screen::height(), 1);
    EXPECT_FALSE(Screen::fullScreen());
    EXPECT_EQ(Screen::refreshRate(), 0);
}

TEST_F(DeviceTest, OrientationSleepAndQualityAreStoredAsAsked) {
    Screen::SetAutorotateToPortrait(false);
    Screen::SetAutorotateToPortraitUpsideDown(false);
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    Screen::SetOrientation(ScreenOrientation::Unknown);  // not an orientation one can ask for
    // The request for Unknown was ignored, so the earlier LandscapeRight stands.
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LandscapeRight);
    EXPECT_FALSE(Screen::autorotateToPortrait());
    EXPECT_FALSE(Screen::autorotateToPortraitUpsideDown());
    // The landscape flags were not touched, so they show their default and that each direction is
    // kept separately.
    EXPECT_TRUE(Screen::autorotateToLandscapeLeft());
    EXPECT_TRUE(Screen::autorotateToLandscapeRight());

    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::SystemSetting);
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::NeverSleep);

    QualitySettings::SetVSyncCount(2);
    QualitySettings::SetGlobalTextureMipmapLimit(1);
    EXPECT_EQ(QualitySettings::vSyncCount(), 2);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 1);
    // Both settings are clamped instead of refused: -3 becomes 0, and 99 becomes the highest
    // mipmap limit, 4.
    QualitySettings::SetVSyncCount(-3);
    QualitySettings::SetGlobalTextureMipmapLimit(99);
    EXPECT_EQ(QualitySettings::vSyncCount(), 0);
    EXPECT_EQ(QualitySettings::globalTextureMipmapLimit(), 4);

    Application::SetRunInBackground(true);
    EXPECT_TRUE(Application::runInBackground());
}

TEST_F(DeviceTest, AddressesAreRecordedAndHandedToTheOpener) {
    Journal::Enable(true);
    EXPECT_TRUE(Application::OpenURL("https://example.org/terms"));  // headless: recorded only

    std::vector<std::string> handed;
    // The opener holds a reference to the local list, so it may be called only while this test
    // runs.
    engine.device().openURL = [&](std::string_view url, std::string& error) {
        handed.emplace_back(url);
        // Set for accepted addresses too, which shows that OpenURL follows the returned bool and
        // not the error text.
        error = "refused";
        return url.starts_with("https://");
    };
    EXPECT_TRUE(Application::OpenURL("https://example.org/privacy"));
    EXPECT_FALSE(Application::OpenURL("file:///etc/passwd"));
    EXPECT_EQ(handed, (std::vector<std::string>{"https://example.org/privacy", "file:///etc/passwd"}));
    // The journal has three entries where the opener saw two: the first address came before the
    // opener was installed, and the refused one is recorded as well.
    EXPECT_EQ(Journal::Details("url"),
              (std::vector<std::string>{"https://example.org/terms", "https://example.org/privacy",
                                        "file:///etc/passwd"}));

    EXPECT_FALSE(engine.device().quitRequested);
    // Quit only raises a flag on the device, so the test can go on and read it.
    Application::Quit();
    EXPECT_TRUE(engine.device().quitRequested);
}

TEST_F(DeviceTest, GeneralRandomRepeatsForASeedAndKeepsItsBounds) {
    auto draw = [] {
        std::vector<int> values;
        // The upper bound is exclusive: Range(-3, 4) draws from -3 to 3.
        for (int i = 0; i < 50; ++i) values.push_back(Random::Range(-3, 4));
        return values;
    };
    Random::InitState(7);
    const auto first = draw();
    // The same seed again must bring back the same 50 numbers in the same order.
    Random::InitState(7);
    EXPECT_EQ(draw(), first);
    for (int v : first) {
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 4);
    }
    // An empty or reversed range gives its first argument, so 5 comes back for both (5, 5) and (5,
    // 2).
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    for (int i = 0; i < 50; ++i) {
        // The float draw includes 0 and leaves out 1, so scaling it by a count stays below that
        // count for small counts.
        const float v = Random::value();
        EXPECT_GE(v, 0.0f);
        EXPECT_LT(v, 1.0f);
    }
}

}  // namespace
}  // namespace platform
