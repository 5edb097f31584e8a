/*
 * Keeps a label showing the text of its key in the current language. Start shows the text and
 * subscribes to language changes, and OnDestroy removes that same subscription.
 */
#include "app/LocalizedText.h"

#include "app/LocalizationManager.h"
#include "platform/Engine.h"

void LocalizedLabel::UpdateLocalizedValue() {
    SetText(LocalizationManager::LocalizedString(localizationKey));
}

void LocalizedLabel::UpdateLocalizationKey(std::string nLocKey) {
    if (nLocKey == localizationKey) return;
    localizationKey = std::move(nLocKey);
    UpdateLocalizedValue();
}

void LocalizedLabel::Start() {
    Text::Start();
    UpdateLocalizedValue();
    LocalizationManager::Instance()->LanguageUpdated.AddListener(this, &LocalizedLabel::UpdateLocalizedValue);
}

void LocalizedLabel::OnDestroy() {
    // Instance creates the manager on first use, so it is asked for only if one exists already.
    if (platform::Engine::TryCurrent() && LocalizationManager::HasInstance())
        LocalizationManager::Instance()->LanguageUpdated.RemoveListener(
            this, &LocalizedLabel::UpdateLocalizedValue);
    Text::OnDestroy();
}
