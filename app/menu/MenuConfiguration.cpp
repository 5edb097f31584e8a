/*
 * Forwards actions bound to the configuration asset to the menu that Init registered, and gathers
 * identifiers and label choices for it. The wrappers share only logic; when it yields no menu they
 * do nothing, so Init has to come before any action can take effect.
 */
#include "app/menu/MenuConfiguration.h"

#include <set>

#include "app/ShellHooks.h"
#include "app/menu/MenuLogic.h"
#include "platform/Resources.h"

void MenuConfiguration::Init(MenuLogic* menu) const {
    // Possible on a const asset because logic is mutable; the latest call replaces the menu set
    // before.
    logic = platform::Ref<MenuLogic>(menu);
}

void MenuConfiguration::NavigationWrapper(const std::string& destination) const {
    if (MenuLogic* menu = logic.Get()) menu->GoTo(destination);
}

void MenuConfiguration::HttpWrapper(const std::string& destination) const {
    if (MenuLogic* menu = logic.Get()) menu->GoToHttp(destination);
}

void MenuConfiguration::PopupWrapper(const std::string& popupPrefabPath, const PopupSetup& popupSetup,
                                     std::function<void()> confirmEvent,
                                     std::function<void()> cancelEvent) const {
    // The template is loaded only when there is a menu to open it. The callbacks are this
    // function's own copies, so they can be moved on.
    if (MenuLogic* menu = logic.Get())
        menu->OpenPopup(platform::Resources::Load<platform::GameObject>(popupPrefabPath), popupSetup,
                        std::move(confirmEvent), std::move(cancelEvent), true, false, false);
}

void MenuConfiguration::ClosePopupWrapper() const {
    if (MenuLogic* menu = logic.Get()) menu->ClosePopup();
}

// The number is not passed on, and neither are those of QuitWrapper and AchievementWrapper.
void MenuConfiguration::StartTutorialWrapper(int) const {
    if (MenuLogic* menu = logic.Get()) menu->StartTutorial();
}

void MenuConfiguration::QuitWrapper(int) const {
    if (MenuLogic* menu = logic.Get()) menu->Quit();
}

void MenuConfiguration::AchievementWrapper(int) const {
    if (MenuLogic* menu = logic.Get()) menu->GoToAchievements();
}

std::vector<std::string> MenuConfiguration::GetPossibleKeys() const {
    // The set both sorts and removes duplicates. Identifiers left blank are inserted too, so the
    // result can hold one empty string, which sorts first.
    std::set<std::string> keys;
    for (const auto& [id, page] : setup) {
        keys.insert(page.parentIdentifier);
        keys.insert(page.disabledChildWhileBackground);
        for (const auto& button : page.navConf.buttonsConfig) keys.insert(button.parentIdentifier);
    }
    return {keys.begin(), keys.end()};
}

MenuConfiguration::ButtonConfiguration MenuConfiguration::NavigationConfiguration::SetButtonDefault() {
    // A ButtonConfiguration starts out enabled, so isEnabled has to be switched off explicitly for
    // a newly added button.
    ButtonConfiguration button;
    button.isEnabled = false;
    button.platformIncluded = PlatformInclusions::All;
    return button;
}

std::vector<std::string> MenuConfiguration::ButtonConfiguration::LocalizeKey() {
    std::vector<std::string> keys{kKeepTemplateText};
    for (auto& key : Shell::AllTextKeys()) keys.push_back(std::move(key));
    return keys;
}
