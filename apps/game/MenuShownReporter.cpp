/*
 * Polls the main menu each frame and calls onShown once.
 */
#include "apps/game/MenuShownReporter.h"

#include "apps/game/Boot.h"

void MenuShownReporter::Update() {
    if (reported_ || !Boot::MainMenuShown()) return;
    reported_ = true;
    if (onShown) onShown();
}
