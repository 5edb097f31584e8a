#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/LocalizationTable.h"
#include "platform/Event.h"
#include "platform/Singleton.h"
#include "rules/EnumNames.h"

struct LocalizationMap;
struct LocalizationPrefs;

// The one owner of the current language and of its text table, built from the table asset. Created on first
// use (Instance) and kept across scene changes. Every visible text goes through LocalizedString.
class LocalizationManager : public platform::Singleton<LocalizationManager> {
public:
    enum class Language : int32_t {
        English = 0,
        Italian = 1,
        French = 2,
        German = 3,
        Spanish = 4,
        Japanese = 5,
        Portuguese = 6,
        Czech = 7,
        Chinese_Simplified = 8,
        Chinese_Traditional = 9,
        Ukrainian = 10,
    };
    static constexpr int32_t kLanguageCount = 11;

    static constexpr const char* localizationMapPath = "ScriptableObjects/Localization/LocalizationMap";
    static constexpr const char* localizationPrefsPath = "ScriptableObjects/Localization/LocalizationPrefs";

    std::shared_ptr<const LocalizationPrefs> prefs;
    platform::Event<> LanguageUpdated;  // after every language change

    Language CurrentLanguage() const { return currentLanguageKey_; }
    // Stores the language and its name under "LastChosenLanguage", rebuilds the table, raises
    // LanguageUpdated.
    void CurrentLanguage(Language language);

    static std::string LastChosenLanguage();  // the stored name, "English" when none is stored
    static void LastChosenLanguage(std::string_view name);

    // The key's text; the key itself when the table lacks it; "Missing value in language = <language> for
    // key = <key>" when its text is empty; empty for an empty key.
    static std::string LocalizedString(std::string_view key);
    static bool HasLocalizedString(std::string_view key);
    // The text as stored (no fallbacks), none when the key is absent.
    static std::optional<std::string> LocalizedRulebookString(std::string_view key);
    // Keys of the current table starting with root, in table order.
    static std::vector<std::string> GetKeysWithRoot(std::string_view root);

    // The table of the current language, none until first built.
    const LocalizationTable* localization() const { return localization_ ? &*localization_ : nullptr; }

    // Keys that LocalizedString was asked for and could not give a text (absent or empty), each once, in the
    // order first asked; missingLookups counts every such call. Screen tests assert both stay empty.
    const std::vector<std::string>& MissingKeys() const { return missingKeys_; }
    int missingLookups() const { return missingLookups_; }
    void ClearMissingKeys();

protected:
    void Awake() override;

private:
    const LocalizationTable& Table();
    void loadMap();
    void NoteMissing(std::string_view key);

    std::optional<LocalizationTable> localization_;
    Language currentLanguageKey_ = Language::English;
    std::vector<std::string> missingKeys_;
    int missingLookups_ = 0;
};

namespace ZEV::Rules {

template <>
struct EnumTable<LocalizationManager::Language> {
    using L = LocalizationManager::Language;
    static constexpr std::pair<L, std::string_view> entries[] = {
        {L::English, "English"},
        {L::Italian, "Italian"},
        {L::French, "French"},
        {L::German, "German"},
        {L::Spanish, "Spanish"},
        {L::Japanese, "Japanese"},
        {L::Portuguese, "Portuguese"},
        {L::Czech, "Czech"},
        {L::Chinese_Simplified, "Chinese_Simplified"},
        {L::Chinese_Traditional, "Chinese_Traditional"},
        {L::Ukrainian, "Ukrainian"},
    };
};

}  // namespace ZEV::Rules

// Assets name a language by its name ("French") or number.
void from_json(const nlohmann::json& j, LocalizationManager::Language& language);
void to_json(nlohmann::json& j, LocalizationManager::Language language);
