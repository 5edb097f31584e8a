#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A display mode: size in pixels and refresh rate (Hz; 0 when the display does not say).
struct Resolution {
    int width = 0, height = 0;
    int refreshRate = 0;
    bool operator==(const Resolution&) const = default;
};

enum class ScreenOrientation {
    Unknown,
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    AutoRotation
};

// Sleep timeouts other than a number of seconds.
namespace SleepTimeout {
inline constexpr int NeverSleep = -1;
inline constexpr int SystemSetting = -2;
}  // namespace SleepTimeout

// What the device reports and what the game asked of it, for one engine. Headless runs keep these values
// (a portrait phone) or those a test writes; the window backend fills the reported ones when it opens and
// applies the asked ones every frame. Screen, SystemInfo, Application and QualitySettings read and write it.
struct DeviceState {
    // Reported.
    float dpi = 420;
    Resolution display{1080, 1920, 60};
    std::vector<Resolution> resolutions{{1080, 1920, 60}};
    int systemMemorySize = 4096;  // MB
    std::string version;          // the build's version unless a test sets another
    std::string userName;         // empty: the login name of the account running the game

    // Asked by the game.
    bool fullScreen = false;
    int refreshRate = 0;
    bool resolutionSetByGame = false;  // from then on the window scales the game's resolution
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool autorotateToPortrait = true;
    bool autorotateToPortraitUpsideDown = true;
    bool autorotateToLandscapeLeft = true;
    bool autorotateToLandscapeRight = true;
    int sleepTimeout = SleepTimeout::SystemSetting;
    bool runInBackground = false;
    int vSyncCount = 1;
    int globalTextureMipmapLimit = 0;
    bool quitRequested = false;

    // The window's browser hand-off; without one an address is only recorded (journal kind "url").
    std::function<bool(std::string_view url, std::string& error)> openURL;
    // The window's file-manager hand-off for a folder; without one the share sheet only records.
    std::function<bool(const std::string& folder, std::string& error)> openFolder;
};

}  // namespace platform
