/*
 * Checks the shipped menu configuration against the templates, elements and texts it refers to,
 * and checks that the validator reports each kind of broken reference. The tests load the
 * configuration, pass it to the validator with a catalog that includes the element keys of the
 * menu scene, and compare the full list of messages. The broken cases change one copy at a time,
 * so each message can be tied to one edit. A last test covers the helpers that offer keys and
 * defaults for editing.
 */
#include <gtest/gtest.h>

#include "app/menu/MenuConfiguration.h"
#include "app/menu/MenuValidation.h"
#include "app/tests/ShellTestSupport.h"

namespace {

class MenuValidationTest : public ShellEngineTest {
protected:
    // Returns a copy, so a test can damage it without touching the loaded resource. When loading
    // fails, the expectation is recorded and an empty configuration is returned in place of
    // reading through null.
    MenuConfiguration Shipped() {
        auto config = platform::Resources::Load<MenuConfiguration>(MenuConfiguration::kResource);
        EXPECT_TRUE(config);
        return config ? *config : MenuConfiguration{};
    }
    // Collects the element keys found in the scene template. A page's parentIdentifier can only be
    // accepted if the catalog knows that key.
    MenuCatalog Catalog() {
        const auto scene = TemplateElementKeys("Scenes/MainMenuScene");
        EXPECT_TRUE(scene);
        return ResourceCatalog({scene->begin(), scene->end()});
    }
};

TEST_F(MenuValidationTest, TheShippedConfigurationHasEveryPageAndNothingBroken) {
    const MenuConfiguration config = Shipped();
    // Comparing with an empty list, not just its size, prints the messages when an entry is
    // broken.
    EXPECT_EQ(ValidateMenuConfiguration(config, Catalog()), std::vector<std::string>{});
    for (const char* page :
         {"MainScreen", "CustomGames", "ScoreAttack", "CreateCustomGame", "CreateScoreAttack", "Leaderboard",
          "Online", "Offline", "NewGameOffline", "NewGameOnline", "More", "Credits", "DailyChallenge",
          "Adventure", "LevelTest", "Handbook", "CrossPromotion", "Achievements"}) {
        EXPECT_TRUE(config.Find(page)) << page;
    }
}

TEST_F(MenuValidationTest, BrokenEntriesAreRefusedNamingThePageAndTheField) {
    // Pairs one edit with the complete message it must cause, including the page, the path of the
    // field and the offending value.
    struct Case {
        const char* expected;
        std::function<void(MenuConfiguration&)> breakIt;
    };
    // The button indexes refer to the order in the shipped configuration. Reordering the buttons
    // of a page there means adapting the edits and messages here.
    const std::vector<Case> cases = {
        {"page 'More': navConf.buttonsConfig[0].navigationCallback: unknown page 'Nowhere'",
         [](MenuConfiguration& c) {
             c.setup["More"].navConf.buttonsConfig[0].navigationCallback.callbackParameter = "Nowhere";
         }},
        {"page 'Credits': androidCancelCallback: unknown page '#Gone'",
         [](MenuConfiguration& c) { c.setup["Credits"].androidCancelCallback.callbackParameter = "#Gone"; }},
        {"page 'Online': parentIdentifier: unknown element 'Nowhere'",
         [](MenuConfiguration& c) { c.setup["Online"].parentIdentifier = "Nowhere"; }},
        {"page 'MainScreen': navConf.buttonsConfig[2].parentIdentifier: unknown element 'Elsewhere'",
         [](MenuConfiguration& c) {
             c.setup["MainScreen"].navConf.buttonsConfig[2].parentIdentifier = "Elsewhere";
         }},
        {"page 'Offline': defaultPrefabAsString: template 'Pages/Missing' is missing",
         [](MenuConfiguration& c) { c.setup["Offline"].defaultPrefabAsString = "Pages/Missing"; }},
        {"page 'More': navConf.buttonsConfig[1].buttonPrefabAsString: template 'Buttons/Missing' is missing",
         [](MenuConfiguration& c) {
             c.setup["More"].navConf.buttonsConfig[1].buttonPrefabAsString = "Buttons/Missing";
         }},
        {"page 'Handbook': navConf.buttonsConfig[0].buttonLabel: no text for key 'MENU_BTN_NOPE'",
         [](MenuConfiguration& c) {
             c.setup["Handbook"].navConf.buttonsConfig[0].buttonLabel = "MENU_BTN_NOPE";
         }},
        {"page 'More': navConf.buttonsConfig[3].navigationCallback: 'ftp://example.org' is not an http or "
         "https address",
         [](MenuConfiguration& c) {
             // Button 3 of More must be one that opens a web address, because only then is its
             // parameter checked for the scheme instead of being looked up as a page.
             c.setup["More"].navConf.buttonsConfig[3].navigationCallback.callbackParameter =
                 "ftp://example.org";
         }},
        {"page 'ScoreAttack': setup: the page is missing",
         [](MenuConfiguration& c) {
             // Removing the page alone would also produce an unknown page message for each
             // reference to it, so the references are removed too and one message remains.
             c.setup.erase("ScoreAttack");
             for (auto& [id, page] : c.setup) {
                 // Matches part of the parameter, so it also drops buttons that lead to
                 // #ScoreAttack or CreateScoreAttack.
                 std::erase_if(page.navConf.buttonsConfig, [](const auto& b) {
                     return b.navigationCallback.callbackParameter.find("ScoreAttack") != std::string::npos;
                 });
                 if (page.androidCancelCallback.callbackParameter == "ScoreAttack")
                     page.androidCancelCallback.callbackParameter = "MainScreen";
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // A fresh copy for each case, so earlier edits do not add messages to later ones.
        MenuConfiguration config = Shipped();
        c.breakIt(config);
        EXPECT_EQ(ValidateMenuConfiguration(config, Catalog()), std::vector<std::string>{c.expected});
    }
}

TEST_F(MenuValidationTest, EditingHelpersListKeysAndDefaults) {
    const MenuConfiguration config = Shipped();
    const auto keys = config.GetPossibleKeys();
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    // In a sorted list equal keys are neighbours, so finding no equal pair proves there are no
    // duplicates. The binary searches below rely on the same order.
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    for (const char* key : {"Pages", "MainModes", "MainScreenContent", "MoreLinks"})
        EXPECT_TRUE(std::binary_search(keys.begin(), keys.end(), std::string(key))) << key;
    const auto button = MenuConfiguration::NavigationConfiguration::SetButtonDefault();
    // A new button starts disabled, so it stays out of the menu until someone enables it.
    EXPECT_FALSE(button.isEnabled);
    EXPECT_EQ(button.platformIncluded, PlatformInclusions::All);
    EXPECT_TRUE(button.buttonLabel.empty());
    const auto labels = MenuConfiguration::ButtonConfiguration::LocalizeKey();
    // Stops the test here when the list is too short, since front() needs at least one entry.
    ASSERT_GT(labels.size(), 100u);
    EXPECT_EQ(labels.front(), "BLANK_EMPTY_VUOTA");
    EXPECT_NE(std::find(labels.begin(), labels.end(), "MENU_BTN_BACK"), labels.end());
}

}  // namespace
