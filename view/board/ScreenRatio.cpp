/*
 * Divides the screen's width by its height, answering false for a non-positive height.
 */
#include "view/board/ScreenRatio.h"

#include "platform/input/Screen.h"

bool IsLandscapeRatio() {
    const int height = platform::Screen::height();
    return height > 0 && static_cast<float>(platform::Screen::width()) / static_cast<float>(height) > 1.0f;
}
