/*
 * Colours the loading page once, in Awake, from the expansion held by LoadingScreenManager and the
 * battery saver option.
 */
#include "app/startup/LoadingTrainColor.h"

#include "app/AppLog.h"
#include "app/ColorComponents.h"
#include "app/DataManager.h"
#include "app/startup/LoadingScreenManager.h"
#include "platform/Resources.h"

void LoadingTrainColor::Awake() {
    // Show stores the value before it starts the load, so it is settled by now; BackToMenu leaves
    // it as it was.
    const ZEV::Rules::Expansion expansion = LoadingScreenManager::Instance()->expansion;
    if (DataManager::OptionsPlayerPrefs::BatterySaveEnabled()) {
        const platform::GameObject* page = platform::Resources::Load<platform::GameObject>(kStillPage);
        if (!page) {
            AppLog::Warning("LoadingTrainColor: no page '" + std::string(kStillPage) + "'");
            // There is no fall back to the animated background here.
            return;
        }
        // The copy is coloured, never the loaded template, which other loads share.
        platform::GameObject* copy = platform::Object::Instantiate(*page, &gameObject());
        if (auto* colors = copy->GetComponent<DynamicColorsHelper>()) colors->InitColors(expansion, false);
        return;
    }
    if (ExpansionBGComponent* background = expansionBackground.Get()) background->InstantiateBg(expansion);
}
