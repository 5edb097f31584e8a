/*
 * Serves the program's folders from environment variables, and its frame rate, version, background
 * setting and quit request from the current Engine. The folders are worked out and created anew on
 * each call, so a changed variable counts from the next call on. The focus event belongs to the
 * process and not to an engine.
 */
#include "platform/Application.h"

#include <cstdlib>
#include <system_error>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Journal.h"

namespace platform {

namespace {

// An unset variable and an empty one both give an empty path, which callers take as "try the
// next".
std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// Without HOME the temporary folder keeps the result from becoming relative to the working
// directory.
std::filesystem::path Home() {
    auto home = FromEnv("HOME");
    return home.empty() ? std::filesystem::temp_directory_path() : home;
}

std::filesystem::path Ensure(std::filesystem::path folder) {
    std::error_code ignored;
    // A failure is not reported here: the path is returned all the same, and the caller meets the
    // error on using it.
    std::filesystem::create_directories(folder, ignored);
    return folder;
}

}  // namespace

std::filesystem::path Application::persistentDataPath() {
    // Used exactly as given, whereas the shared XDG folder gets a subfolder.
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
    // Zero and negative rates are all stored as -1; 60 stays 60.
    Engine::Current().time().targetFrameRate = framesPerSecond <= 0 ? -1 : framesPerSecond;
}

std::string Application::version() {
    return Engine::Current().device().version;
}

bool Application::runInBackground() {
    return Engine::Current().device().runInBackground;
}

void Application::SetRunInBackground(bool run) {
    Engine::Current().device().runInBackground = run;
}

Event<bool>& Application::FocusChanged() {
    static Event<bool> changed;
    return changed;
}

void Application::SetFocused(bool focused) {
    FocusChanged().Invoke(focused);
}

bool Application::OpenURL(std::string_view url) {
    // Recorded before the opener is tried, so refused addresses are in the journal too.
    Journal::Record("url", url);
    const auto& opener = Engine::Current().device().openURL;
    if (!opener) return true;
    std::string error;
    if (opener(url, error)) return true;
    Debug::LogWarning("Application.OpenURL: " + error);
    return false;
}

void Application::Quit() {
    Engine::Current().device().quitRequested = true;
}

}  // namespace platform
