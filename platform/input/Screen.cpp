/*
 * Exposes the current engine's screen as static calls over two stores. The size in pixels lives in
 * the InputSystem, while display facts, orientation, rotation flags and the sleep timeout live in
 * the DeviceState. The setters only record values there.
 */
#include "platform/input/Screen.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

DeviceState& Device() {
    return Engine::Current().device();
}

}  // namespace

// The size is stored as floats; the cast drops any fraction.
int Screen::width() {
    return static_cast<int>(Engine::Current().input().screenSize.x);
}
int Screen::height() {
    return static_cast<int>(Engine::Current().input().screenSize.y);
}
void Screen::SetResolution(int width, int height) {
    // Each side is at least 1, so a request for 0 by -5 stores 1 by 1 and the size never becomes
    // empty or negative.
    Engine::Current().input().screenSize = {static_cast<float>(std::max(width, 1)),
                                            static_cast<float>(std::max(height, 1))};
}
// Sets the size through the shorter overload, then records the rest of the request. Only this
// overload sets resolutionSetByGame, which tells a size chosen by the game from one set by the
// window backend.
void Screen::SetResolution(int width, int height, bool fullScreen, int preferredRefreshRate) {
    SetResolution(width, height);
    DeviceState& device = Device();
    device.fullScreen = fullScreen;
    // A negative rate becomes 0, which stands for the display's own.
    device.refreshRate = std::max(preferredRefreshRate, 0);
    device.resolutionSetByGame = true;
}
bool Screen::fullScreen() {
    return Device().fullScreen;
}
int Screen::refreshRate() {
    return Device().refreshRate;
}

float Screen::dpi() {
    return Device().dpi;
}
// Describes the display, so it does not follow SetResolution; width and height do.
Resolution Screen::currentResolution() {
    return Device().display;
}
std::vector<Resolution> Screen::resolutions() {
    return Device().resolutions;
}

ScreenOrientation Screen::orientation() {
    return Device().orientation;
}
void Screen::SetOrientation(ScreenOrientation orientation) {
    // Unknown is ignored and the previous orientation stays.
    if (orientation != ScreenOrientation::Unknown) Device().orientation = orientation;
}
bool Screen::autorotateToPortrait() {
    return Device().autorotateToPortrait;
}
// The four rotation flags are independent, and changing one leaves the current orientation as it
// is.
void Screen::SetAutorotateToPortrait(bool allowed) {
    Device().autorotateToPortrait = allowed;
}
bool Screen::autorotateToPortraitUpsideDown() {
    return Device().autorotateToPortraitUpsideDown;
}
void Screen::SetAutorotateToPortraitUpsideDown(bool allowed) {
    Device().autorotateToPortraitUpsideDown = allowed;
}
bool Screen::autorotateToLandscapeLeft() {
    return Device().autorotateToLandscapeLeft;
}
void Screen::SetAutorotateToLandscapeLeft(bool allowed) {
    Device().autorotateToLandscapeLeft = allowed;
}
bool Screen::autorotateToLandscapeRight() {
    return Device().autorotateToLandscapeRight;
}
void Screen::SetAutorotateToLandscapeRight(bool allowed) {
    Device().autorotateToLandscapeRight = allowed;
}

int Screen::sleepTimeout() {
    return Device().sleepTimeout;
}
// Stored without a range check, so special SleepTimeout values pass through unchanged.
void Screen::SetSleepTimeout(int timeout) {
    Device().sleepTimeout = timeout;
}

}  // namespace platform
