#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"

// One row of the cross-promotion table: a game, its store addresses, its pictures and its colours.
struct CrossPromoSlotStrings {
    std::string versionNumber;  // of the row's pictures; a rise refreshes the cached copies
    std::string title;          // shown, and the stored-settings key of the version last downloaded
    std::string steamCallbackUrl;
    std::string androidCallbackUrl;  // the address the entry opens
    std::string iosCallbackUrl;
    std::string bgTextureUrl;
    std::string iconTextureUrl;
    std::string bgColorAsString;  // six hexadecimal digits, no "#"
    std::string pressedColor;
    std::string fontColor;

    CrossPromoSlotStrings() = default;
    CrossPromoSlotStrings(std::string title, std::string versionNumber, std::string steamCallbackUrl,
                          std::string androidCallbackUrl, std::string iosCallbackUrl,
                          std::string bgTextureUrl, std::string iconTextureUrl, std::string bgColorAsString,
                          std::string fontColor, std::string pressedColor);

    bool operator==(const CrossPromoSlotStrings&) const = default;
};

namespace CrossPromoTable {

inline constexpr int kColumns = 10;

// Every field between commas (no quoting: no field holds a comma).
std::vector<std::string> SplitFields(std::string_view text);

// The rows after the header; fields after the last whole row are ignored.
std::vector<CrossPromoSlotStrings> ParseRows(std::string_view text);

// "#" and six hexadecimal digits, with alpha as given; none when the text is anything else.
std::optional<platform::Color> ParseHtmlColor(std::string_view text, float alpha);

// The version number; none when it is not a decimal integer.
std::optional<int> Version(std::string_view text);

}  // namespace CrossPromoTable
