#pragma once

#include <filesystem>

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
};

}  // namespace platform
