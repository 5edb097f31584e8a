#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Debug.h"

struct LocalizationMap;
struct LocMapRepDictionary;
struct Tag;

// One language's key-to-text dictionary, remembering the order keys were added.
class LocalizationTable {
public:
    // False (and the first text kept) when the key is present.
    bool Add(std::string key, std::string text);
    const std::string* Find(std::string_view key) const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const std::vector<std::string>& keys() const { return keys_; }
    size_t size() const { return keys_.size(); }

private:
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::string> texts_;
};

// Where the table passes write their console lines; the game passes the platform console.
using LocalizationConsole = std::function<void(platform::LogType, std::string_view)>;
LocalizationConsole PlatformConsole();

// A text's complete "*body*" tags, left to right. An unclosed "*" at the end opens no tag.
std::vector<Tag> ScanTags(std::string_view text);

// At most this many tags are replaced in one text, so a value holding its own tag cannot loop.
inline constexpr int kMaxTagReplacements = 64;

// When `links` has an entry for the language whose tagValue is "all": in every text holding a "*", each tag
// whose body has a value in the entry is replaced, asterisks included, by that value, scanning again after
// every replacement (a replaced value may hold tags itself). A tag without a value stays as written. `keys`
// name the texts in the warning written when a text reaches kMaxTagReplacements.
void ApplyLinkReplacements(const LocMapRepDictionary& links, std::string_view languageKey,
                           const std::vector<std::string>& keys, std::vector<std::string>& list,
                           const LocalizationConsole& console);

// When `replacements` has an entry for the language whose tagValue is the platform: every entry pair whose
// key is one of `keys` replaces the text at that key's position.
void ApplyPlatformsReplacements(const LocMapRepDictionary& replacements, std::string_view languageKey,
                                std::string_view currentPlatform, const std::vector<std::string>& keys,
                                std::vector<std::string>& list);

// The language's table: its column (column 0 when the map has no texts of that name) after the tag pass,
// key k paired with text k while both lists reach. A repeated key keeps its first text, with a warning.
LocalizationTable BuildLocalizationTable(const LocalizationMap& map, std::string_view languageName,
                                         const LocalizationConsole& console);
