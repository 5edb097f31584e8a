#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/LocalizationManager.h"

// Two parallel lists used as a small dictionary: adding a key that is present does nothing, reading a missing
// key gives none, and enumeration follows list order. Lists of unequal length (a broken file) pair up only as
// far as both reach.
template <class V>
struct ParallelDictionary {
    std::vector<std::string> keys;
    std::vector<V> values;

    size_t size() const { return std::min(keys.size(), values.size()); }
    const V* Find(std::string_view key) const {
        for (size_t i = 0; i < size(); ++i)
            if (keys[i] == key) return &values[i];
        return nullptr;
    }
    bool ContainsKey(std::string_view key) const { return Find(key) != nullptr; }
    void Add(std::string key, V value) {
        if (ContainsKey(key)) return;
        keys.resize(size());
        values.resize(size());
        keys.push_back(std::move(key));
        values.push_back(std::move(value));
    }

    template <class Visitor>
    void VisitFields(Visitor& v) {
        v("keys", keys);
        v("values", values);
    }
};

struct SerializableStringDictionary : ParallelDictionary<std::string> {};

// One language's replacement entry: `values` maps a tag body (or a key) to its text. `tagValue` "all" enables
// the tag pass; for the platform pass it names the platform.
struct LocalizationMapReplacements {
    static constexpr const char* kAssetType = "LocalizationMapReplacements";
    std::string language;
    std::string tag;
    std::string tagValue;
    SerializableStringDictionary values;

    template <class V>
    void VisitFields(V& v) {
        v("language", language);
        v("tag", tag);
        v("tagValue", tagValue);
        v("values", values);
    }
};

struct LocMapRepDictionary : ParallelDictionary<LocalizationMapReplacements> {};

struct ListWrapper {
    std::vector<std::string> list;

    template <class V>
    void VisitFields(V& v) {
        v("list", list);
    }
};

// The text table: values[l].list holds the texts of column languages[l], one per key, in key order.
struct LocalizationMap {
    static constexpr const char* kAssetType = "LocalizationMap";
    std::vector<std::string> keys;
    std::vector<std::string> languages;
    std::vector<ListWrapper> values;
    LocMapRepDictionary replacements;
    LocMapRepDictionary linkReplacements;

    template <class V>
    void VisitFields(V& v) {
        v("keys", keys);
        v("languages", languages);
        v("values", values);
        v("replacements", replacements);
        v("linkReplacements", linkReplacements);
    }
};

struct SpecialFont {
    LocalizationManager::Language fontLanguage = LocalizationManager::Language::English;
    std::string fontPath;

    template <class V>
    void VisitFields(V& v) {
        v("fontLanguage", fontLanguage);
        v("fontPath", fontPath);
    }
};

// Font and forced-language settings kept with the table; the running game reads none of them.
struct LocalizationPrefs {
    static constexpr const char* kAssetType = "LocalizationPrefs";
    bool enableForcedLanguage = false;
    LocalizationManager::Language forcedLanguage = LocalizationManager::Language::English;
    std::vector<std::string> usedFontPaths;
    std::vector<SpecialFont> specialFontPaths;

    template <class V>
    void VisitFields(V& v) {
        v("enableForcedLanguage", enableForcedLanguage);
        v("forcedLanguage", forcedLanguage);
        v("usedFontPaths", usedFontPaths);
        v("specialFontPaths", specialFontPaths);
    }
};

// A "*body*" span found in a text; positions are byte offsets of the two asterisks.
struct Tag {
    std::string tag;
    std::string tagValue;  // not filled by the scan
    std::string body;
    int32_t indexStartText = 0;
    int32_t indexEndText = 0;
};
