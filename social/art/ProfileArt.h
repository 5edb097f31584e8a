#pragma once

#include <string>

// The trophy and medal art of the profile screens, drawn by code: "Trophies/AllTrophies/Trophy_0" to
// "_82" in the colour of the trophy's group with its number, "MedalsNew/0 medal" to "99 medal" with the
// level they stand for.
namespace ProfileArt {

inline constexpr int kMedalCount = 100;

// Registers every sprite above with the sprite registry; again is harmless.
void Register();

}  // namespace ProfileArt
