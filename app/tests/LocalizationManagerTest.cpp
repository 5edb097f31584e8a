/*
 * Runs the localization manager against a small table on disk and checks what its lookups return,
 * which language it takes and stores, and what it logs. The fixture writes the table before a test
 * body starts. A test that needs a stored language puts it in the settings before its first call
 * of Manager(), since the manager restores the language when it is created. After that the tests
 * switch the language through the manager and read texts through its static lookups. Settings,
 * console and resource folder come from the base fixture, fresh for each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "app/DeckNameLocalizer.h"
#include "app/LanguagePopup.h"
#include "app/LocalizationAssets.h"
#include "app/LocalizationManager.h"
#include "app/StoredKeys.h"
#include "app/tests/LocalizationTestSupport.h"
#include "platform/GameObject.h"

using Language = LocalizationManager::Language;
using localization_testing::LocalizationTest;
using Lines = std::vector<std::string>;

namespace {

class LocalizationManagerTest : public LocalizationTest {
protected:
    LocalizationManagerTest() {
        // The base constructor has already made the folder, so the file can be written here. Texts
        // belong to keys by position: the third text of a column is the one for HANDBOOK_TITLE_0.
        // The gaps feed the edge cases: French has an empty text for POPUP_TITLE_NEWS and seven
        // texts for eight keys, so LAST has no French text at all.
        WriteMap(localization_testing::MapJson(
            {"CURRENT_LANGUAGE_EXT", "POPUP_TITLE_NEWS", "HANDBOOK_TITLE_0", "HANDBOOK_DESCRIPTION_0",
             "HANDBOOK_TITLE_1", "DECK_NAME_ALP", "DECK_NAME_AL", "LAST"},
            {{"English", {"English", "News", "Start", "How to start", "End", "Alpine", "Short", "last"}},
             {"French",
              {"Français", "", "Début", "Pour commencer", "Fin", "Alpin", "Court"}},  // short column
             {"Ukrainian", {"Українська", "Новини", "", "", "", "", "", ""}}}));
    }

    // The first call in a test brings the manager into being, so whatever it must find at creation
    // has to be in place before.
    LocalizationManager& Manager() { return *LocalizationManager::Instance(); }
    // The fallback "unset" tells a language that was never stored from one stored as an empty
    // string.
    std::string Stored() const { return settings->GetString(StoredKeys::LastChosenLanguage, "unset"); }
};

}  // namespace

TEST_F(LocalizationManagerTest, LookupsFollowTheEdgeCases) {
    EXPECT_EQ(LocalizationManager::LocalizedString(""), "");
    EXPECT_EQ(LocalizationManager::LocalizedString("NO_SUCH_KEY"), "NO_SUCH_KEY");
    EXPECT_EQ(LocalizationManager::LocalizedString("POPUP_TITLE_NEWS"), "News");
    // An empty key counts as absent here, although the lookup above answers it with an empty
    // string and not with a message.
    EXPECT_FALSE(LocalizationManager::HasLocalizedString(""));
    EXPECT_FALSE(LocalizationManager::HasLocalizedString("NO_SUCH_KEY"));
    EXPECT_EQ(LocalizationManager::LocalizedRulebookString("NO_SUCH_KEY"), std::nullopt);

    // An empty text and an absent text are different cases. The empty French text gives a message
    // naming language and key, while the rulebook lookup hands back the empty string itself, and
    // nullopt is kept for unknown keys. A key past the end of the column behaves like an unknown
    // key and comes back as it is.
    Manager().CurrentLanguage(Language::French);
    EXPECT_EQ(LocalizationManager::LocalizedString("POPUP_TITLE_NEWS"),
              "Missing value in language = French for key = POPUP_TITLE_NEWS");
    EXPECT_EQ(LocalizationManager::LocalizedRulebookString("POPUP_TITLE_NEWS"), "");
    EXPECT_EQ(LocalizationManager::LocalizedString("LAST"), "LAST");  // beyond the short column
    EXPECT_FALSE(LocalizationManager::HasLocalizedString("LAST"));
    EXPECT_EQ(LocalizationManager::LocalizedString("CURRENT_LANGUAGE_EXT"), "Français");

    Manager().CurrentLanguage(Language::German);  // no column: the first one
    EXPECT_EQ(LocalizationManager::LocalizedString("LAST"), "last");
}

TEST_F(LocalizationManagerTest, LookupsThatFindNoTextAreCounted) {
    LocalizationManager::LocalizedString("POPUP_TITLE_NEWS");
    EXPECT_EQ(Manager().missingLookups(), 0);
    LocalizationManager::LocalizedString("NO_SUCH_KEY");
    LocalizationManager::LocalizedString("NO_SUCH_KEY");
    LocalizationManager::HasLocalizedString("ALSO_MISSING");  // a probe is no lookup
    Manager().CurrentLanguage(Language::French);
    LocalizationManager::LocalizedString("POPUP_TITLE_NEWS");
    // Two lookups of NO_SUCH_KEY and one of the empty French text make 3. The list of keys holds
    // each key once, so it has two entries.
    EXPECT_EQ(Manager().missingLookups(), 3);
    EXPECT_EQ(Manager().MissingKeys(), (Lines{"NO_SUCH_KEY", "POPUP_TITLE_NEWS"}));
    Manager().ClearMissingKeys();
    EXPECT_TRUE(Manager().MissingKeys().empty());
}

TEST_F(LocalizationManagerTest, StoredLanguageIsRestoredAtCreation) {
    // Both the setting and the preferences file must exist before Manager() is first called below,
    // or the manager would be created without them.
    settings->SetString(StoredKeys::LastChosenLanguage, "French");
    std::ofstream(root / "ScriptableObjects/Localization/LocalizationPrefs.json")
        << R"({"assetType": "LocalizationPrefs", "forcedLanguage": "Czech",
              "specialFontPaths": [{"fontLanguage": 5, "fontPath": "Fonts/Wide"}]})";
    int updates = 0;
    EXPECT_EQ(Manager().CurrentLanguage(), Language::French);
    // The listener is added after creation, so it hears the switch to Ukrainian but not the
    // restoring of French, and the count ends at 1.
    Manager().LanguageUpdated.AddListener([&] { ++updates; });
    EXPECT_EQ(console, (Lines{"Language set to French"}));
    EXPECT_EQ(Stored(), "French");
    EXPECT_NE(Manager().localization(), nullptr);  // built when the language was set
    ASSERT_NE(Manager().prefs, nullptr);
    // The forced language is read from the file but does not override the stored one: the current
    // language stays French.
    EXPECT_EQ(Manager().prefs->forcedLanguage, Language::Czech);
    EXPECT_EQ(Manager().prefs->specialFontPaths.at(0).fontLanguage, Language::Japanese);
    Manager().CurrentLanguage(Language::Ukrainian);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(Stored(), "Ukrainian");
}

TEST_F(LocalizationManagerTest, UnknownStoredLanguageGivesEnglishAndIsStoredBack) {
    // Dutch is not a language the manager accepts, so it falls back to English and overwrites the
    // stored value. Unlike the restored French above, this path leaves the table unbuilt until a
    // text is asked for.
    settings->SetString(StoredKeys::LastChosenLanguage, "Dutch");
    EXPECT_EQ(Manager().CurrentLanguage(), Language::English);
    EXPECT_EQ(Stored(), "English");
    EXPECT_EQ(console, (Lines{"Language set to English"}));
    EXPECT_EQ(Manager().localization(), nullptr);  // built at the first lookup
    EXPECT_EQ(LocalizationManager::LocalizedString("POPUP_TITLE_NEWS"), "News");
    EXPECT_NE(Manager().localization(), nullptr);
}

TEST_F(LocalizationManagerTest, ManagerIsPersistentAndSingle) {
    LocalizationManager* first = &Manager();
    EXPECT_EQ(first->gameObject().name(), "LocalizationManager");
    EXPECT_EQ(first->gameObject().scene().name(), "DontDestroyOnLoad");
    platform::GameObject* second = platform::GameObject::Create("Another");
    // A second manager may be added, but after one engine step a single one is left, and it must
    // be the first, since callers may already hold it.
    second->AddComponent<LocalizationManager>();
    engine.Step(0.02);
    EXPECT_EQ(LocalizationManager::Instance(), first);
    EXPECT_EQ(platform::Object::FindObjectsOfType<LocalizationManager>().size(), 1u);
}

TEST_F(LocalizationManagerTest, LanguageCycleWrapsAfterTheLast) {
    Manager().CurrentLanguage(Language::Ukrainian);
    auto* control = platform::GameObject::Create("Language")->AddComponent<LanguagePopup>();
    // Creating the manager logs a line of its own, so the console is emptied to leave just what
    // the control writes.
    console.clear();
    // Ukrainian is the last language in the cycle, so one change wraps to English and the next
    // goes on to Italian.
    control->ChangeLanguage();
    EXPECT_EQ(Manager().CurrentLanguage(), Language::English);
    EXPECT_EQ(console, (Lines{"New language is English"}));
    control->ChangeLanguage();
    EXPECT_EQ(Manager().CurrentLanguage(), Language::Italian);
}

TEST_F(LocalizationManagerTest, KeysWithRootComeInTableOrder) {
    EXPECT_EQ(LocalizationManager::GetKeysWithRoot("HANDBOOK_TITLE"),
              (Lines{"HANDBOOK_TITLE_0", "HANDBOOK_TITLE_1"}));
    // The match is a plain prefix, so a shorter root also takes in the description, which stands
    // between the two titles as it does in the table.
    EXPECT_EQ(LocalizationManager::GetKeysWithRoot("HANDBOOK_"),
              (Lines{"HANDBOOK_TITLE_0", "HANDBOOK_DESCRIPTION_0", "HANDBOOK_TITLE_1"}));
    EXPECT_TRUE(LocalizationManager::GetKeysWithRoot("NONE_").empty());
}

TEST_F(LocalizationManagerTest, DeckNamesUseTheFirstThreeCharactersInUpperCase) {
    // "alpine" is cut to "ALP" and looked up as DECK_NAME_ALP. "ALPHA" shares those three letters
    // and so gets the same name. An empty name leaves the bare prefix, which is no key and is
    // returned unchanged.
    EXPECT_EQ(DeckNameLocalizer::GetLocalizedName("alpine"), "Alpine");
    EXPECT_EQ(DeckNameLocalizer::GetLocalizedName("ALPHA"), "Alpine");
    EXPECT_EQ(DeckNameLocalizer::GetLocalizedName("aL"), "Short");  // shorter than three: all of it
    EXPECT_EQ(DeckNameLocalizer::GetLocalizedName(""), "DECK_NAME_");
}

TEST_F(LocalizationManagerTest, MissingTableGivesKeysAndAnError) {
    std::filesystem::remove(root / "ScriptableObjects/Localization/LocalizationMap.json");
    // Without unloading, a copy of the table held in memory could still answer the lookup.
    platform::Resources::UnloadAll();
    EXPECT_EQ(LocalizationManager::LocalizedString("POPUP_TITLE_NEWS"), "POPUP_TITLE_NEWS");
    // Other lines, such as the one about the language being set, may stand in the console too, so
    // the test looks for one line that names the table.
    EXPECT_TRUE(std::any_of(console.begin(), console.end(), [](const std::string& line) {
        return line.find("LocalizationMap") != std::string::npos;
    }));
}
