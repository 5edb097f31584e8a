#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class ToggleGroup;

// An on/off switch. A click flips it; in a group that does not allow switching off, a click on the one that
// is on keeps it on. `graphic` (the check mark) is shown exactly while on.
class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value);  // notifies when it changes
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("isOn", isOn_);
        v("graphic", graphic);
        v("group", group_);
        v("onValueChanged", onValueChanged);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);  // turns the others off
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();

    template <class V>
    void VisitFields(V& v) {
        v("allowSwitchOff", allowSwitchOff);
    }

protected:
    void Start() override { EnsureValidState(); }

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace platform
