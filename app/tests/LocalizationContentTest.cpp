/*
 * Checks the content of the shipped localization table and the error names that some of its keys
 * are built from. One plain test pins down the PelkorError values and names. The rest use a
 * fixture that starts an engine, binds an in-memory settings store and loads the table, then look
 * at the raw map or at what the manager answers. Many expected keys are built from enum names, so
 * a new enumerator without its text fails here. The last tests check that handbook links and hints
 * refer to pages that exist, and that looking up the table's own keys counts no miss.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/LocalizationAssets.h"
#include "app/LocalizationManager.h"
#include "app/PelkorError.h"
#include "app/SettingsStore.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

using ZEV::Rules::EnumName;
using ZEV::Rules::EnumTable;
using ZEV::Rules::EnumValues;

namespace {

// Turns enum names into the capitals the keys use. The cast to unsigned char is needed because
// toupper is undefined for negative char values, which bytes above 127 become where char is
// signed.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The shipped table, read through the manager as the game reads it.
class ShippedTable : public ::testing::Test {
protected:
    // The asset root must be set before the load, which finds the table under it. Settings live in
    // memory, so they come from this fixture and not from a store left bound by another test.
    ShippedTable() {
        platform::Debug::SetEchoToStderr(false);
        platform::Resources::SetRoot(JUNCTION_ASSETS_DIR);
        AppSettings::Bind(std::make_shared<MemorySettingsStore>());
        map = platform::Resources::Load<LocalizationMap>(LocalizationManager::localizationMapPath);
    }
    // Undoes the store binding and the echo flag, which are global and would carry over into later
    // tests.
    ~ShippedTable() override {
        AppSettings::Bind(nullptr);
        platform::Debug::SetEchoToStderr(true);
    }

    // Present with a text of its own in every language.
    void ExpectText(const std::string& key) {
        // EXPECT keeps going after a failure, so one run lists each missing key. The second check
        // tests text before reading it, so a key without a text is reported instead of
        // dereferenced.
        EXPECT_TRUE(LocalizationManager::HasLocalizedString(key)) << key;
        const auto text = LocalizationManager::LocalizedRulebookString(key);
        EXPECT_TRUE(text && !text->empty()) << key;
    }

    // Declared first, so the engine exists before the constructor body loads the table and is
    // destroyed after map.
    platform::Engine engine;
    std::shared_ptr<const LocalizationMap> map;
};

}  // namespace

TEST(PelkorErrorNames, ValuesRunFromZeroToSixtyTwoWithDistinctNames) {
    const auto values = EnumValues<PelkorError>();
    ASSERT_EQ(values.size(), 63u);
    std::set<std::string> names;
    for (size_t i = 0; i < values.size(); ++i) {
        // Each value equals its position, so the numbers run from 0 to 62 without gaps or repeats.
        EXPECT_EQ(static_cast<int32_t>(values[i]), static_cast<int32_t>(i));
        names.insert(EnumName(values[i]));
    }
    // A name used twice would enter the set once and make it smaller than 63.
    EXPECT_EQ(names.size(), 63u);
    EXPECT_EQ(EnumName(PelkorError::TIMEOUT), "TIMEOUT");
    EXPECT_EQ(static_cast<int32_t>(PelkorError::TIMEOUT), 3);
    EXPECT_EQ(EnumName(PelkorError::EMAIL_NOT_MATCH), "EMAIL_NOT_MATCH");
    EXPECT_EQ(ZEV::Rules::EnumFromName<PelkorError>("GS_THROTTLE"), PelkorError::GS_THROTTLE);
}

TEST_F(ShippedTable, LoadsWithAColumnPerLanguageAndUniqueKeys) {
    ASSERT_NE(map, nullptr);
    std::vector<std::string> languages;
    for (const auto& [language, name] : EnumTable<LocalizationManager::Language>::entries)
        languages.emplace_back(name);
    EXPECT_EQ(map->languages, languages);
    ASSERT_EQ(map->values.size(), languages.size());
    // The columns are parallel to keys: the text of keys[k] in language l is values[l].list[k], so
    // each column needs one entry per key.
    for (const ListWrapper& column : map->values) EXPECT_EQ(column.list.size(), map->keys.size());
    EXPECT_EQ(std::set<std::string>(map->keys.begin(), map->keys.end()).size(), map->keys.size());
    EXPECT_TRUE(map->replacements.keys.empty());
    EXPECT_TRUE(map->linkReplacements.keys.empty());

    // Every language reads the English texts but names itself.
    std::set<std::string> selfNames;
    // Column 0 is the reference. Each key but CURRENT_LANGUAGE_EXT must hold the same text in the
    // other columns; the texts of that one are collected instead.
    for (size_t l = 0; l < map->values.size(); ++l) {
        for (size_t k = 0; k < map->keys.size(); ++k) {
            if (map->keys[k] == "CURRENT_LANGUAGE_EXT")
                selfNames.insert(map->values[l].list[k]);
            else
                EXPECT_EQ(map->values[l].list[k], map->values[0].list[k]) << map->keys[k];
        }
    }
    // Needs a different self-name per language: two equal names would merge, and a table without
    // the key would leave the set empty.
    EXPECT_EQ(selfNames.size(), languages.size());
}

TEST_F(ShippedTable, HoldsEveryFamilyOfKeys) {
    for (PelkorError error : EnumValues<PelkorError>()) ExpectText("ONLINE_ERROR_" + EnumName(error));
    ExpectText("ONLINE_ERROR_GENERIC");
    // The generic text must still hold the {0} slot after the lookup, ready for a value to be put
    // in.
    EXPECT_NE(LocalizationManager::LocalizedString("ONLINE_ERROR_GENERIC").find("{0}"), std::string::npos);

    for (auto goal : EnumValues<ZEV::Rules::GoalType>()) {
        ExpectText("GOAL_" + Upper(EnumName(goal)) + "_TITLE");
        ExpectText("GOAL_" + Upper(EnumName(goal)) + "_DESCR");
    }
    for (auto expansion : EnumValues<ZEV::Rules::Expansion>()) {
        const std::string name = Upper(EnumName(expansion));
        ExpectText("EXPANSION_NAME_" + name);
        // Wood is the one exception in the shop keys: it gives EXPANSION_NAME_WOOD and
        // DECK_NAME_WOO, but SHOP_FOREST_TITLE.
        ExpectText("SHOP_" + (name == "WOOD" ? std::string("FOREST") : name) + "_TITLE");
        ExpectText("DECK_NAME_" + name.substr(0, 3));
    }
    for (auto chapter : EnumValues<ZEV::Rules::RulebookChapter>())
        ExpectText("HANDBOOK_" + Upper(EnumName(chapter)));
    // Ids run from 0 to 82 inclusive, which makes 83 titles and 83 descriptions.
    for (int id = 0; id <= 82; ++id) {
        ExpectText("TROPHY_TITLE_" + std::to_string(id));
        ExpectText("TROPHY_DESCR_" + std::to_string(id));
    }
    for (int unit = 0; unit <= 2; ++unit) ExpectText("TIMER_VALUE_" + std::to_string(unit));
    for (const char* period : {"DAILY", "MONTHLY", "ALLTIME"})
        ExpectText(std::string("LEADERBOARD_") + period);
    for (const char* page :
         {"MAINSCREEN", "CUSTOMGAMES", "SCOREATTACK", "CREATECUSTOMGAME", "CREATESCOREATTACK", "LEADERBOARD",
          "ONLINE", "OFFLINE", "NEWGAMEOFFLINE", "NEWGAMEONLINE", "MORE", "CREDITS", "DAILYCHALLENGE",
          "ADVENTURE", "LEVELTEST", "HANDBOOK", "CROSSPROMOTION", "ACHIEVEMENTS"}) {
        ExpectText(std::string("MENU_TITLE_") + page);
        ExpectText(std::string("MENU_BTN_") + page);
    }
    // Keys the screens name one by one.
    for (const char* key : {"CURRENT_LANGUAGE_EXT",
                            "POPUP_BTN_OK",
                            "POPUP_BTN_CONFIRM",
                            "POPUP_BTN_CANCEL",
                            "POPUP_ERROR_TITLE",
                            "POPUP_INFO_TITLE",
                            "DEBUG",
                            "POPUP_TITLE_NEWS",
                            "POPUP_QUIT_TITLE",
                            "POPUP_QUIT_DESCR",
                            "POPUP_OLD_VERSION_TITLE",
                            "POPUP_OLD_VERSION_DESCR",
                            "POPUP_BETA_TITLE",
                            "POPUP_WORKING_FEATURES",
                            "POPUP_DELETEGAME_TITLE",
                            "POPUP_DELETEGAME_CONTENT",
                            "POPUP_DELETEGAME_BTN",
                            "POPUP_WITHDRAW_BTN",
                            "POPUP_EMAILSENT_TITLE",
                            "POPUP_EMAILSENT_PRE",
                            "POPUP_FORGOTPSW_BTN_SEND",
                            "POPUP_SIGNUP_TITLE",
                            "POPUP_SIGNUP_DESCR",
                            "POPUP_TUTORIAL_TITLE",
                            "POPUP_TUTORIAL_CONTENT",
                            "POPUP_TUTORIAL_REJECTED_CONTENT",
                            "POPUP_REPLACE_SOLO_TITLE",
                            "POPUP_REPLACE_SOLO_DESCR",
                            "POPUP_REPLACE_SCOREATTACK_TITLE",
                            "POPUP_REPLACE_SCOREATTACK_DESCR",
                            "POPUP_INFO_CUSTOMGAMES",
                            "POPUP_INFO_SCOREATTACK",
                            "POPUP_INFO_DAILYCHALLENGE",
                            "DAILYCHALLENGE_QUIT_WARNING_TITLE",
                            "DAILYCHALLENGE_QUIT_WARNING_DESCR",
                            "ADDRESSABLE_FAILURE",
                            "SHARE_MSG",
                            "OPTIONS_POPUP_REPLAY_TITLE",
                            "OPTIONS_POPUP_REPLAY_DESCR",
                            "MENU_BTN_QUIT",
                            "GAMEPLAY_BTN_QUIT",
                            "SHOP_PHYSICAL_LINK",
                            "BTN_COMBINE_DECKS",
                            "BTN_SINGLE_DECK",
                            "LEADERBOARD_TEXT_TITLE",
                            "LEADERBOARD_REDEEM",
                            "LABEL_TODAY_CHALLENGE",
                            "LABEL_YESTERDAY_CHALLENGE",
                            "DAILYLEADERBOARD_ALLTIME",
                            "REDEEM_YESTERDAY_GAIN",
                            "REDEEM_YESTERDAY_RANK",
                            "TURN_INDEX_LABEL",
                            "TURN_END",
                            "LAST_ARIDITY",
                            "GAME_OVER_LABEL",
                            "PASS_TURN",
                            "ARIDITY_HINT",
                            "ARIDITY_ACCEPT",
                            "ARIDITY_DISCARD",
                            "PLACE_HINT_LABEL",
                            "BTN_RETRY",
                            "LOBBY_BTN_NEWGAME",
                            "MODIFIER_NOSCORE",
                            "MODIFIER_DOUBLESCORE",
                            "MODIFIER_NEGATIVESCORE",
                            "MODIFIER_NEGATIVESCORE_ERRORS",
                            "GAMEDETAILS_NEW_TITLE",
                            "GAMEDETAILS_NEW_DESCR",
                            "GAMEDETAILS_ONLINE_TITLE",
                            "GAMEDETAILS_LOCAL_TITLE",
                            "GAMEDETAILS_SCOREATTACK_TITLE",
                            "GAMEDETAILS_RUNNING_TITLE",
                            "GAMEDETAILS_RUNNING_DESCR",
                            "GAMEDETAILS_WAITING_TITLE",
                            "GAMEDETAILS_WAITING_DESCR",
                            "GAMEDETAILS_INVITEIN_TITLE",
                            "GAMEDETAILS_INVITEIN_DESCR",
                            "GAMEDETAILS_COMPLETE_TITLE",
                            "GAMEDETAILS_COMPLETE_DESCR",
                            "GAMEDETAIL_RESUME_TITLE",
                            "GAMEDETAIL_BTN_PLAY",
                            "GAMEDETAIL_FORFEIT_TITLE",
                            "GAMEDETAIL_FORFEIT_DESCR",
                            "ONLINE_INVITATION_BTN_ACCEPT",
                            "GAMESLOT_PLAYER_LOCAL",
                            "GAMESLOT_WAITING_FOR_CLUEG",
                            "FRIENDSLIST_BTN_ADD",
                            "FRIENDSLIST_ADD_DESCR",
                            "FRIENDSLIST_BTN_SEND",
                            "FRIENDSLIST_LABEL_SENT",
                            "FRIENDSLIST_LABEL_RECEIVED",
                            "FRIENDSLIST_POPUP_ADD_BTN_ACCEPT",
                            "FRIENDSLIST_POPUP_ADD_BTN_DECLINE",
                            "FRIENDSLIST_POPUP_REMOVE_BTN_REMOVE",
                            "FRIENDSLIST_POPUP_UNSEND_TITLE",
                            "LOGOUT_TITLE",
                            "LOGOUT_DESCR",
                            "LOGOUT_BTN_LOGOUT",
                            "DELETEACCOUNT_DESCR",
                            "DELETEACCOUNT_BTN",
                            "DELETEACCOUNT_VALUE",
                            "DELETEACCOUNT_WRONG_CAPTCHA",
                            "PROFILE_EXPERIENCE",
                            "PROFILE_MAX_LEVEL",
                            "PROFILE_CHANGEPASSWORD_TITLE",
                            "PROFILE_CHANGEPASSWORD_MESSAGE",
                            "ONLINE_PROFILE_OLDPASSWORD",
                            "ONLINE_PROFILE_NEWPASSWORD"})
        ExpectText(key);
}

// A key named just TIMEOUT would be shown in place of ONLINE_ERROR_TIMEOUT, so adding one would
// change the popup's text for that error.
TEST_F(ShippedTable, NoKeyIsABareErrorName) {
    // The error popup shows a key named like the error before its "ONLINE_ERROR_" text.
    for (PelkorError error : EnumValues<PelkorError>())
        EXPECT_FALSE(LocalizationManager::HasLocalizedString(EnumName(error))) << EnumName(error);
}

// A page is known by the number ending its key, so titles, descriptions, links in the texts and
// dragon hints have to agree on the range 0 to titles.size() - 1.
TEST_F(ShippedTable, HandbookPagesPairUpAndLinkToPagesThatExist) {
    const auto titles = LocalizationManager::GetKeysWithRoot("HANDBOOK_TITLE");
    const auto descriptions = LocalizationManager::GetKeysWithRoot("HANDBOOK_DESCRIPTION");
    ASSERT_GE(titles.size(), 10u);
    // Fatal, because the loop indexes both lists by i.
    ASSERT_EQ(titles.size(), descriptions.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        // The keys have to come back in numeric order. Sorted as plain text, HANDBOOK_TITLE_10
        // would stand before HANDBOOK_TITLE_2 and the check would fail at index 2.
        EXPECT_EQ(titles[i], "HANDBOOK_TITLE_" + std::to_string(i));
        EXPECT_EQ(descriptions[i], "HANDBOOK_DESCRIPTION_" + std::to_string(i));
        ExpectText(titles[i]);
        const std::string text = LocalizationManager::LocalizedString(descriptions[i]);
        // Group 1 captures the digits of the link's id. The raw string needs its delimiter re,
        // because the pattern itself contains a closing parenthesis followed by a quote, which
        // would end a raw string without one.
        const std::regex link(R"re(<link="(\d+)">[^<]+</link>)re");
        // The iterator refers to both text and link without copying them, so both are named locals
        // that outlive the loop.
        for (auto it = std::sregex_iterator(text.begin(), text.end(), link); it != std::sregex_iterator();
             ++it)
            EXPECT_LT(std::stoul((*it)[1]), titles.size()) << descriptions[i];
        EXPECT_EQ(text.find("<link>"), std::string::npos);
    }
    const auto hints = LocalizationManager::GetKeysWithRoot("HANDBOOK_DRAGON");
    EXPECT_FALSE(hints.empty());
    for (const std::string& hint : hints) {
        // Index of the first trailing digit. In HANDBOOK_DRAGON_12 the last non-digit is the
        // underscore at 15, so digits is 16 and the page is 12. With no trailing digit it equals
        // hint.size().
        const size_t digits = hint.find_last_not_of("0123456789") + 1;
        // Fatal, because stoul throws on the empty string that substr would return.
        ASSERT_LT(digits, hint.size()) << hint << " ends in no page number";
        EXPECT_LT(std::stoul(hint.substr(digits)), titles.size()) << hint;
        ExpectText(hint);
    }
}

// The returned texts are ignored; what counts is the manager's tally of failed lookups, which must
// still be 0 after it has been asked for the map's keys.
TEST_F(ShippedTable, LookingUpEveryKeyFindsNothingMissing) {
    for (const std::string& key : map->keys) LocalizationManager::LocalizedString(key);
    EXPECT_EQ(LocalizationManager::Instance()->missingLookups(), 0);
}
