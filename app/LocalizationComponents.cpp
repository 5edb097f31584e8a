/*
 * Registers the localization components with the platform under text names, along with the methods
 * that UI events can call by name.
 */
#include "app/LocalizationComponents.h"

#include "app/LanguagePopup.h"
#include "app/LocalizationManager.h"
#include "app/LocalizedText.h"
#include "app/RemoveSpecials.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"

void RegisterLocalizationComponents() {
    // The flag lasts as long as the process, so repeated calls register nothing twice.
    static bool done = false;
    if (done) return;
    done = true;
    // Templates refer to these strings, so renaming a class must leave them unchanged.
    platform::ComponentRegistry::Register<LocalizationManager>("LocalizationManager");
    platform::ComponentRegistry::Register<LocalizedTextMesh>("LocalizedTextMesh");
    platform::ComponentRegistry::Register<LocalizedTextMeshUI>("LocalizedTextMeshUI");
    platform::ComponentRegistry::Register<LanguagePopup>("LanguagePopup");
    platform::ComponentRegistry::Register<RemoveSpecials>("RemoveSpecials");
    platform::RegisterUiMethod("LanguagePopup.ChangeLanguage", &LanguagePopup::ChangeLanguage);
    platform::RegisterUiMethod("RemoveSpecials.Remove", &RemoveSpecials::Remove);
    platform::RegisterUiMethod("RemoveSpecials.Remove_TMP", &RemoveSpecials::Remove_TMP);
}
