#pragma once

#include <string>

#include "rules/Enums.h"

// The expansions' own art, drawn by code: menu, popup and loading backgrounds, logos, thumbnails, the
// loading train, and the bug-report icon.
namespace ThemeArt {

inline constexpr const char* kBugIcon = "Menu/IconBug";  // white
inline constexpr const char* kTrain = "Theme/Train";     // white: takes the image's colour
inline constexpr const char* kRoadBand = "Theme/Road";   // drawn across, to be stretched sideways
inline constexpr const char* kRailBand = "Theme/Rail";
inline constexpr const char* kPattern = "Theme/Pattern";  // white and faint: takes the image's colour

// Sprite names by expansion: "Theme/Wood/Sky", "Ground", "Decor", "Popup" (nine-sliced), "Thumb",
// "ThumbPlain".
std::string SpriteName(ZEV::Rules::Expansion expansion, const char* what);
// The logo sprite "Logos/Logo" + the expansion's name.
std::string Logo(ZEV::Rules::Expansion expansion);

// Registers every sprite above with the sprite registry; again is harmless.
void Register();

}  // namespace ThemeArt
