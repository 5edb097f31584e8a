#pragma once

#include <vector>

#include "platform/DeviceState.h"

namespace platform {

// The current engine's screen: the size in pixels that root interface nodes are laid out inside, and the
// display it is shown on (see DeviceState).
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);  // the window backend, or a test for a layout
    // The game's own resolution; the window shows it scaled, full screen when asked, from then on.
    static void SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate = 0);
    static bool fullScreen();
    static int refreshRate();  // what the game asked for; 0: the display's

    static float dpi();                            // 0 when the display does not say
    static Resolution currentResolution();         // the display's
    static std::vector<Resolution> resolutions();  // the display's modes, smallest first

    static ScreenOrientation orientation();
    static void SetOrientation(ScreenOrientation orientation);
    static bool autorotateToPortrait();
    static void SetAutorotateToPortrait(bool allowed);
    static bool autorotateToPortraitUpsideDown();
    static void SetAutorotateToPortraitUpsideDown(bool allowed);
    static bool autorotateToLandscapeLeft();
    static void SetAutorotateToLandscapeLeft(bool allowed);
    static bool autorotateToLandscapeRight();
    static void SetAutorotateToLandscapeRight(bool allowed);

    static int sleepTimeout();  // seconds, or a SleepTimeout value
    static void SetSleepTimeout(int timeout);
};

}  // namespace platform
