#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A choice among options. A click opens a list of the options below the control, drawn above everything
// with a screen-wide blocker behind it; picking an option sets the value and closes the list, a press on
// the blocker closes it.
class Dropdown : public Selectable {
public:
    struct OptionData {
        std::string text;
        std::string image;  // sprite name, may be empty

        template <class V>
        void VisitFields(V& v) {
            v("text", text);
            v("image", image);
        }
    };

    std::vector<OptionData> options;
    Ref<Text> captionText;
    Ref<Image> captionImage;
    float itemHeight = 60;
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int value);  // clamped to the options; notifies when it changes
    void SetValueWithoutNotify(int value);
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& more);
    void ClearOptions();
    void RefreshShownValue();  // the caption shows the current option

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    GameObject* list() const { return list_.Get(); }  // the open list, one "Item <i>" child per option

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("options", options);
        v("value", value_);
        v("captionText", captionText);
        v("captionImage", captionImage);
        v("itemHeight", itemHeight);
        v("onValueChanged", onValueChanged);
    }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    void Set(int value, bool notify);

    int value_ = 0;
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
};

}  // namespace platform
