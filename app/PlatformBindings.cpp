/*
 * Connects the app's folder and settings interfaces to the platform layer by handing each call to
 * Files, Application or PlayerPrefs. The classes keep no state and cache nothing, so each read
 * asks the platform again. Results go back as they come, and reacting to a failure is left to the
 * caller.
 */
#include "app/PlatformBindings.h"

#include "platform/Application.h"
#include "platform/Files.h"
#include "platform/PlayerPrefs.h"

using platform::Files;
using platform::PlayerPrefs;

std::string PlatformDataFolder::Root() const {
    // The interface speaks in strings, so paths are converted here and in ListFiles.
    return platform::Application::persistentDataPath().string();
}
bool PlatformDataFolder::FileExists(const std::string& path) const {
    return Files::Exists(path);
}
bool PlatformDataFolder::CreateDirectory(const std::string& path) {
    return Files::CreateDirectory(path);
}
std::vector<std::string> PlatformDataFolder::ListFiles(const std::string& folder) const {
    std::vector<std::string> files;
    for (const auto& path : Files::ListFiles(folder)) files.push_back(path.string());
    return files;
}
// An empty optional is passed on, so the caller must test it before using the text.
std::optional<std::string> PlatformDataFolder::ReadAllText(const std::string& path) const {
    return Files::ReadAllText(path);
}
// The result is not checked here; a caller that ignores it will not notice a false.
bool PlatformDataFolder::WriteAllText(const std::string& path, const std::string& text) {
    return Files::WriteAllText(path, text);
}
bool PlatformDataFolder::DeleteFile(const std::string& path) {
    return Files::Delete(path);
}
std::optional<IDataFolder::Clock::time_point> PlatformDataFolder::GetLastWriteTimeUtc(
    const std::string& path) const {
    return Files::LastWriteTime(path);
}
bool PlatformDataFolder::SetLastWriteTimeUtc(const std::string& path, Clock::time_point time) {
    return Files::SetLastWriteTime(path, time);
}

int32_t PlatformSettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    return PlayerPrefs::GetInt(key, defaultValue);
}
// No save is requested here; when the value is persisted is up to PlayerPrefs.
void PlatformSettingsStore::SetInt(const std::string& key, int32_t value) {
    PlayerPrefs::SetInt(key, value);
}
float PlatformSettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
void PlatformSettingsStore::SetFloat(const std::string& key, float value) {
    PlayerPrefs::SetFloat(key, value);
}
std::string PlatformSettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return PlayerPrefs::GetString(key, defaultValue);
}
void PlatformSettingsStore::SetString(const std::string& key, const std::string& value) {
    PlayerPrefs::SetString(key, value);
}
bool PlatformSettingsStore::HasKey(const std::string& key) const {
    return PlayerPrefs::HasKey(key);
}
// Takes no key, so it is not limited to settings written through this object.
void PlatformSettingsStore::DeleteAll() {
    PlayerPrefs::DeleteAll();
}
