/*
 * Awake picks the slots and locks the modes; SetInteractable is then scheduled twice, by Awake and
 * by the first Update that sees the login finished.
 */
#include "app/startup/MainScreen.h"

#include "app/LoginState.h"
#include "app/startup/AppConfig.h"
#include "platform/Debug.h"

void MainScreen::Awake() {
    showTestLevels = showTestLevels && DebugConfig::DeveloperPagesEnabled();
    if (testLevelsSlot) testLevelsSlot->SetActive(showTestLevels);
    if (dailyChallengeSlotLarge) dailyChallengeSlotLarge->SetActive(!showTestLevels);
    if (dailyChallengeSlotSmall) dailyChallengeSlotSmall->SetActive(showTestLevels);
    if (modes) modes->interactable = false;
    Invoke([this] { SetInteractable(); }, kUnlockSeconds);
}

void MainScreen::Update() {
    if (showed || !LoginState::finishedLogin) return;
    showed = true;
    // If the login had ended before the page appeared, this unlocks the modes first, after about
    // 0.3 s instead of 0.5.
    Invoke([this] { SetInteractable(); }, kUnlockAfterLoginSeconds);
}

void MainScreen::SetInteractable() {
    if (modes) modes->interactable = true;
    platform::Debug::LogWarning("Modes are now interactable!");
}
