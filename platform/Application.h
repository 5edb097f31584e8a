#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/Event.h"

namespace platform {

class Application {
public:
    // $JUNCTION_DATA_DIR, else $XDG_DATA_HOME/junction, else ~/.local/share/junction. Created on demand.
    static std::filesystem::path persistentDataPath();
    // $JUNCTION_CACHE_DIR, else $JUNCTION_DATA_DIR/cache, else $XDG_CACHE_HOME/junction, else
    // ~/.cache/junction.
    static std::filesystem::path temporaryCachePath();

    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);  // -1: as fast as the display allows

    static std::string version();  // the build's version, as "0.1.0"
    // Whether the game keeps running while its window has no focus; off, the window pauses it.
    static bool runInBackground();
    static void SetRunInBackground(bool run);
    // Raised with true when the game's window gains the focus and false when it loses it; the window
    // reports it, headless runs through SetFocused.
    static Event<bool>& FocusChanged();
    static void SetFocused(bool focused);
    // Hands an address to the system browser (the window's opener) and records it in the journal as
    // ("url", address). Headless runs only record it. False, with a console warning, when the opener refuses.
    static bool OpenURL(std::string_view url);
    // The window closes after this frame; headless runs only note it (DeviceState::quitRequested).
    static void Quit();
};

}  // namespace platform
