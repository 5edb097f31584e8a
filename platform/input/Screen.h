#pragma once

namespace platform {

// The size of the current engine's screen in pixels; root interface nodes are laid out inside it.
class Screen {
public:
    static int width();
    static int height();
    static void SetResolution(int width, int height);  // the window backend, or a test for a layout
};

}  // namespace platform
