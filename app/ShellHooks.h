#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/startup/StartupRules.h"
#include "platform/Object.h"

// The shell services that start-up, the menus and the popups call, in one place.
namespace Shell {

// Text.
std::string Localized(std::string_view key);
bool HasText(std::string_view key);
std::vector<std::string> AllTextKeys();
// Runs handler after every language change while owner lives.
void OnLanguageUpdated(const platform::Object& owner, std::function<void()> handler);

// Device.
std::string ApplicationVersion();
bool IsLandscape();
void ApplyOrientationForDevice();
int SystemMemoryMegabytes();
void SetRunInBackground(bool run);
void SetNeverSleep();
void SetVSyncCount(int count);
void SetTextureLimit(int limit);
StartupRules::Size CurrentResolution();
std::vector<StartupRules::Size> SupportedResolutions();
bool IsDesktop();
void SetResolution(int width, int height, bool fullScreen, int refreshRate);
void OpenURL(std::string_view address);
void Quit();

// Sound.
void PlayMainMenuMusic();

}  // namespace Shell
