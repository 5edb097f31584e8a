#include "match/ControllerComponents.h"

#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"

void RegisterControllerComponents() {
    static const bool registered = [] {
        using platform::ComponentRegistry;
        ComponentRegistry::Register<ZEVBridge>("ZEVBridge");
        ComponentRegistry::Register<ZEVInteractionManager>("ZEVInteractionManager");
        platform::RegisterUiMethod("ZEVBridge.TriggerGameStart", &ZEVBridge::TriggerGameStart);
        platform::RegisterUiMethod("ZEVBridge.Quit", &ZEVBridge::Quit);
        return true;
    }();
    (void)registered;
}
