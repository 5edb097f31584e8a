/*
 * Registers three result-screen components under string names. The popup and the share card have
 * names that differ from their classes, so renaming a class must leave its string alone.
 */
#include "results/GameOverPopupComponents.h"

#include "platform/ComponentRegistry.h"
#include "results/GameOverPopup.h"
#include "results/IngameDailyLeaderboard.h"
#include "results/ShareScreen.h"

namespace GameOverPopupComponents {

void Register() {
    platform::ComponentRegistry::Register<GameOverPopup>("ZEVGraphicGameOverPopupManager");
    platform::ComponentRegistry::Register<ShareScreen>("ZEVGraphicShareManager");
    platform::ComponentRegistry::Register<IngameDailyLeaderboard>("IngameDailyLeaderboard");
}

}  // namespace GameOverPopupComponents
