/*
 * Connects the page's buttons when it awakes and fills in the version text. Most buttons pass
 * their request to the menu, while the rulebook button creates its page from a resource. An
 * unassigned button is skipped, so a template may leave some out.
 */
#include "app/reading/More.h"

#include "app/AppLog.h"
#include "app/ShellHooks.h"
#include "app/menu/MenuLogic.h"
#include "app/reading/SimpleRulebook.h"
#include "app/startup/AppConfig.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"

namespace {

// Called at the click and not in Awake, so the menu need not exist when the page is built. A
// missing one is logged and the click has no effect.
MenuLogic* Menu() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) AppLog::Error("More: no menu");
    return menu;
}

}  // namespace

void More::Awake() {
    if (promoButton)
        promoButton->onClick.AddListener(*this, [] {
            if (MenuLogic* menu = Menu()) menu->GoToHttp(Shell::Localized("SHOP_PHYSICAL_LINK"));
        });
    if (backButton)
        backButton->onClick.AddListener(*this, [] {
            if (MenuLogic* menu = Menu()) menu->GoTo("MainScreen");
        });
    if (rulebookButton) rulebookButton->onClick.AddListener(this, &More::OpenRulebook);
    if (achievementsButton)
        achievementsButton->onClick.AddListener(*this, [] {
            if (MenuLogic* menu = Menu()) menu->GoToAchievements();
        });
    if (discordButton)
        discordButton->onClick.AddListener(*this, [] {
            const auto app = AppConfig::Instance();
            if (MenuLogic* menu = Menu(); menu && app) menu->GoToHttp(app->Urls.Community);
        });
    if (versionNumber) {
        if (const auto version = platform::Resources::Load<platform::TextAsset>("version"))
            versionNumber->SetText(version->text);
    }
}

// The template is chosen at each press, so the new rulebook suits the screen's layout at that
// moment.
void More::OpenRulebook() {
    const platform::GameObject* rulebook =
        platform::Resources::Load<platform::GameObject>(SimpleRulebook::TemplateForScreen());
    if (!rulebook || !rulebookParent) {
        AppLog::Error(std::string("More: no '") + SimpleRulebook::TemplateForScreen() +
                      "' or nowhere to put it");
        return;
    }
    Object::Instantiate(*rulebook, rulebookParent.Get());
}
