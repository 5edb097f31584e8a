/*
 * Shows the localized name of the current menu expansion, using the text on its own object when no
 * label is assigned.
 */
#include "app/reading/MenuExpansionLabel.h"

#include "app/MenuExpansion.h"
#include "app/ShellHooks.h"
#include "app/options/OptionsPlan.h"

void MenuExpansionLabel::Start() {
    if (!label) label = GetComponent<platform::Text>();
    Shell::OnLanguageUpdated(*this, [this] { UpdateLocalizedValue(); });
}

void MenuExpansionLabel::UpdateLocalizedValue() {
    if (label)
        label->SetText(Shell::Localized(OptionsPlan::ExpansionNameKey(MenuExpansionState::menuExpansion)));
}
