/*
 * Gives static access to the clock of whichever engine is current, looked up again on each call,
 * with the engine's double seconds narrowed to float.
 */
#include "platform/Time.h"

#include "platform/Debug.h"
#include "platform/Engine.h"

namespace platform {

float Time::deltaTime() {
    return static_cast<float>(Engine::Current().time().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(Engine::Current().time().unscaledDeltaTime);
}
float Time::time() {
    return static_cast<float>(Engine::Current().time().time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Current().time().unscaledTime);
}
float Time::timeScale() {
    return static_cast<float>(Engine::Current().time().timeScale);
}
int64_t Time::frameCount() {
    return Engine::Current().time().frameCount;
}

void Time::SetTimeScale(float scale) {
    // Written as a negated comparison so that NaN, which fails the test, is refused along with
    // negative values.
    if (!(scale >= 0)) {
        Debug::LogError("Time scale must be zero or more");
        return;
    }
    Engine::Current().time().timeScale = scale;
}

}  // namespace platform
