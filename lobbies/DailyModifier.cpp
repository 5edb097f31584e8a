#include "lobbies/DailyModifier.h"

#include "lobbies/ModifiersInfoPopup.h"
#include "platform/ComponentRegistry.h"

void DailyModifier::Init(const std::string& s) {
    if (diceText) diceText->SetText(s);
}

void DailyModifier::Init(int32_t value) {
    platform::GameObject* mark = nullptr;
    if (value == 0)
        mark = zeroGo.Get();
    else if (value > 1)
        mark = positiveGo.Get();
    else if (value < 0)
        mark = negativeGo.Get();
    if (mark) mark->SetActive(true);
}

void RegisterModifierComponents() {
    static const bool registered = [] {
        platform::ComponentRegistry::Register<DailyModifier>("DailyModifier");
        platform::ComponentRegistry::Register<ModifiersInfoPopup>("ModifiersInfoPopup");
        return true;
    }();
    (void)registered;
}
