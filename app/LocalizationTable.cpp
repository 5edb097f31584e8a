/*
 * Turns the localization map into the key-to-text table of one language. BuildLocalizationTable
 * copies the language's column, has ApplyLinkReplacements expand the tags in that copy, then moves
 * each text into the table beside its key. ScanTags finds the tags for that pass, while
 * ApplyPlatformsReplacements swaps whole texts by key. Both passes edit a plain list whose
 * positions match the key list, so a pass must never insert, remove or reorder entries.
 */
#include "app/LocalizationTable.h"

#include <algorithm>

#include "app/LocalizationAssets.h"

bool LocalizationTable::Add(std::string key, std::string text) {
    auto [it, added] = texts_.try_emplace(key, std::move(text));
    // try_emplace was given the key as an lvalue and copied it, so it is still whole here. Adding
    // it only on success keeps keys_ free of duplicates and equal in size to texts_.
    if (added) keys_.push_back(std::move(key));
    return added;
}

// The pointer leads into the map's own element. Later calls to Add leave it valid, because
// unordered_map does not move its elements when it rehashes.
const std::string* LocalizationTable::Find(std::string_view key) const {
    auto it = texts_.find(std::string(key));
    return it == texts_.end() ? nullptr : &it->second;
}

LocalizationConsole PlatformConsole() {
    return [](platform::LogType type, std::string_view line) { platform::Debug::Write(type, line); };
}

// Both indexes are byte positions of the asterisks: "a*b*c*d" gives one tag with body "b", start 1
// and end 3, and the third asterisk is dropped. "**" gives a tag with an empty body.
std::vector<Tag> ScanTags(std::string_view text) {
    std::vector<Tag> tags;
    Tag open;
    bool inside = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '*') {
            if (inside) open.body += text[i];
        } else if (!inside) {
            // A fresh Tag is needed because the previous one was moved from when it was stored.
            open = Tag{};
            open.indexStartText = static_cast<int32_t>(i);
            inside = true;
        } else {
            open.indexEndText = static_cast<int32_t>(i);
            tags.push_back(std::move(open));
            inside = false;
        }
    }
    return tags;
}

namespace {

// The list of texts may be longer than the list of keys; such a text is named by its position, as
// in "#12".
std::string KeyName(const std::vector<std::string>& keys, size_t index) {
    return index < keys.size() ? keys[index] : "#" + std::to_string(index);
}

}  // namespace

void ApplyLinkReplacements(const LocMapRepDictionary& links, std::string_view languageKey,
                           const std::vector<std::string>& keys, std::vector<std::string>& list,
                           const LocalizationConsole& console) {
    const LocalizationMapReplacements* entry = links.Find(languageKey);
    if (!entry || entry->tagValue != "all") return;
    for (size_t k = 0; k < list.size(); ++k) {
        std::string& text = list[k];
        if (text.find('*') == std::string::npos) continue;
        for (int replaced = 0;; ++replaced) {
            const Tag* next = nullptr;
            const std::string* value = nullptr;
            const std::vector<Tag> tags = ScanTags(text);
            // The loop runs on after a match so that every tag is logged, again on each rescan.
            // The test of next comes first, so the leftmost tag with a value wins and its value is
            // not overwritten.
            for (const Tag& tag : tags) {
                console(platform::LogType::Log, "added tag at index " + std::to_string(tag.indexStartText) +
                                                    " with body " + tag.body);
                if (!next && (value = entry->values.Find(tag.body))) next = &tag;
            }
            if (!next) break;
            // Tested only once another replaceable tag is found, so a text that needs exactly 64
            // replacements finishes without the warning.
            if (replaced == kMaxTagReplacements) {
                console(platform::LogType::Warning,
                        "Localisation: stopped replacing tags in key = " + KeyName(keys, k) +
                            " for language = " + std::string(languageKey) + " after " +
                            std::to_string(kMaxTagReplacements) + " replacements");
                break;
            }
            // The + 1 takes in the closing asterisk: in "a*b*c" the tag spans 3 - 1 + 1 = 3
            // characters. The indexes are stale after this, hence the new scan in the next round.
            text.replace(next->indexStartText, next->indexEndText - next->indexStartText + 1, *value);
        }
    }
}

void ApplyPlatformsReplacements(const LocMapRepDictionary& replacements, std::string_view languageKey,
                                std::string_view currentPlatform, const std::vector<std::string>& keys,
                                std::vector<std::string>& list) {
    const LocalizationMapReplacements* entry = replacements.Find(languageKey);
    if (!entry || entry->tagValue != currentPlatform) return;
    for (size_t i = 0; i < entry->values.size(); ++i) {
        // Only the first position of a repeated key is changed, which is also the one whose text
        // LocalizationTable::Add keeps.
        auto it = std::find(keys.begin(), keys.end(), entry->values.keys[i]);
        const auto position = static_cast<size_t>(it - keys.begin());
        if (it != keys.end() && position < list.size()) list[position] = entry->values.values[i];
    }
}

LocalizationTable BuildLocalizationTable(const LocalizationMap& map, std::string_view languageName,
                                         const LocalizationConsole& console) {
    auto named = std::find(map.languages.begin(), map.languages.end(), languageName);
    size_t column = named == map.languages.end() ? 0 : static_cast<size_t>(named - map.languages.begin());
    if (column >= map.values.size()) column = 0;  // a named column without texts: a broken table
    // A copy, since the map is shared and constant while the tag pass rewrites texts in place.
    std::vector<std::string> working =
        map.values.empty() ? std::vector<std::string>() : map.values[column].list;
    // Links are looked up by the requested name, even when the texts fell back to column 0.
    ApplyLinkReplacements(map.linkReplacements, languageName, map.keys, working, console);

    LocalizationTable table;
    for (size_t k = 0; k < map.keys.size() && k < working.size(); ++k) {
        if (!table.Add(map.keys[k], std::move(working[k])))
            console(platform::LogType::Warning, "Localisation: the key " + map.keys[k] +
                                                    " is in the table twice; its first text is kept");
    }
    return table;
}
