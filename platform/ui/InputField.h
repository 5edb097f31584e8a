#pragma once

#include <string>

#include "platform/Ref.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace platform {

// A single-line text entry. A click focuses it; while focused it takes the typed text, Backspace deletes the
// last character and Return ends the edit (onEndEdit), as does a press elsewhere. The text shows in
// textComponent (starred for passwords); the placeholder shows while the text is empty.
class InputField : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, EmailAddress, Password };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: none
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);  // notifies when it changes
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    unsigned pointerEvents() const override { return kDown | kUp | kClick; }
    void OnPointerClick(PointerEventData& data) override;

    template <class V>
    void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("text", text_);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("contentType", contentType);
        v("characterLimit", characterLimit);
        v("onValueChanged", onValueChanged);
        v("onEndEdit", onEndEdit);
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Set(std::string value, bool notify);
    std::string Filter(std::string value) const;
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace platform
