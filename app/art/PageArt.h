#pragma once

#include <string>
#include <utility>
#include <vector>

// Art drawn by code for the options, reading and promotion pages: the switches, the handbook's pictures and
// the picture shown when a web picture cannot be loaded.
namespace PageArt {

inline constexpr const char* kMissingPicture = "404";
inline constexpr const char* kSwitchOff = "Options/SwitchOff";  // in its own colours
inline constexpr const char* kSwitchOn = "Options/SwitchOn";
inline constexpr const char* kHandbookPicturePrefix = "RulebookImages/HANDBOOK_IMG";  // + page index

// The handbook pages that have a picture, with the picture's size in pixels.
struct HandbookPicture {
    int page;
    int width, height;
};
const std::vector<HandbookPicture>& HandbookPictures();

// Registers every sprite above with the sprite registry; again is harmless.
void Register();

}  // namespace PageArt
