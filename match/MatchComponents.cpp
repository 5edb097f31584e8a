/*
 * Registers the component types and widget-event methods that the match screen's templates refer
 * to by name. The groups of the shell, localization, board, dice tray and controller go first,
 * then the match's own types, then the methods that widget events can call.
 */
#include "match/MatchComponents.h"

#include "app/LocalizationComponents.h"
#include "app/ShellComponents.h"
#include "match/AnimatorManager.h"
#include "match/ControllerComponents.h"
#include "match/MatchStartPanel.h"
#include "match/PlayerDetails.h"
#include "match/ZEVGraphicManager.h"
#include "match/ZEVGraphicTurnTransition.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"
#include "view/board/BoardComponents.h"
#include "view/dice/DiceComponents.h"

void RegisterMatchComponents() {
    // A function-local static is initialized once, even when threads race to it, so the lambda
    // runs on the first call and later calls skip it.
    static const bool registered = [] {
        RegisterShellComponents();
        RegisterLocalizationComponents();
        RegisterBoardComponents();
        RegisterDiceComponents();
        RegisterControllerComponents();
        using platform::ComponentRegistry;
        ComponentRegistry::Register<ZEVGraphicManager>("ZEVGraphicManager");
        ComponentRegistry::Register<ZEVGraphicTurnTransition>("ZEVGraphicTurnTransition");
        ComponentRegistry::Register<AnimatorManager>("AnimatorManager");
        ComponentRegistry::Register<PlayerDetails>("PlayerDetails");
        ComponentRegistry::Register<MatchStartPanel>("MatchStartPanel");
        // The strings are the keys by which a method is looked up, so renaming one here without
        // changing the templates that use it breaks the link, and the compiler does not notice.
        platform::RegisterUiMethod("AnimatorManager.StartAnimators", &AnimatorManager::StartAnimators);
        platform::RegisterUiMethod("AnimatorManager.StopAnimation", &AnimatorManager::StopAnimation);
        platform::RegisterUiMethod("AnimatorManager.EnableAnimator", &AnimatorManager::EnableAnimator);
        platform::RegisterUiMethod("AnimatorManager.DisableAnimator", &AnimatorManager::DisableAnimator);
        platform::RegisterUiMethod("AnimatorManager.ManageAnimatorSpeed",
                                   &AnimatorManager::ManageAnimatorSpeed);
        platform::RegisterUiMethod("ZEVGraphicManager.OpenOptions", &ZEVGraphicManager::OpenOptions);
        platform::RegisterUiMethod("PlayerDetails.Show", &PlayerDetails::Show);
        platform::RegisterUiMethod("PlayerDetails.ChangeTurn", &PlayerDetails::ChangeTurn);
        return true;
    }();
    (void)registered;
}
