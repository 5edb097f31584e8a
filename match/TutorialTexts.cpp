/*
 * Builds the localisation keys of a step's texts, looks them up with a landscape variant where one
 * exists, and computes how much of a text is visible while it is typed.
 */
#include "match/TutorialTexts.h"

#include <algorithm>
#include <cmath>

#include "app/LocalizationManager.h"

namespace TutorialTexts {

std::string TitleKey(Tutorials tutorial, int32_t chapter, int32_t step) {
    return "Tutorial_Step_Title_" + TutorialName(tutorial) + "_" + std::to_string(chapter) + "_" +
           std::to_string(step);
}

std::string DescriptionKey(Tutorials tutorial, int32_t chapter, int32_t step) {
    return "Tutorial_Step_" + TutorialName(tutorial) + "_" + std::to_string(chapter) + "_" +
           std::to_string(step);
}

std::string Localized(const std::string& key, bool landscape) {
    const std::string variant = key + kLandscapeSuffix;
    if (landscape && LocalizationManager::HasLocalizedString(variant))
        return LocalizationManager::LocalizedString(variant);
    return LocalizationManager::LocalizedString(key);
}

int32_t TypedCharacters(double elapsed, size_t length) {
    const auto whole = static_cast<int32_t>(length);
    if (length == 0 || elapsed >= kTypingSeconds) return whole;
    // For 12 characters a group of three comes every 0.05 s, so 0.12 s shows 6. Any length would
    // take 0.2 s, which matches kTypingSeconds.
    const double every = 0.6 / static_cast<double>(length);
    const auto grown = static_cast<int64_t>(std::floor(std::max(0.0, elapsed) / every)) * 3;
    return static_cast<int32_t>(std::min<int64_t>(grown, whole));
}

}  // namespace TutorialTexts
