#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "rules/Enums.h"

// The decisions of the rulebook and the handbook, as plain functions.
namespace ReadingPlan {

// "HANDBOOK_" and the chapter's name in capitals: the chapter selector's options.
std::string ChapterOptionKey(ZEV::Rules::RulebookChapter chapter);
// "SHOP_" and the expansion's name in capitals, the forest's as FOREST: the one-expansion title.
std::string ExpansionTitleKey(ZEV::Rules::Expansion expansion);

// Where a paged view stands: its counter text and which way it can turn.
struct Paging {
    std::string counter;  // "2/5"
    bool previous = false;
    bool next = false;
};
Paging PagingAt(int index, int count);

// "#RRGGBB" of the channels' integer parts of × 255; alpha is ignored.
std::string ColorToHex(platform::Color color);

// Every link of a description wrapped in the colour.
std::string ColorLinks(std::string_view description, std::string_view hex);
// The one link (by id and text) shown in the pressed colour.
std::string PressLink(std::string_view description, std::string_view linkHex, std::string_view pressedHex,
                      std::string_view id, std::string_view linkText);
// Every pressed colour back to the link colour.
std::string ReleaseLinks(std::string_view description, std::string_view linkHex, std::string_view pressedHex);
// The page a link leads to; none when its id is not a number.
std::optional<int> LinkPage(std::string_view id);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The keys of one handbook page.
struct PageKeys {
    std::string title;
    std::string description;
    std::string hint;  // empty when the page has none
};
// Pages from the title and description keys in matching order and the hint keys, each ending in the number
// of its page. Problems (unequal lists: the shorter counts; a hint key without a number: skipped) are told to
// warn.
std::vector<PageKeys> HandbookPages(const std::vector<std::string>& titles,
                                    const std::vector<std::string>& descriptions,
                                    const std::vector<std::string>& hints,
                                    const std::function<void(const std::string&)>& warn);
// The page number a hint key ends in, after root and an underscore.
std::optional<int> HintPage(std::string_view key, std::string_view root);

// The size of each handbook page's picture, by page index.
const std::map<int, platform::Vector2>& HandbookPictureSizes();

}  // namespace ReadingPlan
