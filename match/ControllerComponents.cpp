/*
 * Registers the match controller's component types and the widget-event methods under string
 * names, so that scene data can refer to them by text. Everything happens inside one static
 * initialiser.
 */
#include "match/ControllerComponents.h"

#include "match/DraggableConfirmButton.h"
#include "match/TutorialManager.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"

void RegisterControllerComponents() {
    // A function-local static is initialised once, even when several threads arrive together,
    // which is what makes repeated calls harmless.
    static const bool registered = [] {
        using platform::ComponentRegistry;
        ComponentRegistry::Register<ZEVBridge>("ZEVBridge");
        ComponentRegistry::Register<ZEVInteractionManager>("ZEVInteractionManager");
        ComponentRegistry::Register<DraggableConfirmButton>("DraggableConfirmButton");
        ComponentRegistry::Register<QuickRef>("QuickRef");
        ComponentRegistry::Register<OnPressedListener>("OnPressedListener");
        // These strings are lookup keys, not derived from the C++ names. Renaming a class or
        // method leaves them valid, whereas changing a string breaks any template or event that
        // still uses the old one.
        platform::RegisterUiMethod("ZEVInteractionManager.InvertHighlights",
                                   &ZEVInteractionManager::InvertHighlights);
        platform::RegisterUiMethod("ZEVInteractionManager.QuitGameplay",
                                   &ZEVInteractionManager::QuitGameplay);
        platform::RegisterUiMethod("ZEVBridge.TriggerGameStart", &ZEVBridge::TriggerGameStart);
        platform::RegisterUiMethod("ZEVBridge.Quit", &ZEVBridge::Quit);
        ComponentRegistry::Register<TutorialManager>("TutorialManager");
        ComponentRegistry::Register<TutorialTextBox>("TutorialTextBox");
        platform::RegisterUiMethod("TutorialManager.GotoMenu", &TutorialManager::GotoMenu);
        platform::RegisterUiMethod("TutorialManager.ReloadScene", &TutorialManager::ReloadScene);
        // The value is a dummy: the static needs one for its initialiser to run.
        return true;
    }();
    (void)registered;
}
