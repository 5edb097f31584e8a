/*
 * Fills a list of slots with one marker per special rule of a challenge, empties the slots again,
 * and registers two component types by name.
 */
#include "lobbies/DailyModifier.h"

#include "lobbies/DailyChallengePlan.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "results/ScorePopup.h"

// Marker 0 goes into slot 0 and so on, so five markers and three slots place three. A missing slot
// or template ends the loop instead of leaving a gap, and the result counts what was placed.
size_t PlaceDailyModifiers(const ZEV::Rules::GameConfigSO& config,
                           const std::vector<platform::Ref<platform::GameObject>>& slots) {
    size_t used = 0;
    for (const auto& marker : DailyChallengePlan::Markers(config)) {
        if (used >= slots.size()) break;
        platform::GameObject* slot = slots[used].Get();
        const platform::GameObject* source = platform::Resources::LoadTemplate(marker.resource);
        if (!slot || !source) {
            platform::Debug::LogError("A daily rule marker has no slot or no template: " + marker.resource);
            break;
        }
        ApplyDailyRow(*platform::Object::Instantiate(*source, slot), marker);
        slot->SetActive(true);
        ++used;
    }
    return used;
}

void ClearDailyModifiers(const std::vector<platform::Ref<platform::GameObject>>& slots) {
    // The inner loop ends only because DestroyImmediate lowers the child count at once; with a
    // delayed destroy it would never finish.
    for (const auto& slot : slots)
        if (platform::GameObject* node = slot.Get())
            while (node->childCount() > 0) platform::Object::DestroyImmediate(node->GetChild(0));
}

void RegisterModifierComponents() {
    // The static initialiser runs once, so repeated calls do not register the types again.
    static const bool registered = [] {
        platform::ComponentRegistry::Register<DailyModifier>("DailyModifier");
        platform::ComponentRegistry::Register<ModifiersInfoPopup>("ModifiersInfoPopup");
        return true;
    }();
    (void)registered;
}
