/*
 * Keeps the chosen language and answers text lookups from a table built for it. Awake restores the
 * stored choice; setting a language stores its name, rebuilds the table and then tells listeners.
 * The static lookups go through the single instance and load the table on first use if no language
 * change has done so. Failed lookups made through LocalizedString are recorded.
 */
#include "app/LocalizationManager.h"

#include <nlohmann/json.hpp>

#include "app/LocalizationAssets.h"
#include "app/SettingsStore.h"
#include "app/StoredKeys.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"

using ZEV::Rules::EnumFromName;
using ZEV::Rules::EnumName;

void LocalizationManager::Awake() {
    if (!ClaimInstance()) return;
    localization_.reset();
    prefs = platform::Resources::Load<LocalizationPrefs>(localizationPrefsPath);
    // An unknown stored name leaves the current language as it is; the write below then replaces
    // that name with a valid one.
    if (auto stored = EnumFromName<Language>(LastChosenLanguage())) CurrentLanguage(*stored);
    platform::Debug::Log("Language set to " + EnumName(currentLanguageKey_));
    LastChosenLanguage(EnumName(currentLanguageKey_));
    if (!gameObject().parent()) platform::Object::DontDestroyOnLoad(&gameObject());
}

void LocalizationManager::CurrentLanguage(Language language) {
    currentLanguageKey_ = language;
    LastChosenLanguage(EnumName(language));
    // The table must be rebuilt before the event, or listeners would fetch texts in the previous
    // language.
    loadMap();
    LanguageUpdated.Invoke();
}

std::string LocalizationManager::LastChosenLanguage() {
    return AppSettings::Store().GetString(StoredKeys::LastChosenLanguage,
                                          StoredKeys::LastChosenLanguageDefault);
}

void LocalizationManager::LastChosenLanguage(std::string_view name) {
    AppSettings::Store().SetString(StoredKeys::LastChosenLanguage, std::string(name));
}

void LocalizationManager::loadMap() {
    auto map = platform::Resources::Load<LocalizationMap>(localizationMapPath);
    if (!map) {
        platform::Debug::LogError(std::string("Localisation: the table ") + localizationMapPath +
                                  " is missing");
        // A default table still counts as loaded, so Table() has something to return and does not
        // retry the load at each lookup.
        localization_.emplace();
        return;
    }
    localization_ = BuildLocalizationTable(*map, EnumName(currentLanguageKey_), PlatformConsole());
}

// The reference holds only until the next loadMap, which replaces the table.
const LocalizationTable& LocalizationManager::Table() {
    if (!localization_) loadMap();
    return *localization_;
}

void LocalizationManager::NoteMissing(std::string_view key) {
    ++missingLookups_;
    // Three lookups of one missing key raise the counter by three but list the key once.
    if (std::find(missingKeys_.begin(), missingKeys_.end(), key) == missingKeys_.end())
        missingKeys_.emplace_back(key);
}

void LocalizationManager::ClearMissingKeys() {
    missingKeys_.clear();
    missingLookups_ = 0;
}

std::string LocalizationManager::LocalizedString(std::string_view key) {
    LocalizationManager& self = *Instance();
    const LocalizationTable& table = self.Table();
    if (key.empty()) return {};
    const std::string* text = table.Find(key);
    // An unknown key is returned as its own text, while a known key with an empty text gives a
    // message naming the language. Both are noted as missing.
    if (!text) {
        self.NoteMissing(key);
        return std::string(key);
    }
    if (!text->empty()) return *text;
    self.NoteMissing(key);
    return "Missing value in language = " + EnumName(self.currentLanguageKey_) +
           " for key = " + std::string(key);
}

bool LocalizationManager::HasLocalizedString(std::string_view key) {
    if (key.empty()) return false;
    return Instance()->Table().Contains(key);
}

// Unlike LocalizedString, this records no miss and returns an empty text as it is; none means the
// key was not found.
std::optional<std::string> LocalizationManager::LocalizedRulebookString(std::string_view key) {
    const std::string* text = Instance()->Table().Find(key);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

std::vector<std::string> LocalizationManager::GetKeysWithRoot(std::string_view root) {
    std::vector<std::string> found;
    // An empty root matches every key.
    for (const std::string& key : Instance()->Table().keys())
        if (key.starts_with(root)) found.push_back(key);
    return found;
}

// Accepts a language by name or by number and throws when neither is defined.
void from_json(const nlohmann::json& j, LocalizationManager::Language& language) {
    using Language = LocalizationManager::Language;
    if (j.is_string()) {
        auto named = EnumFromName<Language>(j.get<std::string>());
        if (!named) throw platform::AssetError("no language is named " + j.dump());
        language = *named;
    } else {
        const auto number = j.get<int32_t>();
        if (!ZEV::Rules::IsDefined<Language>(number))
            throw platform::AssetError("no language has number " + j.dump());
        language = static_cast<Language>(number);
    }
}

void to_json(nlohmann::json& j, LocalizationManager::Language language) {
    j = EnumName(language);
}
