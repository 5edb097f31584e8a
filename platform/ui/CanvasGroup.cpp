/*
 * Both functions climb from a node through its parents, one combining group settings, the other
 * finding the canvas that sets the draw order.
 */
#include "platform/ui/CanvasGroup.h"

namespace platform {

GroupEffect GroupEffectOn(const GameObject& node) {
    GroupEffect effect;
    for (const GameObject* up = &node; up; up = up->parent()) {
        bool stop = false;
        for (CanvasGroup* group : up->GetComponents<CanvasGroup>()) {
            if (!group->enabled()) continue;
            effect.alpha *= group->alpha;
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            // Other groups on this same node still count; the climb ends after them.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return effect;
}

int SortingOrderOf(const GameObject& node) {
    for (const GameObject* up = &node; up; up = up->parent()) {
        if (Canvas* canvas = up->GetComponent<Canvas>(); canvas && canvas->enabled()) {
            // A nested canvas without overrideSorting is passed over and the climb goes on.
            if (canvas->overrideSorting || !up->parent()) return canvas->sortingOrder;
        }
    }
    return 0;
}

}  // namespace platform
