/*
 * Makes the score views known to the component registry by name and binds the UI method that opens
 * the breakdown popup.
 */
#include "results/ScoreViewComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/ui/UiEvent.h"
#include "results/CountUpPanel.h"
#include "results/DailyModifier.h"
#include "results/ScoreHud.h"
#include "results/ScorePopup.h"

void RegisterScoreViewComponents() {
    // The static's initializer runs on the first call only, so calling this function again
    // registers nothing twice.
    static const bool registered = [] {
        using platform::ComponentRegistry;
        ComponentRegistry::Register<ScoreHud>("ScoreHud");
        ComponentRegistry::Register<ScorePopup>("ScorePopup");
        ComponentRegistry::Register<CountUpPanel>("CountUpPanel");
        ComponentRegistry::Register<DailyModifier>("DailyModifier");
        platform::RegisterUiMethod("ScorePopup.Open", &ScorePopup::Open);
        return true;
    }();
    (void)registered;
}
