/*
 * Drives a small hand-built menu scene through taps, the Escape key and direct calls, and checks
 * how pages, popups, buttons and saved settings react. The fixture fills one shared configuration
 * and registers a scene builder; loading the scene runs the builder, which hands that
 * configuration to a new MenuLogic. Because the configuration is shared, a test may edit it before
 * opening the menu, or afterwards to reach states the start would refuse. Removed objects are
 * looked for only after a frame has passed, and a test that reloads the scene has to fetch
 * MenuLogic::Instance() again.
 */
#include <gtest/gtest.h>

#include "app/DataManager.h"
#include "app/MenuExpansion.h"
#include "app/SettingsStore.h"
#include "app/menu/AndroidBackCallback.h"
#include "app/menu/FaMenuAtlasManager.h"
#include "app/menu/MenuLogic.h"
#include "app/online/PopupMarkers.h"
#include "app/popups/LoadSaveStatePopup.h"
#include "app/tests/ShellTestSupport.h"
#include "app/tests/UiProbe.h"
#include "platform/ComponentRegistry.h"
#include "platform/Journal.h"
#include "platform/SceneManager.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

using platform::GameObject;
using ui_probe::FindNamed;
using ui_probe::TextOf;

namespace {

class TestDetails : public platform::Component, public CustomGameDetailsBase {};
// The menu cannot know this type, so when it clears cards it has to find them through
// UserCardBase. The trophies type below works the same way with its own base.
class TestCard : public platform::Component, public UserCardBase {};
class TestTrophies : public platform::Component, public UserTrophiesDetailsBase {};

using Button = MenuConfiguration::ButtonConfiguration;

// Fills only the navigation callback; the popup callback keeps its defaults, so a button that
// should open a popup needs it set afterwards, as the quit button does. The buttons share the
// parent MainModes, which makes their child order there the order of configuration minus the
// skipped ones.
Button Make(const char* label, CallbackType type = CallbackType::None, const char* parameter = "",
            PlatformInclusions platforms = PlatformInclusions::All, bool enabled = true) {
    Button button;
    button.buttonPrefabAsString = "Buttons/MenuButton";
    button.buttonLabel = label;
    button.parentIdentifier = "MainModes";
    button.navigationCallback = {type, parameter};
    button.platformIncluded = platforms;
    button.isEnabled = enabled;
    return button;
}

// A minimal page whose back action navigates to the given page. It has no buttons, so a test that
// opens it depends only on the page stack.
MenuConfiguration::PageConfiguration Placeholder(const char* back) {
    MenuConfiguration::PageConfiguration page;
    page.defaultPrefabAsString = "Pages/Placeholder";
    page.parentIdentifier = "Pages";
    page.androidCancelCallback = {CallbackType::Navigation, back};
    return page;
}

// Holds the configuration and the scene builder for the tests below. Tests reach the running menu
// through Open() and look parts up again by name, since pages and popups come and go.
class MenuSceneTest : public ShellEngineTest {
protected:
    MenuSceneTest() {
        platform::ComponentRegistry::Register<TestDetails>("TestDetails");
        auto& main = config->setup["MainScreen"];
        main.defaultPrefabAsString = "Pages/MainScreen";
        main.parentIdentifier = "Pages";
        main.disabledChildWhileBackground = "MainScreenContent";
        // A popup action without a popup gives the main page no back target; the test that needs
        // one replaces this before opening the menu.
        main.androidCancelCallback = {CallbackType::OpenPopup, ""};
        // The callback type is None, yet the parameter matters: when the popup's confirm answer is
        // a navigation, this page, Online, is where it leads.
        Button quit = Make("MENU_BTN_QUIT", CallbackType::None, "Online");
        quit.popupCallback.callbackParameterAsString = MenuLogic::kGenericPopup;
        quit.popupCallback.setup = {"POPUP_QUIT_TITLE", "POPUP_QUIT_DESCR", "", "POPUP_BTN_CONFIRM",
                                    "POPUP_BTN_CANCEL"};
        quit.popupCallback.confirmCallbackType = CallbackType::Navigation;
        quit.popupCallback.cancelCallbackType = CallbackType::ClosePopup;
        // The configured index counts the skipped entries too. On a portrait platform entries 2
        // (landscape only) and 3 (disabled) are left out, so children 0 to 5 of MainModes come
        // from entries 0, 1, 4, 5, 6 and 7.
        main.navConf.buttonsConfig = {
            Make("MENU_BTN_ONLINE", CallbackType::Navigation, "Online"),
            Make("MENU_BTN_OFFLINE", CallbackType::Navigation, "Online", PlatformInclusions::PortraitIOs),
            Make("MENU_BTN_MORE", CallbackType::Navigation, "Online", PlatformInclusions::LandscapeAndroid),
            Make("MENU_BTN_MORE", CallbackType::Navigation, "Online", PlatformInclusions::All, false),
            Make(MenuConfiguration::kKeepTemplateText, CallbackType::OpenPopup),
            Make("MENU_BTN_BACK", CallbackType::ClosePopup),
            Make("MENU_BTN_CREDITS"),
            quit,
        };
        config->setup["Online"] = Placeholder("MainScreen");
        config->setup["Overlay"] = Placeholder("MainScreen");
        config->setup["CustomGames"] = Placeholder("MainScreen");
        config->setup["ScoreAttack"] = Placeholder("MainScreen");
        // The builder runs on each load of scene 1, so a reload creates new canvases and a new
        // MenuLogic around the same configuration object. It captures the fixture, which must
        // therefore outlive the scene.
        platform::SceneManager::Register(
            {1, "MainMenuScene", "Scenes/Test", [this](platform::Scene) { Build(); }});
    }

    // Makes a node findable through MenuLogic::Element. The landscape flag puts it under a key
    // with a leading @, so both canvases can use the identifier DefaultCanvas without hiding each
    // other.
    static void Index(GameObject* node, const char* identifier, bool landscape) {
        auto* index = node->AddComponent<MenuElementIndex>();
        index->identifier = identifier;
        index->isSteam = landscape;
    }

    // Builds two parallel canvases, each with its own Pages parent, then the event system and the
    // menu object. The order of the children matters: the registry test finds the extra nodes by
    // their position after Pages.
    void Build() {
        GameObject* portrait = GameObject::Create("DefaultCanvas");
        Index(portrait, "DefaultCanvas", false);
        Index(GameObject::Create("Pages", portrait), "Pages", false);
        GameObject* landscape = GameObject::Create("LandscapeCanvas");
        Index(landscape, "DefaultCanvas", true);
        Index(GameObject::Create("Pages", landscape), "Pages", true);
        // Anchors from 0 to 1 with no size difference stretch each canvas over its whole parent
        // area, so positions computed for taps fall inside it.
        for (GameObject* canvas : {portrait, landscape}) {
            canvas->transform.anchorMin = {0, 0};
            canvas->transform.anchorMax = {1, 1};
            canvas->transform.sizeDelta = {0, 0};
            canvas->AddComponent<platform::Canvas>();
        }
        // Two nodes with the same key under one canvas, so that the registry has to choose between
        // them. They become children 1 and 2, after Pages.
        for (const char* dup : {"Dup", "Dup"}) Index(GameObject::Create("Plain", portrait), dup, false);
        for (const char* twin : {"Twin", "Twin"}) Index(GameObject::Create("Side", landscape), twin, true);
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        GameObject* menu = GameObject::Create("Menu");
        auto* helper = menu->AddComponent<MenuHelper>();
        auto* atlas = menu->AddComponent<FaMenuAtlasManager>();
        // A key is the page identifier followed by the configured index, not the child position.
        // MainScreen2 belongs to the landscape-only button and must not show up on the third
        // visible one, which uses MainScreen4.
        atlas->menuButtonSprites = {{"MainScreen0", "Menu/IconGlobe"},
                                    {"MainScreen2", "Menu/IconBook"},
                                    {"MainScreen4", "Menu/IconStar"}};
        auto* logic = menu->AddComponent<MenuLogic>();
        // Set after AddComponent has returned, so nothing that runs inside that call may rely on
        // the configuration or the helper; the menu needs them when it starts in a later frame.
        logic->menuConfig = config;
        logic->menuHelper = helper;
    }

    // Loads the scene and lets the menu start. The reference belongs to that scene and dangles
    // once the scene is loaded again.
    MenuLogic& Open() {
        platform::SceneManager::LoadSceneAsync(1);
        Frames(40);  // the main page unlocks its mode buttons after half a second
        EXPECT_TRUE(MenuLogic::Instance());
        return *MenuLogic::Instance();
    }

    GameObject& Modes() { return *MenuLogic::Instance()->Element("MainModes"); }
    // Searches only the current popup, the top one, and gives null when none is open. Popups below
    // it are not reached, so a name shared by stacked popups is unambiguous.
    GameObject* PopupPart(const char* name) {
        GameObject* popup = MenuLogic::Instance()->currentPopupInstance();
        return popup ? FindNamed(*popup, name) : nullptr;
    }
    void Tap(const GameObject& node) { ui_probe::Tap(engine, node); }
    void Escape() { ui_probe::Key(engine, platform::KeyCode::Escape); }

    // Shared with the running menu rather than copied into it, which is why edits made after
    // Open() still affect later page changes.
    std::shared_ptr<MenuConfiguration> config = std::make_shared<MenuConfiguration>();
};

std::string IconOf(GameObject& button) {
    return FindNamed(button, "Icon")->GetComponent<platform::Image>()->sprite;
}

TEST_F(MenuSceneTest, ButtonsFollowThePlatformAndKeepTheirConfiguredIndexes) {
    MenuLogic& menu = Open();
    // Both portrait flags are set at once. A button is shown when its own flags overlap them, so
    // the one limited to PortraitIOs appears while the one limited to LandscapeAndroid does not.
    EXPECT_EQ(menu.currentPlatform, PlatformInclusions::PortraitIOs | PlatformInclusions::PortaitAndroid);
    GameObject& modes = Modes();
    ASSERT_EQ(modes.childCount(), 6);  // not the landscape-only one, not the disabled one
    EXPECT_EQ(TextOf(*modes.GetChild(0)), "Online");
    EXPECT_EQ(TextOf(*modes.GetChild(1)), "Local");
    EXPECT_EQ(IconOf(*modes.GetChild(0)), "Menu/IconGlobe");
    EXPECT_EQ(IconOf(*modes.GetChild(1)), "Menu/IconPlay");  // no sprite for index 1: the template's
    EXPECT_EQ(IconOf(*modes.GetChild(2)), "Menu/IconStar");  // index 4, past the skipped two
    EXPECT_EQ(menu.activePages, std::vector<std::string>{"MainScreen"});
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(MenuSceneTest, LabelsFollowLanguageChangesButTheBlankLabelKeepsTheTemplateText) {
    Open();
    auto* online = Modes().GetChild(0)->GetComponentInChildren<platform::Text>();
    auto* blank = Modes().GetChild(2)->GetComponentInChildren<platform::Text>();
    EXPECT_EQ(blank->text(), "");
    // Both texts are overwritten by hand first, so the language change reveals which of them is
    // written again. The label with a key returns to its localized text, while the one without a
    // key keeps what it was given.
    online->SetText("stale");
    blank->SetText("kept");
    LocalizationManager::Instance()->CurrentLanguage(LocalizationManager::Language::French);
    EXPECT_EQ(online->text(), "Online");
    EXPECT_EQ(blank->text(), "kept");
}

TEST_F(MenuSceneTest, ButtonsWithoutAUsableActionDoNothing) {
    MenuLogic& menu = Open();
    // Children 2, 3 and 4 are entries 4, 5 and 6: a popup action that names no popup, a close
    // action with nothing open, and no action. None may open a popup or leave the page.
    for (int child : {2, 3, 4}) Tap(*Modes().GetChild(child));  // OpenPopup, ClosePopup, nothing at all
    EXPECT_EQ(menu.currentPopupInstance(), nullptr);
    EXPECT_EQ(menu.LastPageIdentifier(), "MainScreen");
    EXPECT_EQ(menu.activePages, std::vector<std::string>{"MainScreen"});
}

TEST_F(MenuSceneTest, APopupAnswerThatNavigatesLeavesThePopupOpenAndBackClosesItFirst) {
    MenuLogic& menu = Open();
    // Child 5 is the quit button, entry 7 of the configuration.
    Tap(*Modes().GetChild(5));
    ASSERT_NE(menu.currentPopupInstance(), nullptr);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "Quit");
    EXPECT_EQ(TextOf(*PopupPart("Description")), "Do you want to quit the game?");
    EXPECT_EQ(TextOf(*PopupPart("CancelButton")), "Cancel");
    EXPECT_TRUE(PopupPart("CancelContainer")->activeSelf());
    EXPECT_FALSE(PopupPart("PlayerNameFrame")->activeSelf());

    // The navigation answer changes the page but does not close the popup, so the popup is still
    // current and its result is already true.
    Tap(*PopupPart("ConfirmButton"));
    EXPECT_EQ(menu.LastPageIdentifier(), "Online");
    GameObject* popup = menu.currentPopupInstance();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->GetComponent<GenericPopup>()->GetResult());
    Escape();  // Online goes back by navigation: the popup first
    Frames(1);
    EXPECT_EQ(menu.currentPopupInstance(), nullptr);
    EXPECT_EQ(menu.LastPageIdentifier(), "Online");
    // With the popup gone, Escape now reaches the back action of Online, which leads to
    // MainScreen.
    Escape();
    EXPECT_EQ(menu.LastPageIdentifier(), "MainScreen");
}

TEST_F(MenuSceneTest, AnOverlayKeepsThePageBelowWithItsBackgroundChildHidden) {
    MenuLogic& menu = Open();
    GameObject* main = menu.Element("MainScreen");
    // The leading # opens the page on top of the current one. MainScreen stays in activePages, and
    // only the child named in disabledChildWhileBackground is switched off.
    menu.GoTo("#Overlay");
    EXPECT_FALSE(menu.Element("MainScreenContent")->activeSelf());
    EXPECT_EQ(menu.activePages, (std::vector<std::string>{"MainScreen", "Overlay"}));
    // The target is already on the stack, so going there removes what lies above it instead of
    // building it again. The unchanged pointer proves that the page was kept, and its hidden child
    // must be switched on again.
    menu.GoTo("MainScreen");
    Frames(1);
    EXPECT_EQ(menu.Element("MainScreen"), main);
    EXPECT_TRUE(menu.Element("MainScreenContent")->activeSelf());
    EXPECT_EQ(menu.Element("Overlay"), nullptr);
    EXPECT_EQ(menu.activePages, std::vector<std::string>{"MainScreen"});

    // The same overlay again, this time left through GoBack, which has to unwind the stack in the
    // same way.
    menu.GoTo("#Overlay");
    menu.GoBack();
    Frames(1);
    EXPECT_EQ(menu.activePages, std::vector<std::string>{"MainScreen"});
    menu.GoBack();  // one page: the main page again, kept
    Frames(1);
    EXPECT_EQ(menu.Element("MainScreen"), main);
}

TEST_F(MenuSceneTest, BeforeTheFirstPageIsShownThePageLeftStays) {
    MenuLogic& menu = Open();
    // While initDone is false, a plain GoTo keeps the page it leaves, so both pages end up in
    // activePages although no # was given.
    menu.initDone = false;
    menu.GoTo("Online");
    Frames(1);
    EXPECT_NE(menu.Element("MainScreen"), nullptr);
    EXPECT_EQ(menu.activePages, (std::vector<std::string>{"MainScreen", "Online"}));
}

TEST_F(MenuSceneTest, APageThatCannotBeBuiltChangesNothing) {
    // Gives the main page a back target that can be observed, so the end of the test can tell
    // whether a failed page replaced the back action.
    config->setup["MainScreen"].androidCancelCallback = {CallbackType::Navigation, "Online"};
    MenuLogic& menu = Open();
    // Entries the start-up check would have refused, slipped in afterwards.
    config->setup["Lost"] = Placeholder("MainScreen");
    config->setup["Lost"].parentIdentifier = "Nowhere";
    config->setup["Hollow"] = Placeholder("MainScreen");
    config->setup["Hollow"].defaultPrefabAsString = "Pages/None";
    // Drops whatever the start reported, so the three entries counted below come from the three
    // failed calls, one each and in the same order.
    errors.clear();
    // Three ways to fail: a page with no configuration, an overlay whose parent element does not
    // exist, and a page whose template does not exist.
    for (const char* page : {"Nowhere", "#Lost", "Hollow"}) menu.GoTo(page);
    EXPECT_EQ(menu.activePages, std::vector<std::string>{"MainScreen"});
    EXPECT_EQ(menu.LastPageIdentifier(), "MainScreen");
    // An overlay hides this child of the page below. It must still be active, so #Lost has to fail
    // without leaving the main page in its background state.
    EXPECT_TRUE(menu.Element("MainScreenContent")->activeSelf());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("'Nowhere'"), std::string::npos);
    EXPECT_NE(errors[1].find("page 'Lost': parentIdentifier 'Nowhere'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find("page 'Hollow': template 'Pages/None'"), std::string::npos) << errors[2];
    Escape();  // the back action is still the main page's
    EXPECT_EQ(menu.LastPageIdentifier(), "Online");
}

TEST_F(MenuSceneTest, PopupsStackAndClosingTheTopMakesTheOneBelowCurrent) {
    MenuLogic& menu = Open();
    const GameObject* generic = platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup);
    GameObject* first = menu.OpenPopup(generic, {}, nullptr, nullptr);
    GameObject* second = menu.OpenPopup(generic, {}, nullptr, nullptr);
    EXPECT_EQ(menu.openPopupCount(), 2);
    EXPECT_EQ(menu.currentPopupInstance(), second);
    // The popup below becomes current at once, without waiting for a frame.
    menu.ClosePopup();
    EXPECT_EQ(menu.currentPopupInstance(), first);
    menu.ClosePopup();
    Frames(1);
    EXPECT_EQ(menu.currentPopupInstance(), nullptr);
    menu.ClosePopup();  // nothing open: nothing happens

    GameObject details("Details");
    details.AddComponent<TestDetails>();
    // With false as the second argument the popup joins the stack without becoming the current
    // instance, so currentPopupInstance() stays null although a popup is open.
    auto* shown = menu.OpenTypedPopup<TestDetails>(details, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(menu.currentPopupInstance(), nullptr);
    menu.OpenPopup(generic, {}, nullptr, nullptr);
    // Closing the generic popup hands the slot to the one below, which now makes the details
    // current even though they did not take it when they opened.
    menu.ClosePopup();  // the details take the slot
    EXPECT_EQ(menu.currentPopupInstance(), &shown->gameObject());
    // Asking for a component the object lacks gives null and must leave the stack alone: the count
    // stays at 1, the details.
    EXPECT_EQ(menu.OpenTypedPopup<LoadSaveStatePopup>(details, true), nullptr);  // no such component
    EXPECT_EQ(menu.openPopupCount(), 1);
}

TEST_F(MenuSceneTest, StandardPopupsStackOverOthersButOnlyOneShowsAtATime) {
    MenuLogic& menu = Open();
    menu.OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), {}, nullptr, nullptr);
    // The generic popup opened through OpenPopup does not block a standard one, so the error goes
    // on top and the count becomes 2.
    menu.OpenNetworkingErrorPopup(PelkorError::TIMEOUT);
    ASSERT_EQ(menu.openPopupCount(), 2);
    EXPECT_EQ(TextOf(*PopupPart("Title")), "Error");
    EXPECT_EQ(TextOf(*PopupPart("Description")),
              LocalizationManager::LocalizedString("ONLINE_ERROR_TIMEOUT"));
    EXPECT_EQ(TextOf(*PopupPart("ConfirmButton")), "OK");
    EXPECT_FALSE(PopupPart("CancelContainer")->activeSelf());
    console.clear();
    // A standard popup is already showing, so this text is not queued or stacked; it only goes to
    // the console, where it can still be found.
    menu.OpenInfoStringPopup("dropped");
    EXPECT_EQ(menu.openPopupCount(), 2);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("dropped"), std::string::npos);
    menu.ClosePopup();
    menu.ClosePopup();

    int custom = 0;
    // A custom answer replaces the default one completely. It does not close the popup here, so
    // the count stays at 1 and the popup can be answered a second time.
    menu.OpenNetworkingErrorPopup(PelkorError::JOIN_FAILED, [&custom] { ++custom; });
    Tap(*PopupPart("ConfirmButton"));
    EXPECT_EQ(custom, 1);
    EXPECT_EQ(menu.openPopupCount(), 1);  // only the custom answer runs
    // For an error popup a tap on the background runs the same answer as the button, which takes
    // the counter from 1 to 2.
    ui_probe::TapCorner(engine, *PopupPart("Background"));
    EXPECT_EQ(custom, 2);
    EXPECT_TRUE(LocalizationManager::Instance()->MissingKeys().empty());
}

TEST_F(MenuSceneTest, TheErrorPopupAnswerReturnsToAFreshMenu) {
    MenuLogic& menu = Open();
    // An empty but present game, so the check below shows that answering the error clears it.
    DataManager::Instance().CurrentGame = DataManager::GameInstance{};
    menu.GoTo("Online");
    menu.OpenNetworkingErrorPopup(PelkorError::TIMEOUT);
    // Switched on after the first load, so the journal holds only the reload caused by the answer.
    // The journal is global and is switched off again at the end.
    platform::Journal::Enable(true);
    Tap(*PopupPart("ConfirmButton"));
    Frames(3);
    EXPECT_FALSE(DataManager::Instance().CurrentGame);
    EXPECT_EQ(platform::Journal::Details("scene"),
              (std::vector<std::string>{"unload MainMenuScene", "load MainMenuScene"}));
    // The old menu went away with its scene, so from here the new instance is asked and the
    // earlier reference must not be used.
    ASSERT_NE(MenuLogic::Instance(), nullptr);
    EXPECT_EQ(MenuLogic::Instance()->activePages, std::vector<std::string>{"MainScreen"});
    EXPECT_EQ(MenuLogic::Instance()->openPopupCount(), 0);
    platform::Journal::Enable(false);
}

TEST_F(MenuSceneTest, TheBackgroundCancelsOnlyWhenAsked) {
    MenuLogic& menu = Open();
    const GameObject* generic = platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup);
    int cancelled = 0;
    PopupSetup setup;
    setup.playerName = "Ada";
    // The fifth argument decides whether the background cancels. With false only the Close button
    // runs the cancel answer, so the counter goes from 0 to 1 on the second tap, not the first.
    menu.OpenPopup(
        generic, setup, nullptr, [&] { ++cancelled; }, false);
    EXPECT_EQ(TextOf(*PopupPart("PlayerName")), "Ada");
    EXPECT_TRUE(PopupPart("PlayerNameFrame")->activeSelf());
    ui_probe::TapCorner(engine, *PopupPart("Background"));
    EXPECT_EQ(cancelled, 0);
    Tap(*PopupPart("Close"));
    EXPECT_EQ(cancelled, 1);
    // Here the background cancels, and the sixth argument hides the confirm button's container,
    // leaving a popup that can only be dismissed.
    menu.OpenPopup(
        generic, {}, nullptr, [&] { ++cancelled; }, true, true);
    EXPECT_FALSE(PopupPart("ConfirmContainer")->activeSelf());
    ui_probe::TapCorner(engine, *PopupPart("Background"));
    EXPECT_EQ(cancelled, 2);
}

TEST_F(MenuSceneTest, MainPageAndClosingClearTheirCardsAndTrophies) {
    MenuLogic& menu = Open();
    GameObject::Create("Card")->AddComponent<TestCard>();
    GameObject::Create("Trophies")->AddComponent<TestTrophies>();
    menu.GoTo("Online");
    menu.GoTo("MainScreen");
    Frames(1);
    // The search includes inactive objects, so null means the card is destroyed, not merely
    // hidden. The trophies survive the page change and go only when a popup is closed.
    EXPECT_EQ(platform::Object::FindObjectOfType<TestCard>(true), nullptr);
    EXPECT_NE(platform::Object::FindObjectOfType<TestTrophies>(true), nullptr);
    menu.OpenPopup(platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), {}, nullptr, nullptr);
    menu.ClosePopup();
    Frames(1);
    EXPECT_EQ(platform::Object::FindObjectOfType<TestTrophies>(true), nullptr);
}

TEST_F(MenuSceneTest, RegistryKeepsTheFirstElementOfEachKey) {
    MenuLogic& menu = Open();
    EXPECT_EQ(menu.Element("Dup"), menu.Element("DefaultCanvas")->GetChild(1));
    GameObject* landscape = menu.Element("@DefaultCanvas");
    // The first landscape node takes the key with @, and the second ends up under the plain key,
    // which no portrait node holds. For DefaultCanvas the plain key is taken by the portrait
    // canvas, so the two stay apart.
    EXPECT_EQ(menu.Element("@Twin"), landscape->GetChild(1));
    EXPECT_EQ(menu.Element("Twin"), landscape->GetChild(2));
    EXPECT_FALSE(landscape->activeSelf());  // the portrait layout hides the other canvas
}

TEST_F(MenuSceneTest, ThemeExpansionIsRestoredQuietlyAndWrittenWithOneEvent) {
    // Written before Open(), because the menu reads the saved name while it starts.
    AppSettings::Store().SetString("LastChosenMenuExpansion", "Desert");
    MenuLogic& menu = Open();
    EXPECT_EQ(menu.CurrentMenuExpansion(), ZEV::Rules::Expansion::Desert);
    EXPECT_EQ(MenuExpansionState::menuExpansion, ZEV::Rules::Expansion::Desert);
    int raised = 0;
    menu.MenuExpansionUpdated.AddListener([&] { ++raised; });
    // One call has to update the menu, the static state and the store, and raise the event exactly
    // once.
    menu.CurrentMenuExpansion(ZEV::Rules::Expansion::Wood);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(AppSettings::Store().GetString("LastChosenMenuExpansion", ""), "Wood");
    EXPECT_EQ(MenuExpansionState::menuExpansion, ZEV::Rules::Expansion::Wood);
}

TEST_F(MenuSceneTest, LoadSaveStatePopupConfirmsOnlyWithText) {
    Open();
    GameObject* root = GameObject::Create("LoadSave");
    auto* popup = root->AddComponent<LoadSaveStatePopup>();
    popup->confirmButton = GameObject::Create("Confirm", root)->AddComponent<platform::Button>();
    popup->confirm =
        GameObject::Create("Label", &popup->confirmButton->gameObject())->AddComponent<platform::Text>();
    popup->inputField = GameObject::Create("Input", root)->AddComponent<platform::InputField>();
    popup->warning = GameObject::Create("Warning", root);
    // Passes each change of the text to SetInteractable, which enables the confirm button only
    // while there is text.
    popup->inputField->onValueChanged.AddListener(
        [popup](std::string text) { popup->SetInteractable(text); });
    // Leftover text from an earlier use; Init has to clear it and leave the button disabled.
    popup->inputField->SetText("old");
    int confirmed = 0;
    popup->Init([&] { ++confirmed; }, nullptr, {"", "", "", "POPUP_BTN_OK", ""}, true, false, false);
    EXPECT_EQ(popup->inputField->text(), "");
    EXPECT_FALSE(popup->confirmButton->interactable());
    EXPECT_FALSE(popup->warning->activeSelf());
    EXPECT_EQ(popup->confirm->text(), "OK");
    popup->inputField->SetText("a");
    EXPECT_TRUE(popup->confirmButton->interactable());
    popup->inputField->SetText("");
    EXPECT_FALSE(popup->confirmButton->interactable());
    // Invoking the event directly bypasses the disabled state of the button. The callback still
    // runs, but with an empty field the result stays false.
    popup->confirmButton->onClick.Invoke();
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(popup->result);
}

}  // namespace

namespace {

TEST_F(MenuSceneTest, OnlyWebAddressesAreOpened) {
    MenuLogic& menu = Open();
    platform::Journal::Enable(true);
    // Only the http or https scheme may reach the system. The two other addresses must leave one
    // console line each and no journal entry.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/junction"})
        menu.GoToHttp(address);
    EXPECT_EQ(platform::Journal::Details("url"), std::vector<std::string>{"https://example.org/junction"});
    EXPECT_EQ(std::count_if(console.begin(), console.end(),
                            [](const std::string& line) {
                                return line.find("not a web address") != std::string::npos;
                            }),
              2);
    platform::Journal::Enable(false);
}

TEST_F(MenuSceneTest, EveryMenuStartMakesANewGamesManager) {
    int made = 0;
    GamesManagerFactory::Install([&made] {
        ++made;
        return std::make_shared<IGamesManager>();
    });
    MenuLogic& menu = Open();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(MenuLogic::staticManager, menu.manager);
    // A second start of the same scene must ask the factory again, so the count goes from 1 to 2
    // and the static manager moves on to the new menu's one.
    platform::SceneManager::LoadSceneAsync(1);
    Frames(2);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(MenuLogic::staticManager, MenuLogic::Instance()->manager);
    // The installed function holds a reference to a local counter, so it must be removed before
    // the test returns. The static manager is released as well, to keep it out of later tests.
    GamesManagerFactory::Install(nullptr);
    MenuLogic::staticManager = nullptr;
}

}  // namespace
