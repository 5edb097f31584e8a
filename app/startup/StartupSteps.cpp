/*
 * Carries out two start-up steps: StartupRules decides from the stored settings and the "version"
 * text, and the code here writes the outcome to the settings or to InitHelper.
 */
#include "app/startup/StartupSteps.h"

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/SettingsStore.h"
#include "app/ShellHooks.h"
#include "app/StoredKeys.h"
#include "app/startup/InitHelper.h"
#include "app/startup/StartupRules.h"
#include "platform/Resources.h"
#include "platform/TextAsset.h"

namespace StartupSteps {

void MemoryCheck() {
    ISettingsStore& store = AppSettings::Store();
    const auto plan =
        StartupRules::PlanMemoryCheck(store.GetInt(StoredKeys::CheckRam, 0), Shell::SystemMemoryMegabytes());
    // With the mark stored, the next start gets an empty plan, so this check leaves the two
    // options alone from then on.
    if (plan.markChecked) store.SetInt(StoredKeys::CheckRam, 1);
    if (plan.saveBatteryAndDice) {
        DataManager::OptionsPlayerPrefs::BatterySaveEnabled(true);
        DataManager::OptionsPlayerPrefs::SkipDiceEnabled(true);
    }
}

void ReadBuiltVersion() {
    const auto version = platform::Resources::Load<platform::TextAsset>("version");
    // A missing resource and a text without a number both end as nullopt, which leaves
    // builtVersion as it was.
    const auto number = version ? StartupRules::BuildNumber(version->text) : std::nullopt;
    if (!number) {
        AppLog::Warning("start-up: the \"version\" text has no build number after a \"b\"; keeping " +
                        std::to_string(InitHelper::builtVersion));
        return;
    }
    InitHelper::builtVersion = *number;
}

}  // namespace StartupSteps
