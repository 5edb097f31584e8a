/*
 * Keeps the state of on/off switches and the rule that ties those of one group together. A toggle
 * changes through Set, which asks the group whether it may go off and tells it when it goes on;
 * the group then switches the others off by writing their state directly. Toggles join a group
 * while enabled and leave it when disabled or destroyed, so the group's rules look at registered
 * toggles only.
 */
#include "platform/ui/Toggle.h"

#include <algorithm>

namespace platform {

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.Get()) {
        g->RegisterToggle(*this);
        // A toggle that is enabled while on wins: the others already on in the group go off, with
        // their callbacks.
        if (isOn_) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(*this);
    group_ = Ref<ToggleGroup>(group);
    // An inactive toggle only remembers its group here; OnEnable registers it later.
    if (group && isActiveAndEnabled()) {
        group->RegisterToggle(*this);
        if (isOn_) group->NotifyToggleOn(*this);
        group->EnsureValidState();
    }
}

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    ToggleGroup* g = group_.Get();
    // With one toggle on the list holds 1 and the change is refused; with two on it holds 2 and
    // one may go off.
    if (!value && g && !g->allowSwitchOff && isActiveAndEnabled() && g->ActiveToggles().size() <= 1) {
        return;  // the last one on stays on
    }
    isOn_ = value;
    // Runs before this toggle's own callback: when B replaces A, A's listeners hear false first
    // and then B's hear true.
    if (value && g && isActiveAndEnabled()) g->NotifyToggleOn(*this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* mark = graphic.Get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end())
        toggles_.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Walks a copy, since a callback may register or unregister toggles and change the list.
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* other = ref.Get();
        if (!other || other == &toggle || !other->isOn_) continue;
        other->isOn_ = false;
        other->ShowGraphic();
        if (sendCallback) other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> on;
    for (const Ref<Toggle>& ref : toggles_) {
        if (Toggle* t = ref.Get(); t && t->isOn_) on.push_back(t);
    }
    return on;
}

// Writes the state directly instead of calling Set, so the group ends with none on even when
// allowSwitchOff is false.
void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    for (const Ref<Toggle>& ref : std::vector<Ref<Toggle>>(toggles_)) {
        Toggle* t = ref.Get();
        if (!t || !t->isOn_) continue;
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

// Repairs the group without callbacks. Among several on, the earliest registered stays: from A and
// C, C goes off. With none on, the first live toggle goes on if one is required.
void ToggleGroup::EnsureValidState() {
    auto on = ActiveToggles();
    if (on.size() > 1) {
        for (size_t i = 1; i < on.size(); ++i) {
            on[i]->isOn_ = false;
            on[i]->ShowGraphic();
        }
    }
    if (on.empty() && !allowSwitchOff) {
        for (const Ref<Toggle>& ref : toggles_) {
            if (Toggle* t = ref.Get()) {
                t->isOn_ = true;
                t->ShowGraphic();
                break;
            }
        }
    }
}

}  // namespace platform
