#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// Hover entries are kept for templates but never raised: the event system routes presses, not hovering.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };

// Runs the callbacks of its entries for pointer events on its node, with the event (and so the pointer's
// position). Unlike a control it does not depend on interactable.
class EventTrigger : public Component, public PointerHandler {
public:
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        UiEvent<const PointerEventData&> callback;

        template <class V>
        void VisitFields(V& v) {
            v("eventID", eventID);
            v("callback", callback);
        }
    };

    std::vector<Entry> triggers;

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerDown(PointerEventData& data) override { Fire(EventTriggerType::PointerDown, data); }
    void OnPointerUp(PointerEventData& data) override { Fire(EventTriggerType::PointerUp, data); }
    void OnPointerClick(PointerEventData& data) override { Fire(EventTriggerType::PointerClick, data); }

    template <class V>
    void VisitFields(V& v) {
        v("triggers", triggers);
    }

private:
    void Fire(EventTriggerType type, const PointerEventData& data) {
        for (size_t i = 0; i < triggers.size(); ++i) {
            if (triggers[i].eventID == type) triggers[i].callback.Invoke(data);
        }
    }
};

}  // namespace platform
