/*
 * Parses the promotion table and the values in its cells. ParseRows cuts the text at commas
 * through SplitFields and groups the fields by count alone, so a line break does not end a row.
 * ParseHtmlColor and Version read single cells and return none unless the whole text fits.
 */
#include "app/promo/CrossPromoTable.h"

#include <charconv>

// The parameters follow the column order of the table, which differs from the member order: title
// comes before versionNumber, and fontColor before pressedColor. All are strings, so a swapped
// argument would still compile.
CrossPromoSlotStrings::CrossPromoSlotStrings(std::string title_, std::string versionNumber_,
                                             std::string steamCallbackUrl_, std::string androidCallbackUrl_,
                                             std::string iosCallbackUrl_, std::string bgTextureUrl_,
                                             std::string iconTextureUrl_, std::string bgColorAsString_,
                                             std::string fontColor_, std::string pressedColor_)
    : versionNumber(std::move(versionNumber_)),
      title(std::move(title_)),
      steamCallbackUrl(std::move(steamCallbackUrl_)),
      androidCallbackUrl(std::move(androidCallbackUrl_)),
      iosCallbackUrl(std::move(iosCallbackUrl_)),
      bgTextureUrl(std::move(bgTextureUrl_)),
      iconTextureUrl(std::move(iconTextureUrl_)),
      bgColorAsString(std::move(bgColorAsString_)),
      pressedColor(std::move(pressedColor_)),
      fontColor(std::move(fontColor_)) {}

namespace CrossPromoTable {

// "a,,b" gives "a", "" and "b". An empty text gives one empty field, and a trailing comma adds an
// empty one at the end.
std::vector<std::string> SplitFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        const size_t comma = text.find(',', start);
        fields.emplace_back(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

std::vector<CrossPromoSlotStrings> ParseRows(std::string_view text) {
    const std::vector<std::string> f = SplitFields(text);
    std::vector<CrossPromoSlotStrings> rows;
    // Whole rows only: 25 fields make 2 groups, so the loop reads fields 10 to 19 and drops the
    // last five.
    const size_t groups = f.size() / kColumns;
    // Starts at 1 to skip the header; with no groups or just the header nothing is added.
    for (size_t r = 1; r < groups; ++r) {
        const size_t i = r * kColumns;
        rows.emplace_back(f[i], f[i + 1], f[i + 2], f[i + 3], f[i + 4], f[i + 5], f[i + 6], f[i + 7],
                          f[i + 8], f[i + 9]);
    }
    return rows;
}

std::optional<platform::Color> ParseHtmlColor(std::string_view text, float alpha) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    float channels[3];
    for (int c = 0; c < 3; ++c) {
        unsigned value = 0;
        // The digit pairs start at positions 1, 3 and 5, after the "#".
        const char* first = text.data() + 1 + 2 * c;
        const auto [end, error] = std::from_chars(first, first + 2, value, 16);
        // The end check rejects a half-valid pair such as "1G", where parsing stops after one
        // digit.
        if (error != std::errc() || end != first + 2) return std::nullopt;
        // "80" is 128, which gives about 0.502.
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    return platform::Color{channels[0], channels[1], channels[2], alpha};
}

std::optional<int> Version(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be consumed: "12a", " 12" and "+1" give none, as does a number too large
    // for int, while "-1" is accepted.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace CrossPromoTable
