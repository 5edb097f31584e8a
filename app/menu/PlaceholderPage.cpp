#include "app/menu/PlaceholderPage.h"

#include <cctype>

#include "app/ShellHooks.h"
#include "app/menu/MenuElementIndex.h"

std::string PlaceholderPage::TitleKey(std::string_view page) {
    std::string key = "MENU_TITLE_";
    for (char c : page) {
        if (c != '#') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

void PlaceholderPage::Start() {
    const auto* index = GetComponent<MenuElementIndex>();
    // Without an index component the object's name serves as the identifier.
    key_ = TitleKey(index ? index->identifier : gameObject().name());
    Show();
    Shell::OnLanguageUpdated(*this, [this] { Show(); });
}

void PlaceholderPage::Show() {
    if (title) title->SetText(Shell::Localized(key_));
    if (body) body->SetText(Shell::Localized(kBodyKey));
}
