/*
 * Checks how pixel size and DPI become a ratio category, a phone or tablet category, and the asset
 * names built from them. The fixture writes the display straight into the engine's device, and the
 * static DeviceInfo queries then read it, so a Display call has to come before the expectations
 * that depend on it. A log subscriber collects console lines, which lets one test read the
 * computed diagonal back from the logged text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/DeviceInfo.h"
#include "platform/Debug.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"

using StudioBrisvane::Utils::DeviceInfo;
using Device = DeviceInfo::DeviceCategory;
using Ratio = DeviceInfo::RatioCategory;

namespace {

class DeviceInfoTest : public platform::testing::EngineTest {
protected:
    DeviceInfoTest() {
        // The callback captures this, so the id is kept and the destructor unsubscribes; a log
        // line arriving later would otherwise write into a destroyed fixture. The line arrives as
        // a view and is stored as an owned string.
        subscriber = platform::Debug::AddSubscriber(
            [this](platform::LogType, std::string_view line) { console.emplace_back(line); });
    }
    ~DeviceInfoTest() override { platform::Debug::RemoveSubscriber(subscriber); }

    void Display(int width, int height, float dpi) {
        engine.device().display = {width, height, 60};
        engine.device().dpi = dpi;
    }

    int subscriber = 0;
    std::vector<std::string> console;
};

TEST_F(DeviceInfoTest, RatioCategoriesOfScreens) {
    const struct {
        int width, height;
        Ratio expected;
    } cases[] = {
        {1080, 1920, Ratio::r916},   {1080, 2340, Ratio::r916},      {500, 1000, Ratio::iphoneX},
        {1536, 2048, Ratio::r34},    {2048, 1536, Ratio::landscape}, {1000, 1000, Ratio::unknown},
        {600, 1000, Ratio::r1016},   {640, 1000, Ratio::r23},        {700, 1000, Ratio::r34},
        {760, 1000, Ratio::unknown}, {1080, 0, Ratio::unknown},      {0, 0, Ratio::unknown},
    };
    // The categories do not follow the ratio in order: 1080x2340 (0.46) reads as r916 although
    // 500x1000 (0.5) reads as iphoneX. A wider than tall screen is landscape, a square one is
    // unknown, and a zero height gives unknown instead of a division.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(DeviceInfo::CategoryOfScreen(c.width, c.height), c.expected);
    }
    platform::Screen::SetResolution(2048, 1536);
    EXPECT_EQ(DeviceInfo::ScreenRatioCategory(), Ratio::landscape);
    EXPECT_FLOAT_EQ(DeviceInfo::Aspect(), 2048.0f / 1536.0f);
}

TEST_F(DeviceInfoTest, DiagonalDecidesPhoneOrTablet) {
    EXPECT_EQ(DeviceInfo::CategoryOfDiagonal(6.99f), Device::phone);
    // nextafter gives the smallest float above 6.99, which proves that the phone limit includes
    // 6.99 itself.
    EXPECT_EQ(DeviceInfo::CategoryOfDiagonal(std::nextafter(6.99f, 7.0f)), Device::tablet);
    EXPECT_EQ(DeviceInfo::CategoryOfDiagonal(0.0f), Device::unknown);
    EXPECT_EQ(DeviceInfo::CategoryOfDiagonal(INFINITY), Device::tablet);

    // A 1080 × 1920 phone at 420 dpi: 5.25 inches, written to the console.
    Display(1080, 1920, 420);
    EXPECT_EQ(DeviceInfo::GetDeviceCategory(), Device::phone);
    ASSERT_FALSE(console.empty());
    // The diagonal in pixels is sqrt(1080² + 1920²) = 2202.9, and 2202.9 / 420 = 5.245. stof reads
    // the number at the start of the last logged line, so that line has to begin with the
    // diagonal.
    EXPECT_NEAR(std::stof(console.back()), 5.2450f, 1e-3f);
    EXPECT_EQ(DeviceInfo::GetDeviceDependentPrefabLoadPath("Pages", "Lobby"), "Pages/Phone/Lobby_phone");
    EXPECT_EQ(DeviceInfo::AppendDeviceDependentSuffix("Board"), "Board_phone");
    EXPECT_TRUE(DeviceInfo::IsIPhoneStyleScreen());

    // No DPI: an infinite diagonal, computed without dividing by zero.
    Display(1080, 1920, 0);
    EXPECT_TRUE(std::isinf(DeviceInfo::DebugPhysicalDiagonal()));
    EXPECT_TRUE(std::isinf(DeviceInfo::GetScreenPhysicalSize().x));
    EXPECT_EQ(DeviceInfo::GetDeviceCategory(), Device::tablet);
    EXPECT_EQ(DeviceInfo::GetDeviceDependentPrefabLoadPath("Pages", "Lobby"), "Pages/Tablet/Lobby_tablet");

    // A display without pixels is of no known kind, and takes the tablet's path.
    Display(0, 0, 420);
    EXPECT_EQ(DeviceInfo::GetDeviceCategory(), Device::unknown);
    EXPECT_EQ(DeviceInfo::GetDeviceDependentPrefabLoadPath("Pages", "Lobby"), "Pages/Tablet/Lobby_tablet");
    EXPECT_EQ(DeviceInfo::AppendDeviceDependentSuffix("Board"), "Board_tablet");
    EXPECT_FALSE(DeviceInfo::IsIPhoneStyleScreen());

    // The pixel diagonal is 2560, and 2560 / 264 = 9.7, well above the phone limit.
    Display(1536, 2048, 264);  // a 9.7-inch tablet
    EXPECT_EQ(DeviceInfo::GetDeviceCategory(), Device::tablet);
    const platform::Vector2 size = DeviceInfo::GetScreenPhysicalSize();
    EXPECT_NEAR(size.x, 1536.0f / 264, 1e-4f);
    EXPECT_NEAR(size.y, 2048.0f / 264, 1e-4f);
}

}  // namespace
