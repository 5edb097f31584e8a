/*
 * Works out what the options panel should do from plain values, without touching the engine or the
 * preferences. Options passes in the scene, game and switch states and applies the results; an
 * empty optional tells it to leave that setting alone.
 */
#include "app/options/OptionsPlan.h"

#include <cctype>

#include "app/startup/ZEVScenes.h"
#include "rules/EnumNames.h"

namespace OptionsPlan {

using ZEV::Rules::Expansion;

Battery ForBattery(bool on, StartupRules::Size recorded) {
    Battery plan;
    plan.frame = StartupRules::FrameSettingsFor(on);
    // Both sides must be known: a recorded 1920 by 0 gives no resolution, though the frame
    // settings are still filled in.
    if (recorded.width > 0 && recorded.height > 0) plan.resolution = StartupRules::MenuSize(recorded, on);
    return plan;
}

std::optional<float> TimeScale(int activeSceneIndex, bool speedOn) {
    if (activeSceneIndex != Scenes::Index(ZEVScenes::Gameplay)) return std::nullopt;
    return speedOn ? 2.0f : 1.0f;
}

LocalizationManager::Language NextLanguage(LocalizationManager::Language current) {
    // Relies on languages numbered from 0 without gaps, so that the last one wraps to the first.
    const int32_t next = (static_cast<int32_t>(current) + 1) % LocalizationManager::kLanguageCount;
    return static_cast<LocalizationManager::Language>(next);
}

Expansion NextMenuExpansion(Expansion current) {
    constexpr int32_t kExpansionCount = 4;
    const int32_t value = static_cast<int32_t>(current);
    // None goes straight to 2. Other values step by one and wrap, so 3 gives 4 % 4 = 0.
    const int32_t next = value == static_cast<int32_t>(Expansion::None) ? 2 : value + 1;
    return static_cast<Expansion>(next % kExpansionCount);
}

std::string ExpansionNameKey(Expansion expansion) {
    std::string key = "EXPANSION_NAME_";
    // The cast matters because toupper is undefined for negative char values.
    for (char c : ZEV::Rules::EnumName(expansion))
        key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

SceneForm ForScene(int activeSceneIndex, std::optional<MatchType> currentGame, bool isGameOver) {
    SceneForm form;
    if (activeSceneIndex == Scenes::Index(ZEVScenes::Menu)) {
        form.menu = true;
        form.quit = QuitAction::ConfirmExitMenu;
        form.quitLabelKey = "MENU_BTN_QUIT";
        return form;
    }
    form.showLanguage = false;
    // An empty game never equals DailyChallenge, so it gets the plain exit, as does a daily
    // challenge that is over.
    form.quit = currentGame == MatchType::DailyChallenge && !isGameOver
                    ? QuitAction::ConfirmExitDailyChallenge
                    : QuitAction::ConfirmExit;
    return form;
}

}  // namespace OptionsPlan
