/*
 * Looks up the scene's texts by key once, in Start, and wires the back button; an unset reference
 * just leaves its part out.
 */
#include "app/startup/GameplayPlaceholder.h"

#include "app/DataManager.h"
#include "app/ShellHooks.h"
#include "app/startup/LoadingScreenManager.h"

void GameplayPlaceholder::Start() {
    if (title) title->SetText(Shell::Localized(kTitleKey));
    if (body) body->SetText(Shell::Localized(kBodyKey));
    if (backButton) {
        if (auto* label = backButton->GetComponentInChildren<platform::Text>())
            label->SetText(Shell::Localized(kBackKey));
    }
    if (backButton)
        backButton->onClick.AddListener(*this, [] {
            // Left set, the flag would still be true in the menu.
            DataManager::Instance().isTutorialMode = false;
            LoadingScreenManager::Instance()->BackToMenu();
        });
}
