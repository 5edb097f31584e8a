#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "match/TutorialStep.h"

// The step texts of the tutorial and how they are typed in.
namespace TutorialTexts {

inline constexpr const char* kNull = "null";  // the step has no title, or no new description
inline constexpr const char* kLandscapeSuffix = "_LANDSCAPE";
inline constexpr double kTypingSeconds = 0.2;

std::string TitleKey(Tutorials tutorial, int32_t chapter, int32_t step);
std::string DescriptionKey(Tutorials tutorial, int32_t chapter, int32_t step);
// The localised text of the key; in landscape its "_LANDSCAPE" variant when the table holds one.
std::string Localized(const std::string& key, bool landscape);
inline bool IsNull(const std::string& text) {
    return text == kNull;
}
// Characters shown `elapsed` seconds into typing a text of `length`: three more every 0.6 / length seconds,
// the whole text once the typing time is over.
int32_t TypedCharacters(double elapsed, size_t length);

}  // namespace TutorialTexts
