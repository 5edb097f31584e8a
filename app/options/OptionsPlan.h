#pragma once

#include <optional>
#include <string>

#include "app/GameInstance.h"
#include "app/LocalizationManager.h"
#include "app/startup/StartupRules.h"
#include "rules/Enums.h"

// What the options panel decides, as plain functions of what it reads.
namespace OptionsPlan {

// Frame rate, sync, texture limit and render size for the battery saver switch. The size is none when no
// start size was recorded: a 0 × 0 screen is never asked for.
struct Battery {
    StartupRules::FrameSettings frame;
    std::optional<StartupRules::Size> resolution;
};
Battery ForBattery(bool on, StartupRules::Size recorded);

// The time scale the speed switch sets, or none outside the match scene.
std::optional<float> TimeScale(int activeSceneIndex, bool speedOn);

// The next language of the cycle; after the last one, the first.
LocalizationManager::Language NextLanguage(LocalizationManager::Language current);

// The next menu theme: None → Wood → Desert → None; Classic → Wood.
ZEV::Rules::Expansion NextMenuExpansion(ZEV::Rules::Expansion current);

// "EXPANSION_NAME_" and the expansion's name in capitals.
std::string ExpansionNameKey(ZEV::Rules::Expansion expansion);

enum class QuitAction { ConfirmExitMenu, ConfirmExit, ConfirmExitDailyChallenge };

// How the panel is wired in a scene: in the menu it closes by destroying itself and quits the game; in the
// match it hides itself and leaves the match, warning first in a daily challenge still running.
struct SceneForm {
    bool menu = false;
    QuitAction quit = QuitAction::ConfirmExit;
    const char* quitLabelKey = "GAMEPLAY_BTN_QUIT";
    bool showLanguage = true;
};
SceneForm ForScene(int activeSceneIndex, std::optional<MatchType> currentGame, bool isGameOver);

}  // namespace OptionsPlan
