#pragma once

#include <string>

#include "app/LocalizationManager.h"
#include "app/LocalizedText.h"
#include "platform/ui/Text.h"

// Shows a key's text on a label; a label that follows its own key takes the new key instead, so that a
// language change keeps it.
inline void ShowKey(platform::Text* label, const std::string& key) {
    if (!label) return;
    if (auto* localized = dynamic_cast<LocalizedLabel*>(label))
        localized->UpdateLocalizationKey(key);
    else
        label->SetText(LocalizationManager::LocalizedString(key));
}
