#pragma once

#include <map>
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class InputSystem;
struct PointerInput;

// Routes each pointer to the topmost raycast target under it (see DrawList.h) and from there to the first
// node up the tree that handles the event. A press goes to the down (else click) handler; a release over the
// same click handler clicks it, unless a drag began; moving past pixelDragThreshold starts a drag on the
// first drag handler, which then takes the pointer (a pressed button under it hears its release at once).
// The wheel scrolls the scroll handler under the mouse. Nothing is routed while no event system is active
// and enabled.
class EventSystem : public Component {
public:
    static EventSystem* current();

    int pixelDragThreshold = 10;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* node) { selected_ = Ref<GameObject>(node); }

    void Process(const std::vector<PointerInput>& events, float wheelNotches, Vector2 mousePosition);

    template <class V>
    void VisitFields(V& v) {
        v("pixelDragThreshold", pixelDragThreshold);
    }

protected:
    void OnDisable() override { pointers_.clear(); }

private:
    struct Pointer {
        PointerEventData data;
        Ref<GameObject> clickTarget;
    };
    void Press(const PointerInput& event);
    void Move(const PointerInput& event);
    void Release(const PointerInput& event);

    std::map<int, Pointer> pointers_;
    Ref<GameObject> selected_;
};

// The input phase of a frame for the interface: layout, then routing through the current event system.
void RunUiInputPhase(InputSystem& input);

}  // namespace platform
