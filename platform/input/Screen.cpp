#include "platform/input/Screen.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/input/InputSystem.h"

namespace platform {

int Screen::width() {
    return static_cast<int>(Engine::Current().input().screenSize.x);
}
int Screen::height() {
    return static_cast<int>(Engine::Current().input().screenSize.y);
}
void Screen::SetResolution(int width, int height) {
    Engine::Current().input().screenSize = {static_cast<float>(std::max(width, 1)),
                                            static_cast<float>(std::max(height, 1))};
}

}  // namespace platform
