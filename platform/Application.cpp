#include "platform/Application.h"

#include <cstdlib>
#include <system_error>

#include "platform/Engine.h"

namespace platform {

namespace {

std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path Home() {
    auto home = FromEnv("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

std::filesystem::path Ensure(std::filesystem::path folder) {
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::filesystem::path Application::persistentDataPath() {
    if (auto dir = FromEnv("JUNCTION_DATA_DIR"); !dir.empty()) return Ensure(dir);
    if (auto xdg = FromEnv("XDG_DATA_HOME"); !xdg.empty()) return Ensure(xdg / "junction");
    return Ensure(Home() / ".local" / "share" / "junction");
}

std::filesystem::path Application::temporaryCachePath() {
    if (auto dir = FromEnv("JUNCTION_CACHE_DIR"); !dir.empty()) return Ensure(dir);
    // Tests that move the data folder get their cache moved with it.
    if (auto data = FromEnv("JUNCTION_DATA_DIR"); !data.empty()) return Ensure(data / "cache");
    if (auto xdg = FromEnv("XDG_CACHE_HOME"); !xdg.empty()) return Ensure(xdg / "junction");
    return Ensure(Home() / ".cache" / "junction");
}

int Application::targetFrameRate() {
    return Engine::Current().time().targetFrameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    Engine::Current().time().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

}  // namespace platform
