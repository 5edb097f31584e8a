/*
 * Turns a frame's raw pointer input into handler calls on nodes. Press raycasts, picks the targets
 * for down, click and drag, and stores them under the pointer's id; Move and Release then work
 * from that stored state and ignore ids without a press. FindHandler chooses a node by climbing
 * from the hit, and Execute calls the matching components on it. RunUiInputPhase drives it all,
 * after layout.
 */
#include "platform/ui/EventSystem.h"

#include <cmath>

#include "platform/input/InputSystem.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Layout.h"

namespace platform {

namespace {

using Handler = void (PointerHandler::*)(PointerEventData&);

bool Handles(const GameObject& node, unsigned event) {
    for (const auto& component : node.components()) {
        auto* handler = dynamic_cast<PointerHandler*>(component.get());
        if (handler && component->isActiveAndEnabled() && (handler->pointerEvents() & event)) return true;
    }
    return false;
}

GameObject* FindHandler(GameObject* from, unsigned event) {
    for (GameObject* node = from; node; node = node->parent()) {
        if (Handles(*node, event)) return node;
    }
    return nullptr;
}

void Execute(const Ref<GameObject>& target, unsigned event, Handler call, PointerEventData& data) {
    GameObject* node = target.Get();
    if (!node) return;
    // Handlers may add or destroy components, so the loop runs over its own list of references
    // instead of the node's live one.
    std::vector<Ref<Component>> components;
    for (const auto& component : node->components()) components.emplace_back(component.get());
    for (const auto& ref : components) {
        Component* component = ref.Get();
        // A component destroyed by an earlier handler yields null here, and the cast of null is
        // null, so it is skipped. Enabled state is also tested per component, since an earlier
        // handler may have changed it.
        auto* handler = dynamic_cast<PointerHandler*>(component);
        if (!handler || !component->isActiveAndEnabled() || !(handler->pointerEvents() & event)) continue;
        (handler->*call)(data);
    }
}

}  // namespace

EventSystem* EventSystem::current() {
    for (EventSystem* system : Object::FindObjectsOfType<EventSystem>()) {
        if (system->isActiveAndEnabled()) return system;
    }
    return nullptr;
}

void EventSystem::Process(const std::vector<PointerInput>& events, float wheelNotches,
                          Vector2 mousePosition) {
    for (const PointerInput& event : events) {
        // Checked before each event because a handler may disable this system; the rest of the
        // events are then dropped.
        if (!isActiveAndEnabled()) return;
        switch (event.action) {
            case PointerAction::Press:
                Press(event);
                break;
            case PointerAction::Move:
                Move(event);
                break;
            case PointerAction::Release:
                Release(event);
                break;
        }
    }
    if (wheelNotches != 0 && isActiveAndEnabled()) {
        PointerEventData data;
        // The wheel belongs to no pressed pointer, so its event carries -1 and leaves pointers_
        // alone.
        data.pointerId = -1;
        data.position = mousePosition;
        data.scrollDelta = {0, wheelNotches};
        GameObject* hit = RaycastTop(mousePosition);
        data.pointerCurrentRaycast = Ref<GameObject>(hit);
        Execute(Ref<GameObject>(FindHandler(hit, PointerHandler::kScroll)), PointerHandler::kScroll,
                &PointerHandler::OnScroll, data);
    }
}

void EventSystem::Press(const PointerInput& event) {
    Pointer& pointer = pointers_[event.pointerId];
    // A repeated press with the same id starts afresh, dropping any drag or targets left from
    // before.
    pointer = Pointer{};
    PointerEventData& data = pointer.data;
    data.pointerId = event.pointerId;
    data.position = data.pressPosition = event.position;
    data.eligibleForClick = true;
    GameObject* hit = RaycastTop(event.position);
    data.pointerCurrentRaycast = Ref<GameObject>(hit);
    GameObject* press = FindHandler(hit, PointerHandler::kDown);
    if (!press) press = FindHandler(hit, PointerHandler::kClick);
    data.pointerPress = Ref<GameObject>(press);
    // Looked up separately from the press target: a child may take the down while a parent takes
    // the click.
    pointer.clickTarget = Ref<GameObject>(FindHandler(hit, PointerHandler::kClick));
    data.pointerDrag = Ref<GameObject>(FindHandler(hit, PointerHandler::kDrag));
    // A press that finds no handler clears the selection, which makes a focused InputField end its
    // edit. It comes before OnPointerDown, so a handler can still select something else.
    SetSelectedGameObject(press);
    Execute(data.pointerPress, PointerHandler::kDown, &PointerHandler::OnPointerDown, data);
}

void EventSystem::Move(const PointerInput& event) {
    auto it = pointers_.find(event.pointerId);
    if (it == pointers_.end()) return;  // hovering
    PointerEventData& data = it->second.data;
    // The delta needs the previous position, so it is computed before that is overwritten.
    data.delta = {event.position.x - data.position.x, event.position.y - data.position.y};
    data.position = event.position;
    data.pointerCurrentRaycast = Ref<GameObject>(RaycastTop(event.position));
    if (!data.dragging && data.pointerDrag) {
        const float dx = data.position.x - data.pressPosition.x, dy = data.position.y - data.pressPosition.y;
        // With a threshold of 10, a press at (100, 100) moved to (106, 108) has gone exactly 10
        // pixels and starts the drag.
        if (std::sqrt(dx * dx + dy * dy) >= static_cast<float>(pixelDragThreshold)) {
            data.dragging = true;
            data.eligibleForClick = false;
            Execute(data.pointerDrag, PointerHandler::kDrag, &PointerHandler::OnBeginDrag, data);
            if (data.pointerPress && data.pointerPress != data.pointerDrag) {
                Execute(data.pointerPress, PointerHandler::kUp, &PointerHandler::OnPointerUp, data);
                // Reset so that Release does not send this node a second OnPointerUp. When one
                // node handles both press and drag, it keeps its press and hears the up on
                // release.
                data.pointerPress.Reset();
            }
        }
    }
    // The move that starts a drag also arrives here, so OnBeginDrag is followed at once by OnDrag.
    if (data.dragging) Execute(data.pointerDrag, PointerHandler::kDrag, &PointerHandler::OnDrag, data);
}

void EventSystem::Release(const PointerInput& event) {
    auto it = pointers_.find(event.pointerId);
    if (it == pointers_.end()) return;
    // Copied and erased before any handler runs, so a handler that disables this system, and so
    // clears pointers_, leaves this data intact.
    Pointer pointer = it->second;
    pointers_.erase(it);
    PointerEventData& data = pointer.data;
    data.delta = {event.position.x - data.position.x, event.position.y - data.position.y};
    data.position = event.position;
    GameObject* hit = RaycastTop(event.position);
    data.pointerCurrentRaycast = Ref<GameObject>(hit);
    Execute(data.pointerPress, PointerHandler::kUp, &PointerHandler::OnPointerUp, data);
    // Handlers are compared, not hit graphics: pressing a button's label and releasing on its
    // image still clicks. The target is tested again because OnPointerUp may have destroyed it.
    if (data.eligibleForClick && pointer.clickTarget &&
        FindHandler(hit, PointerHandler::kClick) == pointer.clickTarget.Get()) {
        Execute(pointer.clickTarget, PointerHandler::kClick, &PointerHandler::OnPointerClick, data);
    }
    // Sent last, after the up; a finished drag never clicks, as its start cleared
    // eligibleForClick.
    if (data.dragging) Execute(data.pointerDrag, PointerHandler::kDrag, &PointerHandler::OnEndDrag, data);
}

void RunUiInputPhase(InputSystem& input) {
    // Raycasts test node rectangles without laying out themselves, so this has to precede Process.
    LayoutRebuilder::RebuildAll();
    EventSystem* system = EventSystem::current();
    if (!system) return;
    system->Process(input.pointerEvents, input.wheel, input.mousePosition);
}

}  // namespace platform
