/*
 * Sorts the device into layout categories from values read from the platform's Screen. The
 * physical diagonal, display pixels divided by DPI, separates phones from tablets, and that choice
 * selects resource paths and suffixes. The ratio category is independent of it and uses the
 * application screen's pixels alone. The pure rules take their inputs as arguments, while the
 * other methods fetch the current values and pass them on.
 */
#include "app/DeviceInfo.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "platform/Debug.h"
#include "platform/input/Screen.h"

namespace StudioBrisvane::Utils {

namespace {

constexpr float kInfinite = std::numeric_limits<float>::infinity();

// A display that reports no usable DPI has no known size: it counts as infinitely large.
bool KnowsItsSize(float dpi) {
    return std::isfinite(dpi) && dpi > 0;
}

}  // namespace

float DeviceInfo::DPI() {
    return platform::Screen::dpi();
}

float DeviceInfo::Aspect() {
    const int height = platform::Screen::height();
    return height > 0 ? static_cast<float>(platform::Screen::width()) / static_cast<float>(height) : 0.0f;
}

platform::Vector2 DeviceInfo::GetScreenPhysicalSize() {
    const float dpi = DPI();
    if (!KnowsItsSize(dpi)) return {kInfinite, kInfinite};
    const platform::Resolution display = platform::Screen::currentResolution();
    return {static_cast<float>(display.width) / dpi, static_cast<float>(display.height) / dpi};
}

// 1080 by 2400 pixels at 400 DPI is 2.7 by 6 inches, a diagonal of about 6.58.
float DeviceInfo::PhysicalDiagonal(platform::Resolution display, float dpi) {
    if (!KnowsItsSize(dpi)) return kInfinite;
    const float height = static_cast<float>(display.height) / dpi;
    const float width = static_cast<float>(display.width) / dpi;
    return std::sqrt(height * height + width * width);
}

float DeviceInfo::DebugPhysicalDiagonal() {
    return PhysicalDiagonal(platform::Screen::currentResolution(), DPI());
}

// An infinite diagonal, from a display without usable DPI, lands in tablet. Zero, negative and NaN
// values fail both comparisons and give unknown.
DeviceInfo::DeviceCategory DeviceInfo::CategoryOfDiagonal(float inches) {
    if (inches > 6.99f) return DeviceCategory::tablet;
    if (inches > 0) return DeviceCategory::phone;
    return DeviceCategory::unknown;
}

DeviceInfo::DeviceCategory DeviceInfo::GetDeviceCategory() {
    const float diagonal = DebugPhysicalDiagonal();
    std::ostringstream line;
    line << diagonal;
    platform::Debug::Log(line.str());
    return CategoryOfDiagonal(diagonal);
}

DeviceInfo::RatioCategory DeviceInfo::CategoryOfScreen(int width, int height) {
    // Keeps the division below away from a zero height.
    if (height <= 0 || width < 0) return RatioCategory::unknown;
    const float r = static_cast<float>(width) / static_cast<float>(height);
    // The first matching bound wins, so the tests must stay in ascending order. 1080 by 1920 is
    // 0.5625 and gives r916; 3 by 4 is 0.75 and gives r34. Ratios from 0.76 up to and including
    // 1.0 match nothing and end as unknown.
    if (r < 0.47f) return RatioCategory::r916;
    if (r < 0.52f) return RatioCategory::iphoneX;
    if (r < 0.60f) return RatioCategory::r916;
    if (r < 0.64f) return RatioCategory::r1016;
    if (r < 0.70f) return RatioCategory::r23;
    if (r < 0.76f) return RatioCategory::r34;
    if (r > 1.0f) return RatioCategory::landscape;
    return RatioCategory::unknown;
}

DeviceInfo::RatioCategory DeviceInfo::ScreenRatioCategory() {
    return CategoryOfScreen(platform::Screen::width(), platform::Screen::height());
}

std::string DeviceInfo::GetDeviceDependentPrefabLoadPath(std::string_view commonPath,
                                                         std::string_view namePrefix) {
    // Read once so that folder and suffix agree: "UI" and "Menu" give "UI/Phone/Menu_phone" on a
    // phone. Every other category, unknown included, takes the tablet form.
    const bool phone = GetDeviceCategory() == DeviceCategory::phone;
    return std::string(commonPath) + (phone ? "/Phone/" : "/Tablet/") + std::string(namePrefix) +
           (phone ? "_phone" : "_tablet");
}

std::string DeviceInfo::AppendDeviceDependentSuffix(std::string_view path) {
    return std::string(path) + (GetDeviceCategory() == DeviceCategory::phone ? "_phone" : "_tablet");
}

bool DeviceInfo::IsIPhoneStyleScreen() {
    const DeviceCategory category = GetDeviceCategory();
    return category == DeviceCategory::phone || category == DeviceCategory::phablet;
}

const char* ToString(DeviceInfo::RatioCategory category) {
    switch (category) {
        case DeviceInfo::RatioCategory::r916:
            return "r916";
        case DeviceInfo::RatioCategory::r1016:
            return "r1016";
        case DeviceInfo::RatioCategory::r23:
            return "r23";
        case DeviceInfo::RatioCategory::r34:
            return "r34";
        case DeviceInfo::RatioCategory::landscape:
            return "landscape";
        case DeviceInfo::RatioCategory::iphoneX:
            return "iphoneX";
        case DeviceInfo::RatioCategory::unknown:
            break;
    }
    // Reached by unknown and by values outside the enum.
    return "unknown";
}

}  // namespace StudioBrisvane::Utils
