#pragma once

#include <string>
#include <vector>

#include "platform/DeviceState.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

using DisplayMode = Resolution;

// The display the window is on (the first one without a window). Needs the video subsystem.
int DisplayIndexOf(const SdlWindow* window);
DisplayMode CurrentDisplayMode(int display);
// Distinct sizes, smallest first, each at its best refresh rate.
std::vector<DisplayMode> SupportedDisplayModes(int display);
// Dots per inch of the display, diagonal; 0 when unknown.
float DisplayDpi(int display);

int SystemMemoryMegabytes();  // 0 when unknown
std::string ApplicationVersion();

}  // namespace platform
