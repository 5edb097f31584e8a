#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The decisions of start-up and of the menu start, as plain functions of what they read.
namespace StartupRules {

inline constexpr int kLowMemoryMegabytes = 1900;

// The one-time memory check: what to store, given the stored "CheckRam" and the device memory.
struct MemoryCheck {
    bool markChecked = false;         // store "CheckRam" = 1
    bool saveBatteryAndDice = false;  // store battery saver and dice skipping on
};
MemoryCheck PlanMemoryCheck(int32_t storedCheckRam, int systemMemoryMegabytes);

// The stored "NewBackend" text asks for the one-time wipe.
bool NeedsWipe(std::string_view storedNewBackend);

// The build number of a "version" text: the integer after its first "b" ("0.1.0b1" → 1); none when the
// text has no such number.
std::optional<int32_t> BuildNumber(std::string_view versionText);

// Frame rate, vertical sync count and texture mipmap limit of the menu.
struct FrameSettings {
    int frameRate = 60;
    int vSyncCount = 1;
    int textureLimit = 0;
};
FrameSettings FrameSettingsFor(bool batterySaver);

struct Size {
    int width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// The size the menu records at its first start: on a handheld the widest supported resolution (strictly
// wider than the current one to be taken), on the desktop the window's own size.
Size StartSize(Size current, const std::vector<Size>& supported, bool desktop);
// The render size the menu applies from the recorded one: halved by the battery saver.
Size MenuSize(Size recorded, bool batterySaver);

// The remote news notice is due when the remote index is newer than the last one shown.
inline bool NewsDue(int32_t currentIndex, int32_t lastRemote) {
    return currentIndex > lastRemote;
}

// Addresses that may be opened in the browser: http and https only.
bool IsWebAddress(std::string_view address);

}  // namespace StartupRules
