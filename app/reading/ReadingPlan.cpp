/*
 * Holds the rulebook and handbook logic that needs no screen objects: building localization keys,
 * paging, recolouring links and matching hints to pages. The functions keep no changing state and
 * return their results to the components. The link functions depend on one another's output:
 * ColorLinks writes the tags that PressLink searches for, and ReleaseLinks undoes the colour
 * PressLink put in.
 */
#include "app/reading/ReadingPlan.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "rules/EnumNames.h"

namespace ReadingPlan {

namespace {

std::string Upper(std::string_view text) {
    std::string out;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first.
    for (char c : text) out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// The whole text must be a number: 12 is accepted, while 12a, a leading space or plus sign, an
// empty text and a value too large for int give none. A minus sign is accepted, so callers check
// the range.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string ChapterOptionKey(ZEV::Rules::RulebookChapter chapter) {
    return "HANDBOOK_" + Upper(ZEV::Rules::EnumName(chapter));
}

std::string ExpansionTitleKey(ZEV::Rules::Expansion expansion) {
    std::string name = Upper(ZEV::Rules::EnumName(expansion));
    // The text key says FOREST where the enum says Wood, so Wood gives SHOP_FOREST_TITLE.
    if (name == "WOOD") name = "FOREST";
    return "SHOP_" + name + "_TITLE";
}

// Index 1 of 5 gives 2/5 with both directions open; index 9 of 5 is clamped to 4 and gives 5/5
// with only previous open.
Paging PagingAt(int index, int count) {
    Paging paging;
    // Returning here also protects the clamp below, whose upper bound would otherwise fall under
    // its lower one.
    if (count <= 0) {
        paging.counter = "0/0";
        return paging;
    }
    index = std::clamp(index, 0, count - 1);
    paging.counter = std::to_string(index + 1) + "/" + std::to_string(count);
    paging.previous = index > 0;
    paging.next = index < count - 1;
    return paging;
}

std::string ColorToHex(platform::Color color) {
    // The fraction is cut off, not rounded: 0.5 becomes 127, so the colour 1, 0.5, 0 gives
    // #FF7F00. The clamp keeps each channel at two digits, and the seven characters with their
    // terminator just fill the buffer.
    auto channel = [](float value) { return std::clamp(static_cast<int>(value * 255), 0, 255); };
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", channel(color.r), channel(color.g), channel(color.b));
    return hex;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    // An empty search text would be found at the same place forever and the loop would not end.
    if (from.empty()) return std::string(text);
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t found = text.find(from, start);
        if (found == std::string_view::npos) break;
        out.append(text.substr(start, found - start));
        out.append(to);
        // The search goes on after the match in the source, so inserted text is not searched
        // again. ColorLinks needs this, as its replacement contains the text it replaces.
        start = found + from.size();
    }
    out.append(text.substr(start));
    return out;
}

std::string ColorLinks(std::string_view description, std::string_view hex) {
    const std::string opened = ReplaceAll(description, "<link", "<color=" + std::string(hex) + "><link");
    return ReplaceAll(opened, "/link>", "/link></color>");
}

// Rebuilds the link exactly as ColorLinks leaves it, with the id in double quotes, and swaps only
// the colour. A link written with further attributes does not match and keeps its colour; two
// links with the same id and text change together.
std::string PressLink(std::string_view description, std::string_view linkHex, std::string_view pressedHex,
                      std::string_view id, std::string_view linkText) {
    auto whole = [&](std::string_view hex) {
        return "<color=" + std::string(hex) + "><link=\"" + std::string(id) + "\">" + std::string(linkText) +
               "</link></color>";
    };
    return ReplaceAll(description, whole(linkHex), whole(pressedHex));
}

std::string ReleaseLinks(std::string_view description, std::string_view linkHex,
                         std::string_view pressedHex) {
    // Replaces the colour code wherever it stands, so no link id is needed, but other text in the
    // pressed colour changes too.
    return ReplaceAll(description, pressedHex, linkHex);
}

std::optional<int> LinkPage(std::string_view id) {
    return Number(id);
}

// With the root HANDBOOK_DRAGON, HANDBOOK_DRAGON_7 gives 7, while HANDBOOK_DRAGON7 and
// HANDBOOK_DRAGON_-1 give none.
std::optional<int> HintPage(std::string_view key, std::string_view root) {
    if (!key.starts_with(root)) return std::nullopt;
    key.remove_prefix(root.size());
    if (!key.starts_with('_')) return std::nullopt;
    key.remove_prefix(1);
    const auto number = Number(key);
    if (!number || *number < 0) return std::nullopt;
    return number;
}

// Titles and descriptions are paired by position, hints by the number in their key. Five titles
// and four descriptions make four pages, and a hint numbered 4 or higher then goes unused.
std::vector<PageKeys> HandbookPages(const std::vector<std::string>& titles,
                                    const std::vector<std::string>& descriptions,
                                    const std::vector<std::string>& hints,
                                    const std::function<void(const std::string&)>& warn) {
    if (titles.size() != descriptions.size())
        warn(std::to_string(titles.size()) + " titles but " + std::to_string(descriptions.size()) +
             " descriptions; the handbook keeps the first " +
             std::to_string(std::min(titles.size(), descriptions.size())));
    std::map<int, std::string> hintOf;
    for (const std::string& key : hints) {
        if (auto page = HintPage(key, "HANDBOOK_DRAGON")) {
            // When two keys give the same number, such as endings _7 and _07, the later one wins.
            hintOf[*page] = key;
        } else {
            warn("hint key '" + key + "' names no page; skipped");
        }
    }
    std::vector<PageKeys> pages;
    for (size_t i = 0; i < std::min(titles.size(), descriptions.size()); ++i) {
        const auto hint = hintOf.find(static_cast<int>(i));
        pages.push_back({titles[i], descriptions[i], hint == hintOf.end() ? std::string() : hint->second});
    }
    return pages;
}

const std::map<int, platform::Vector2>& HandbookPictureSizes() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // Indexes with no entry, such as 0 or 10, have no set size, and callers must expect that.
    static const std::map<int, platform::Vector2> sizes = [] {
        std::map<int, platform::Vector2> table;
        for (int page : {2, 6, 15}) table[page] = {1024, 1024};
        for (int page = 23; page <= 32; ++page) table[page] = {1024, 1024};
        for (int page = 34; page <= 43; ++page) table[page] = {1024, 1024};
        table[3] = {1024, 702};
        table[7] = {1024, 440};
        table[8] = {1024, 450};
        table[9] = {1024, 712.9088f};
        table[11] = {1024, 597.7088f};
        table[12] = {1024, 837.12f};
        table[13] = {1024, 693.76f};
        table[14] = {1024, 464.58878f};
        table[16] = {1024, 490.18878f};
        table[17] = {1024, 847.36f};
        table[20] = {1024, 349.3888f};
        return table;
    }();
    return sizes;
}

}  // namespace ReadingPlan
