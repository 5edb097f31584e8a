#include "app/ShellHooks.h"

#include "app/LocalizationManager.h"
#include "app/startup/LaunchOptions.h"
#include "platform/input/Screen.h"

namespace Shell {

std::string Localized(std::string_view key) {
    return LocalizationManager::LocalizedString(key);
}
bool HasText(std::string_view key) {
    return LocalizationManager::HasLocalizedString(key);
}
std::vector<std::string> AllTextKeys() {
    return LocalizationManager::GetKeysWithRoot("");
}
void OnLanguageUpdated(const platform::Object& owner, std::function<void()> handler) {
    LocalizationManager::Instance()->LanguageUpdated.AddListener(owner, std::move(handler));
}

std::string ApplicationVersion() {
    return "0.1.0";
}
bool IsLandscape() {
    return platform::Screen::width() > platform::Screen::height();
}
void ApplyOrientationForDevice() {}
int SystemMemoryMegabytes() {
    return 4096;
}
void SetRunInBackground(bool) {}
void SetNeverSleep() {}
void SetVSyncCount(int) {}
void SetTextureLimit(int) {}
StartupRules::Size CurrentResolution() {
    return {platform::Screen::width(), platform::Screen::height()};
}
std::vector<StartupRules::Size> SupportedResolutions() {
    return {};
}
bool IsDesktop() {
    return true;
}
void SetResolution(int width, int height, bool, int) {
    platform::Screen::SetResolution(width, height);
}
void OpenURL(std::string_view) {}
void Quit() {}

void PlayMainMenuMusic() {}

}  // namespace Shell
