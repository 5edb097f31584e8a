/*
 * Answers questions about the display, memory and build by asking SDL, and turns each failure into
 * a harmless value: display 0, an empty list or zero. Nothing is cached, so a caller that needs
 * fresh values after a display change must ask again.
 */
#include "platform/sdl/DeviceQueries.h"

#include <algorithm>
#include <map>

#ifndef JUNCTION_VERSION
#define JUNCTION_VERSION "0.0.0"
#endif

namespace platform {

int DisplayIndexOf(const SdlWindow* window) {
    if (!window) return 0;
    const int index = SDL_GetWindowDisplayIndex(window->window());
    return index < 0 ? 0 : index;
}

DisplayMode CurrentDisplayMode(int display) {
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(display, &mode) != 0) return {};
    return DisplayMode{mode.w, mode.h, mode.refresh_rate};
}

std::vector<DisplayMode> SupportedDisplayModes(int display) {
    // Keyed by size so refresh rates collapse: 1920x1080 at 60 and at 144 leave one entry at 144.
    // A new entry starts at 0, and a negative count on failure skips the loop.
    std::map<std::pair<int, int>, int> best;
    const int count = SDL_GetNumDisplayModes(display);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        int& rate = best[{mode.w, mode.h}];
        rate = std::max(rate, mode.refresh_rate);
    }
    std::vector<DisplayMode> modes;
    for (const auto& [size, rate] : best) modes.push_back(DisplayMode{size.first, size.second, rate});
    std::sort(modes.begin(), modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
        // Equal areas fall back to width, so 1200x1200 comes before 1600x900 (both 1,440,000
        // pixels).
        return a.width * a.height != b.width * b.height ? a.width * a.height < b.width * b.height
                                                        : a.width < b.width;
    });
    return modes;
}

float DisplayDpi(int display) {
    float diagonal = 0;
    if (SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) != 0) return 0;
    return diagonal > 0 ? diagonal : 0;
}

int SystemMemoryMegabytes() {
    return std::max(SDL_GetSystemRAM(), 0);
}

std::string ApplicationVersion() {
    return JUNCTION_VERSION;
}

}  // namespace platform
