#pragma once

#include <string>

#include "platform/sdl/SpriteRegistry.h"

// The menu's art, drawn by code: splash frames, logo, backdrop, buttons, panels, icons and the player
// avatars.
namespace MenuArt {

inline constexpr const char* kBackdrop = "Menu/Backdrop";
inline constexpr const char* kLogo = "Menu/Logo";      // the emblem, in its own colours
inline constexpr const char* kButton = "Menu/Button";  // nine-sliced, white: takes the image's colour
inline constexpr const char* kPanel = "Menu/Panel";    // nine-sliced, white
inline constexpr const char* kLoadingWheel = "Loading/Wheel";
inline constexpr const char* kSplashSheet = "Splash/Logo";  // frames kSplashSheet + "_00" ...
inline constexpr int kSplashFrames = 12;
inline constexpr int kAvatarCount = 31;  // "DIGITAL_AVATAR-00" (the guest) to "-30"

// "Splash/Logo_07".
std::string SplashFrame(int frame);
// "DIGITAL_AVATAR-00" ... "DIGITAL_AVATAR-30".
std::string AvatarName(int index);

// Icons, white: "Menu/IconGear", "Menu/IconPlay", "Menu/IconGlobe", "Menu/IconDice", "Menu/IconStar",
// "Menu/IconBook", "Menu/IconCalendar", "Menu/IconPeople".

// Registers every sprite above, and the reading pages' art, with the sprite registry; again is harmless.
void Register();

}  // namespace MenuArt
