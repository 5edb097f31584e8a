/*
 * Checks the planning of menu pages and navigation, which works on plain data and builds no
 * objects. A configuration, a lookup for registered object names and a test for existing templates
 * go in; a plan comes out, holding either what to build or an error. The names registered differ
 * from test to test and steer which parent and canvas are chosen, with "@" in front of a name
 * marking its landscape variant.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/menu/MenuPlan.h"

namespace {

using Button = MenuConfiguration::ButtonConfiguration;

Button MakeButton(PlatformInclusions platforms, bool enabled = true) {
    Button button;
    button.buttonPrefabAsString = "Buttons/MenuButton";
    button.buttonLabel = "MENU_BTN_BACK";
    button.parentIdentifier = "Page";
    button.platformIncluded = platforms;
    button.isEnabled = enabled;
    return button;
}

MenuConfiguration Config() {
    MenuConfiguration config;
    auto& main = config.setup["MainScreen"];
    main.defaultPrefabAsString = "Pages/Main";
    main.landscapePrefabAsString = "Pages/Main_landscape";
    main.parentIdentifier = "Pages";
    // The position in this list is the index of a button: 0 and 4 are for all platforms, 1 is for
    // iOS in portrait, 2 for Android in landscape, and 3 is disabled.
    main.navConf.buttonsConfig = {
        MakeButton(PlatformInclusions::All), MakeButton(PlatformInclusions::PortraitIOs),
        MakeButton(PlatformInclusions::LandscapeAndroid), MakeButton(PlatformInclusions::All, false),
        MakeButton(PlatformInclusions::All)};
    // This page has no landscape template and no buttons, so it shows the fallback to the default
    // template.
    auto& other = config.setup["Other"];
    other.defaultPrefabAsString = "Pages/Other";
    other.parentIdentifier = "Panel";
    return config;
}

struct Registry {
    // The transparent comparison lets a string_view be looked up without first making a string of
    // it.
    std::set<std::string, std::less<>> keys;
    MenuPlan::Registered fn() const {
        // The function keeps a pointer to this registry, so the registry must live as long as the
        // function is in use.
        return [this](std::string_view key) { return keys.find(key) != keys.end(); };
    }
};

// Stands for a project in which every named template exists; an empty path still counts as
// missing.
bool AnyTemplate(const std::string& path) {
    return !path.empty();
}

}  // namespace

TEST(MenuPlan, ButtonsKeepTheirConfiguredIndexesWhenOthersAreSkipped) {
    const Registry registry{{"DefaultCanvas", "@DefaultCanvas", "Pages"}};
    const auto plan = MenuPlan::PlanPage(Config(), "MainScreen", false,
                                         PlatformInclusions::PortraitIOs | PlatformInclusions::PortaitAndroid,
                                         registry.fn(), AnyTemplate);
    ASSERT_TRUE(plan.ok()) << plan.error;
    std::vector<int> indexes;
    for (const auto& button : plan.buttons) indexes.push_back(button.index);
    // Button 2 falls out by platform and button 3 because it is disabled. The rest keep their
    // places in the configuration, so the last one has the sprite key "MainScreen4" although it is
    // third in the plan.
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(plan.buttons.back().spriteKey, "MainScreen4");
    // A portrait page hides the landscape canvas, and a landscape page hides the portrait one.
    EXPECT_EQ(plan.hideCanvas, "@DefaultCanvas");
    EXPECT_EQ(plan.templatePath, "Pages/Main");
    EXPECT_EQ(plan.parentKey, "Pages");
}

TEST(MenuPlan, LandscapeTakesItsTemplateAndParentWhenTheyExist) {
    // "@Pages" is registered but "@Panel" is not, so the first page gets a landscape parent and
    // the second falls back to its plain one.
    const Registry both{{"DefaultCanvas", "@DefaultCanvas", "Pages", "@Pages", "Panel"}};
    auto plan = MenuPlan::PlanPage(Config(), "MainScreen", true, PlatformInclusions::LandscapeAndroid,
                                   both.fn(), AnyTemplate);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan.parentKey, "@Pages");
    EXPECT_EQ(plan.hideCanvas, "DefaultCanvas");
    EXPECT_EQ(plan.templatePath, "Pages/Main_landscape");
    plan = MenuPlan::PlanPage(Config(), "Other", true, PlatformInclusions::LandscapeAndroid, both.fn(),
                              AnyTemplate);
    EXPECT_EQ(plan.parentKey, "Panel");  // no "@Panel": the plain parent
    EXPECT_EQ(plan.templatePath, "Pages/Other");
    // A popup goes on the canvas of the current orientation, the opposite of the one a page hides.
    EXPECT_EQ(MenuPlan::PopupCanvas(Config(), true, both.fn()), "@DefaultCanvas");
    EXPECT_EQ(MenuPlan::PopupCanvas(Config(), false, both.fn()), "DefaultCanvas");
}

TEST(MenuPlan, PagesThatCannotBeBuiltAreRefusedNamingWhatIsMissing) {
    // Each case lacks a single thing, so the error can be tied to it: the page itself, the canvas
    // to hide, the parent, or the template. "Panel" is registered in neither set, which is why
    // "Other" fails even with the full one.
    const Registry full{{"DefaultCanvas", "@DefaultCanvas", "Pages"}};
    const Registry noCanvas{{"DefaultCanvas", "Pages"}};
    struct Case {
        const char* page;
        const Registry* registry;
        bool templates;
        const char* mentions;
    } cases[] = {
        {"Nowhere", &full, true, "'Nowhere' is not in the menu configuration"},
        {"MainScreen", &noCanvas, true, "@DefaultCanvas"},
        {"Other", &full, true, "parentIdentifier 'Panel'"},
        {"MainScreen", &full, false, "template 'Pages/Main'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mentions);
        const auto plan =
            MenuPlan::PlanPage(Config(), c.page, false, PlatformInclusions::All, c.registry->fn(),
                               [&](const std::string& path) { return c.templates && !path.empty(); });
        EXPECT_FALSE(plan.ok());
        EXPECT_NE(plan.error.find(c.mentions), std::string::npos) << plan.error;
    }
}

TEST(MenuPlan, NavigationOverlaysReuseAndLeaving) {
    const MenuConfiguration config = Config();
    // The leading "##" asks for an overlay and is cut off the destination. The list names the
    // pages that already exist, then come the page shown now and whether a first page has been
    // shown at all. "Other" is not in the list, so it cannot be reused.
    auto plan = MenuPlan::PlanGoTo(config, "##Other", {"MainScreen"}, "MainScreen", true);
    EXPECT_TRUE(plan.overlay);
    EXPECT_EQ(plan.destination, "Other");
    EXPECT_TRUE(plan.known);
    EXPECT_FALSE(plan.reuse);
    EXPECT_EQ(plan.leave, "");  // an overlay keeps the page below

    // The destination is already in the list, so it is reused and not built anew, and the page
    // shown now is left.
    plan = MenuPlan::PlanGoTo(config, "MainScreen", {"MainScreen", "Other"}, "Other", true);
    EXPECT_FALSE(plan.overlay);
    EXPECT_TRUE(plan.reuse);
    EXPECT_EQ(plan.leave, "Other");

    plan = MenuPlan::PlanGoTo(config, "Other", {"MainScreen"}, "MainScreen", false);
    EXPECT_EQ(plan.leave, "");  // before the first page is shown nothing is left
    plan = MenuPlan::PlanGoTo(config, "MainScreen", {"MainScreen"}, "MainScreen", true);
    EXPECT_EQ(plan.leave, "");  // going to the page shown keeps it
    // An unknown page still yields a plan, so a caller has to look at the known flag.
    EXPECT_FALSE(MenuPlan::PlanGoTo(config, "Nope", {}, "MainScreen", true).known);

    // Going back takes the entry before the last, "B" out of A, B, C. With fewer than two entries
    // there is none, and the main screen is the target.
    EXPECT_EQ(MenuPlan::GoBackTarget({"MainScreen", "Other"}), "MainScreen");
    EXPECT_EQ(MenuPlan::GoBackTarget({"A", "B", "C"}), "B");
    EXPECT_EQ(MenuPlan::GoBackTarget({"Other"}), "MainScreen");
    EXPECT_EQ(MenuPlan::GoBackTarget({}), "MainScreen");
}
