#pragma once

#include <cstdint>

namespace platform {

// Clock state of one engine; Step advances it.
struct TimeState {
    double time = 0;          // scaled seconds since start
    double unscaledTime = 0;  // real seconds since start
    double deltaTime = 0;
    double unscaledDeltaTime = 0;
    double timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;  // -1: as fast as the display allows
};

// The current engine's clock, in the screens' vocabulary.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);  // negative scales are refused
    static int64_t frameCount();
};

}  // namespace platform
