/*
 * Advances the current language by one and hands it to the manager, which stores and applies it.
 */
#include "app/LanguagePopup.h"

#include "app/LocalizationManager.h"
#include "platform/Debug.h"

void LanguagePopup::ChangeLanguage() {
    LocalizationManager& manager = *LocalizationManager::Instance();
    // The modulo wraps the highest number, kLanguageCount - 1, to 0.
    const auto next = static_cast<LocalizationManager::Language>(
        (static_cast<int32_t>(manager.CurrentLanguage()) + 1) % LocalizationManager::kLanguageCount);
    platform::Debug::Log("New language is " + ZEV::Rules::EnumName(next));
    manager.CurrentLanguage(next);
}
