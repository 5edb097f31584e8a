/*
 * Reads and changes the current engine's DeviceState through static calls, so an engine must be
 * running or Engine::Current throws. The setters clamp before storing, which keeps out-of-range
 * requests made here out of the state.
 */
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/QualitySettings.h"
#include "platform/SystemInfo.h"

namespace platform {

namespace {

// More halvings than this leave a sprite of a pixel or two.
constexpr int kMaxTextureLimit = 4;

}  // namespace

int SystemInfo::systemMemorySize() {
    return Engine::Current().device().systemMemorySize;
}

std::string SystemInfo::deviceUserName() {
    const std::string& set = Engine::Current().device().userName;
    if (!set.empty()) return set;
    // An unset or empty USER falls through to the account database; if that has no name either,
    // the result is empty.
    if (const char* user = std::getenv("USER"); user && *user) return user;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return {};
}

int QualitySettings::vSyncCount() {
    return Engine::Current().device().vSyncCount;
}

void QualitySettings::SetVSyncCount(int count) {
    // A request of 7 is stored as 4, and -1 as 0.
    Engine::Current().device().vSyncCount = std::clamp(count, 0, 4);
}

int QualitySettings::globalTextureMipmapLimit() {
    return Engine::Current().device().globalTextureMipmapLimit;
}

void QualitySettings::SetGlobalTextureMipmapLimit(int limit) {
    Engine::Current().device().globalTextureMipmapLimit = std::clamp(limit, 0, kMaxTextureLimit);
}

}  // namespace platform
