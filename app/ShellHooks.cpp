/*
 * Gives callers free functions over the platform, device, localisation and audio classes, so that
 * they depend on one header instead of on each of those. The functions keep no state. Decisions
 * are made in few places: orientation and current resolution depend on LaunchOptions::desktop,
 * orientation also on the device category, and display modes are reduced to plain sizes.
 */
#include "app/ShellHooks.h"

#include "app/AudioManager.h"
#include "app/DeviceInfo.h"
#include "app/LocalizationManager.h"
#include "app/startup/LaunchOptions.h"
#include "platform/Application.h"
#include "platform/QualitySettings.h"
#include "platform/SystemInfo.h"
#include "platform/input/Screen.h"

using platform::Screen;
using StudioBrisvane::Utils::DeviceInfo;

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
// Listeners attach to the manager's instance, whereas the text lookups above are static calls.
void OnLanguageUpdated(const platform::Object& owner, std::function<void()> handler) {
    LocalizationManager::Instance()->LanguageUpdated.AddListener(owner, std::move(handler));
}

std::string ApplicationVersion() {
    return platform::Application::version();
}

// Judged by the screen's ratio category, not by the orientation that ApplyOrientationForDevice
// sets.
bool IsLandscape() {
    return DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
}

void ApplyOrientationForDevice() {
    // A desktop window keeps the shape it was opened with.
    if (LaunchOptions::desktop) return;
    // In both cases the wanted directions are allowed before the others are forbidden, so the four
    // are not all switched off on the way. A fixed orientation comes next and AutoRotation last,
    // because the last call decides the final mode: a phone ends in auto-rotation between the two
    // portrait directions, a tablet between the two landscape ones.
    switch (DeviceInfo::GetDeviceCategory()) {
        case DeviceInfo::DeviceCategory::phone:
            Screen::SetAutorotateToPortrait(true);
            Screen::SetAutorotateToPortraitUpsideDown(true);
            Screen::SetAutorotateToLandscapeLeft(false);
            Screen::SetAutorotateToLandscapeRight(false);
            Screen::SetOrientation(platform::ScreenOrientation::Portrait);
            Screen::SetOrientation(platform::ScreenOrientation::AutoRotation);
            break;
        case DeviceInfo::DeviceCategory::tablet:
            Screen::SetAutorotateToLandscapeLeft(true);
            Screen::SetAutorotateToLandscapeRight(true);
            Screen::SetAutorotateToPortrait(false);
            Screen::SetAutorotateToPortraitUpsideDown(false);
            Screen::SetOrientation(platform::ScreenOrientation::LandscapeRight);
            Screen::SetOrientation(platform::ScreenOrientation::AutoRotation);
            break;
        // Any other category keeps the settings it already has.
        default:
            break;
    }
}

int SystemMemoryMegabytes() {
    return platform::SystemInfo::systemMemorySize();
}
void SetRunInBackground(bool run) {
    platform::Application::SetRunInBackground(run);
}
void SetNeverSleep() {
    Screen::SetSleepTimeout(platform::SleepTimeout::NeverSleep);
}
void SetVSyncCount(int count) {
    platform::QualitySettings::SetVSyncCount(count);
}
void SetTextureLimit(int limit) {
    platform::QualitySettings::SetGlobalTextureMipmapLimit(limit);
}

StartupRules::Size CurrentResolution() {
    // Desktop takes the screen's own width and height; other devices take the current display
    // mode.
    if (LaunchOptions::desktop) return {Screen::width(), Screen::height()};
    const platform::Resolution display = Screen::currentResolution();
    return {display.width, display.height};
}

std::vector<StartupRules::Size> SupportedResolutions() {
    std::vector<StartupRules::Size> sizes;
    // Only width and height are kept and nothing is filtered, so modes that differ in something
    // else, such as two refresh rates at 1920x1080, give equal entries.
    for (const platform::Resolution& mode : Screen::resolutions()) sizes.push_back({mode.width, mode.height});
    return sizes;
}

bool IsDesktop() {
    return LaunchOptions::desktop;
}

void SetResolution(int width, int height, bool fullScreen, int refreshRate) {
    Screen::SetResolution(width, height, fullScreen, refreshRate);
}

void OpenURL(std::string_view address) {
    platform::Application::OpenURL(address);
}
void Quit() {
    platform::Application::Quit();
}

void PlayMainMenuMusic() {
    AudioManager::PlayMainMenuMusic();
}

}  // namespace Shell
