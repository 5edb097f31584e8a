/*
 * Sets up the menu controller, keeps its theme choice and carries out page changes. Awake claims
 * the single instance, checks the configuration against the element registry and restores the
 * stored expansion. GoTo takes a plan from MenuPlan, gives up before changing pages if the target
 * cannot be built, then sets the back action, builds or reuses the page and removes the one left.
 * InstantiatePage places a page with its buttons, whose clicks lead back into GoTo, to a popup or
 * to another action. These steps share the registry, activePages and lastPageIdentifier, and
 * lookups see new objects only after FindElements.
 */
#include "app/menu/MenuLogic.h"

#include "app/AppLog.h"
#include "app/MenuExpansion.h"
#include "app/SettingsStore.h"
#include "app/ShellHooks.h"
#include "app/StoredKeys.h"
#include "app/menu/AndroidBackCallback.h"
#include "app/menu/FaMenuAtlasManager.h"
#include "app/menu/MenuPlan.h"
#include "app/menu/MenuValidation.h"
#include "app/online/PopupMarkers.h"
#include "app/startup/InitHelper.h"
#include "app/startup/MainScreen.h"
#include "platform/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/EnumNames.h"

using platform::GameObject;
using platform::Object;

namespace {

// Handed to MenuPlan::PlanPage as its test for templates; an empty path is answered without a
// load.
bool TemplateExists(const std::string& path) {
    return !path.empty() && platform::Resources::Load<GameObject>(path) != nullptr;
}

}  // namespace

// --- creation -------------------------------------------------------------------------------------

void MenuLogic::Awake() {
    // A second controller removes its whole object and leaves instance_ alone, which is also how
    // OnDestroy tells that the back action is not its own to clear.
    if (MenuLogic* living = instance_.Get(); living && living != this) {
        Object::Destroy(&gameObject());
        return;
    }
    instance_ = this;
    if (!menuHelper) menuHelper = GetComponent<MenuHelper>();
    if (menuConfig && menuHelper) {
        // Has to run before the validation, whose catalog is made from the registry's keys.
        menuHelper->FindElements();
        std::set<std::string> elements;
        for (const auto& [key, element] : menuElementDict) elements.insert(key);
        const auto problems = ValidateMenuConfiguration(*menuConfig, ResourceCatalog(std::move(elements)));
        for (const std::string& problem : problems) AppLog::Error("menu configuration refused: " + problem);
        // A single problem drops the whole configuration: GoTo then logs and returns,
        // InstantiatePage does nothing, and popups fall back to the portrait canvas.
        if (!problems.empty()) menuConfig = nullptr;
    }
    const std::string stored = LastChosenMenuExpansion();
    const auto expansion = ZEV::Rules::EnumFromName<ZEV::Rules::Expansion>(stored);
    if (!expansion) AppLog::Warning("MenuLogic: stored menu expansion '" + stored + "' is unknown");
    // An unknown stored name becomes None for this run; the stored text itself is not rewritten.
    currentMenuExpansion = expansion.value_or(ZEV::Rules::Expansion::None);
    // Written directly instead of through the setter, so restoring the choice neither saves it
    // again nor raises MenuExpansionUpdated.
    MenuExpansionState::menuExpansion = currentMenuExpansion;
}

void MenuLogic::OnDestroy() {
    if (instance_.Get() != this) return;
    // The back action belongs to this menu's pages; the match sets its own.
    if (AndroidBackCallback::HasInstance()) AndroidBackCallback::Instance()->Clear();
}

// Null both for an unknown key and for an entry whose reference no longer resolves, so a registry
// older than the last destroyed page can still be asked.
GameObject* MenuLogic::Element(std::string_view key) const {
    auto it = menuElementDict.find(key);
    if (it == menuElementDict.end()) return nullptr;
    MenuElementIndex* element = it->second.Get();
    return element ? &element->gameObject() : nullptr;
}

MainScreen* MenuLogic::MainPage() const {
    GameObject* page = Element(MenuPlan::kMainPage);
    return page ? page->GetComponentInChildren<MainScreen>(true) : nullptr;
}

// --- theme ----------------------------------------------------------------------------------------

void MenuLogic::CurrentMenuExpansion(ZEV::Rules::Expansion value) {
    // The field and the shared copy are both set before the event, so a listener reads the new
    // value from either. The name saved here is what Awake turns back into the enum.
    currentMenuExpansion = value;
    MenuExpansionState::menuExpansion = value;
    LastChosenMenuExpansion(ZEV::Rules::EnumName(value));
    if (MenuExpansionUpdated.listenerCount() > 0) MenuExpansionUpdated.Invoke();
}

std::string MenuLogic::LastChosenMenuExpansion() {
    return AppSettings::Store().GetString(StoredKeys::LastChosenMenuExpansion,
                                          StoredKeys::LastChosenMenuExpansionDefault);
}

void MenuLogic::LastChosenMenuExpansion(const std::string& value) {
    AppSettings::Store().SetString(StoredKeys::LastChosenMenuExpansion, value);
}

bool MenuLogic::IsLandscape() {
    return Shell::IsLandscape();
}

// --- navigation -----------------------------------------------------------------------------------

void MenuLogic::GoTo(std::string destination) {
    if (!menuConfig) {
        AppLog::Error("MenuLogic: no menu configuration; cannot go to '" + destination + "'");
        return;
    }
    // Planned once from the state before the move; what follows works from plan.destination, not
    // from the argument.
    const MenuPlan::Navigation plan =
        MenuPlan::PlanGoTo(*menuConfig, destination, activePages, lastPageIdentifier, initDone);
    if (!plan.known) {
        AppLog::Error("MenuLogic: page '" + plan.destination + "' is not in the menu configuration");
        return;
    }
    if (!plan.reuse) {
        // A page that cannot be built changes nothing.
        if (menuHelper) menuHelper->FindElements();
        // InstantiatePage makes this plan again, but by then the back action is already replaced,
        // so a failure has to be caught here.
        const auto page = MenuPlan::PlanPage(
            *menuConfig, plan.destination, isSteam, currentPlatform,
            [this](std::string_view key) { return registered(key); }, TemplateExists);
        if (!page.ok()) {
            AppLog::Error("MenuLogic: " + page.error);
            return;
        }
    }

    auto backgroundChild = [this](const std::string& page) -> GameObject* {
        const auto* config = menuConfig->Find(page);
        if (!config || config->disabledChildWhileBackground.empty()) return nullptr;
        return Element(config->disabledChildWhileBackground);
    };
    // Looked up through lastPageIdentifier, which still names the page being covered until the
    // last line of this function. The reuse branch below switches the same child on again when
    // that page is returned to.
    if (plan.overlay) {
        if (GameObject* child = backgroundChild(lastPageIdentifier)) child->SetActive(false);
    }
    // The early return for an unknown page is what allows Find's result to be dereferenced here.
    SetBackAction(menuConfig->Find(plan.destination)->androidCancelCallback);

    if (plan.reuse) {
        if (GameObject* child = backgroundChild(plan.destination)) child->SetActive(true);
    } else {
        InstantiatePage(plan.destination);
    }

    if (plan.destination == MenuPlan::kMainPage) {
        // Cards are found by their UserCardBase interface, so the cast reaches the component that
        // gives the object to destroy. This also runs when the main page is reused.
        for (UserCardBase* card : Object::FindObjectsOfType<UserCardBase>(true)) {
            if (auto* component = dynamic_cast<platform::Component*>(card))
                Object::Destroy(&component->gameObject());
        }
        if (MainScreen* main = MainPage()) {
            // needAnimation works once: when set, the animator runs and the logo patch goes after
            // half a second; when clear, the animator is off and the patch is hidden at once. It
            // is cleared below even if no main page was found.
            if (main->animator) main->animator->SetEnabled(InitHelper::needAnimation);
            if (InitHelper::needAnimation) {
                if (main->logoPatch) StartCoroutine(HideLogoPatchLater(main->logoPatch));
            } else if (main->logoPatch) {
                main->logoPatch->SetActive(false);
            }
        }
        InitHelper::needAnimation = false;
    }

    // The old page goes last, after the new one stands. Moving from A to B with plan.leave "A",
    // activePages grows from {MainScreen, A} to {MainScreen, A, B} and ends as {MainScreen, B}.
    if (!plan.leave.empty()) {
        GameObject* leaving = Element(plan.leave);
        std::erase(activePages, plan.leave);
        if (leaving) Object::Destroy(leaving);
    }
    lastPageIdentifier = plan.destination;
}

platform::Routine MenuLogic::HideLogoPatchLater(platform::Ref<GameObject> patch) {
    co_await platform::WaitForSeconds(0.5f);
    // The page may have been left during the wait, so the reference is tested again.
    if (patch) patch->SetActive(false);
}

void MenuLogic::GoBack() {
    GoTo(MenuPlan::GoBackTarget(activePages));
}

// Ties the back action to the page being entered. The Navigation, Http and OpenPopup actions look
// for an open popup at the time of the press and close that first, so with two popups stacked over
// a Navigation page the first two presses close them and the third navigates.
void MenuLogic::SetBackAction(const MenuConfiguration::StringCallback& callback) {
    AndroidBackCallback* back = AndroidBackCallback::Instance();
    // Copied because the actions run long after the callback reference was passed in.
    const std::string parameter = callback.callbackParameter;
    switch (callback.callbackType) {
        case CallbackType::None:
        case CallbackType::StartTutorial:
        case CallbackType::Quit:
        case CallbackType::Achievements:
            back->Clear();
            break;
        case CallbackType::Navigation:
            back->AddOnClick([this, parameter] {
                if (currentPopupInstance()) {
                    ClosePopup();
                } else {
                    GoTo(parameter);
                }
            });
            break;
        case CallbackType::Http:
            back->AddOnClick([this, parameter] {
                if (currentPopupInstance()) {
                    ClosePopup();
                } else {
                    GoToHttp(parameter);
                }
            });
            break;
        case CallbackType::OpenPopup:
            // The callback's parameter plays no part here; this type stands for the quit
            // confirmation.
            back->AddOnClick([this] {
                if (currentPopupInstance()) {
                    ClosePopup();
                } else {
                    OpenQuitConfirmation();
                }
            });
            break;
        case CallbackType::ClosePopup:
            back->AddOnClick([this] { ClosePopup(); });
            break;
    }
}

void MenuLogic::OpenQuitConfirmation() {
    PopupSetup setup;
    setup.title = "POPUP_QUIT_TITLE";
    setup.description = "POPUP_QUIT_DESCR";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    // The texts are localization keys, hence the last flag, alreadyLocalized, is false.
    OpenPopup(
        platform::Resources::Load<GameObject>(kGenericPopup), setup, [this] { Quit(); },
        [this] { ClosePopup(); }, true, false, false);
}

// --- page construction ----------------------------------------------------------------------------

void MenuLogic::InstantiatePage(const std::string& destination) {
    if (!menuConfig) return;
    // PlanPage's test and the lookups below answer from the registry, so it has to match the scene
    // first.
    if (menuHelper) menuHelper->FindElements();
    const auto plan = MenuPlan::PlanPage(
        *menuConfig, destination, isSteam, currentPlatform,
        [this](std::string_view key) { return registered(key); }, TemplateExists);
    if (!plan.ok()) {
        AppLog::Error("MenuLogic: " + plan.error);
        return;
    }
    // Used without null tests, like the parent and the page template below: plan.ok() has to
    // guarantee that both keys are registered and the template loads.
    Element(plan.hideCanvas)->SetActive(false);
    // GoBack picks its target from this list, and GoTo's next plan reads it too.
    activePages.push_back(destination);
    GameObject* parent = Element(plan.parentKey);
    parent->SetActive(true);
    GameObject* page = Object::Instantiate(*platform::Resources::Load<GameObject>(plan.templatePath), parent);
    // The page is registered under its destination name, which is how GoTo finds it to destroy it
    // and MainPage finds the main screen. An added component keeps isSteam false and so gets a key
    // without "@".
    if (auto* index = page->GetComponent<MenuElementIndex>()) {
        index->identifier = destination;
    } else {
        page->AddComponent<MenuElementIndex>()->identifier = destination;
    }
    // Needed a second time: a button's parent may lie inside the page just created, and neither it
    // nor the page has a key before this.
    if (menuHelper) menuHelper->FindElements();

    FaMenuAtlasManager* atlas = FaMenuAtlasManager::AtlasManager();
    for (const MenuPlan::ButtonPlan& planned : plan.buttons) {
        const auto& config = *planned.config;
        GameObject* buttonParent = Element(config.parentIdentifier);
        GameObject* buttonTemplate = platform::Resources::Load<GameObject>(config.buttonPrefabAsString);
        // A missing parent or template costs only this button; the rest of the page is still
        // built.
        if (!buttonParent || !buttonTemplate) {
            AppLog::Error("MenuLogic: page '" + destination + "' button " + std::to_string(planned.index) +
                          ": " +
                          (!buttonParent ? "parentIdentifier '" + config.parentIdentifier + "' is missing"
                                         : "template '" + config.buttonPrefabAsString + "' is missing"));
            continue;
        }
        GameObject* button = Object::Instantiate(*buttonTemplate, buttonParent);
        // A direct callback wins over a popup, so a button configured with both never opens the
        // popup. With neither, no listener is added.
        if (config.navigationCallback.callbackType != CallbackType::None) {
            auto* control = button->GetComponentInChildren<platform::Button>();
            if (!control) continue;
            const CallbackType type = config.navigationCallback.callbackType;
            const std::string parameter = config.navigationCallback.callbackParameter;
            control->onClick.AddListener(*this, [this, type, parameter] { PerformDirect(type, parameter); });
        } else if (!config.popupCallback.callbackParameterAsString.empty()) {
            WireButton(*button, config);
        }
        if (auto* label = button->GetComponentInChildren<platform::Text>();
            label && config.buttonLabel != MenuConfiguration::kKeepTemplateText) {
            // The key is kept rather than the text, so a language change can translate it afresh;
            // the held reference is tested because the label may be gone by then.
            const std::string key = config.buttonLabel;
            label->SetText(Shell::Localized(key));
            platform::Ref<platform::Text> held(label);
            Shell::OnLanguageUpdated(*button, [held, key] {
                if (held) held->SetText(Shell::Localized(key));
            });
        }
        // Without an atlas, with an empty table or with an unknown sprite key, the images keep the
        // template's sprites.
        if (atlas && !atlas->menuButtonSprites.empty()) {
            const auto sprite = atlas->menuButtonSprites.find(planned.spriteKey);
            if (sprite == atlas->menuButtonSprites.end()) continue;
            for (CustomButtonLink* link : button->GetComponentsInChildren<CustomButtonLink>(true)) {
                if (auto* image = link->GetComponent<platform::Image>()) image->sprite = sprite->second;
            }
        }
    }
}

// Makes the button open its popup. Both answers receive the parameter of navigationCallback,
// although that callback's type is None for the buttons that get here: with confirm type
// Navigation and parameter "Shop", confirming calls GoTo("Shop"), while a cancel type of
// ClosePopup ignores the parameter.
void MenuLogic::WireButton(GameObject& button, const MenuConfiguration::ButtonConfiguration& config) {
    auto* control = button.GetComponentInChildren<platform::Button>();
    if (!control) return;
    const auto popup = config.popupCallback;
    const std::string parameter = config.navigationCallback.callbackParameter;
    control->onClick.AddListener(*this, [this, popup, parameter] {
        // The template is loaded at the click; if that yields null, OpenPopup logs it and opens
        // nothing.
        OpenPopup(
            platform::Resources::Load<GameObject>(popup.callbackParameterAsString), popup.setup,
            [this, popup, parameter] { PerformAnswer(popup.confirmCallbackType, parameter); },
            [this, popup, parameter] { PerformAnswer(popup.cancelCallbackType, parameter); }, true, false,
            false);
    });
}

void MenuLogic::PerformDirect(CallbackType type, const std::string& parameter) {
    switch (type) {
        case CallbackType::Navigation:
            GoTo(parameter);
            break;
        case CallbackType::Http:
            GoToHttp(parameter);
            break;
        case CallbackType::StartTutorial:
            StartTutorial();
            break;
        case CallbackType::Quit:
            Quit();
            break;
        case CallbackType::Achievements:
            GoToAchievements();
            break;
        // The popup types have no effect as direct actions: a popup button is wired by WireButton,
        // and PerformAnswer handles ClosePopup before it comes here.
        case CallbackType::None:
        case CallbackType::OpenPopup:
        case CallbackType::ClosePopup:
            break;
    }
}

// Closes the popup itself only for ClosePopup; the other types pass straight on to the direct
// action.
void MenuLogic::PerformAnswer(CallbackType type, const std::string& parameter) {
    if (type == CallbackType::ClosePopup) {
        ClosePopup();
        return;
    }
    PerformDirect(type, parameter);
}
