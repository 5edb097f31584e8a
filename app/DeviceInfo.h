#pragma once

#include <string>
#include <string_view>

#include "platform/DeviceState.h"
#include "platform/Math.h"

namespace StudioBrisvane::Utils {

// Which layout a screen gets: the device category from the display's physical diagonal, the ratio
// category from the application screen's width over height. Both are read afresh on every call.
class DeviceInfo {
public:
    static constexpr float InchToCm = 2.54f;

    enum class DeviceCategory { unknown = 0, phone = 1, phablet = 2, tablet = 3, desktop = 4 };
    enum class RatioCategory {
        unknown = 0,
        r916 = 1,
        r1016 = 2,
        r23 = 3,
        r34 = 4,
        landscape = 5,
        iphoneX = 6
    };
    static constexpr int kRatioCategoryCount = 7;

    static float DPI();
    static float Aspect();  // 0 for a screen without height
    // The display's width and height in inches; infinite when the display reports no DPI.
    static platform::Vector2 GetScreenPhysicalSize();
    static float DebugPhysicalDiagonal();
    static DeviceCategory GetDeviceCategory();  // also writes the diagonal to the console
    static RatioCategory ScreenRatioCategory();

    static std::string GetDeviceDependentPrefabLoadPath(std::string_view commonPath,
                                                        std::string_view namePrefix);
    static std::string AppendDeviceDependentSuffix(std::string_view path);
    static bool IsIPhoneStyleScreen();

    // The rules behind the reads above, for any display.
    static float PhysicalDiagonal(platform::Resolution display, float dpi);
    static DeviceCategory CategoryOfDiagonal(float inches);
    static RatioCategory CategoryOfScreen(int width, int height);
};

// "r916", "landscape"...: the names layout setups use.
const char* ToString(DeviceInfo::RatioCategory category);

}  // namespace StudioBrisvane::Utils
