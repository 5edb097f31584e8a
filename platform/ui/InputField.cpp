/*
 * Edits one line of UTF-8 text from the frame's keyboard input while the field is focused. Changes
 * made through the setters or by typing pass through Filter in Set, which stores the result,
 * refreshes the label and placeholder, and may notify. Focus starts with a click or
 * ActivateInputField and is tied to the event system's selection, which Update checks each time
 * before reading keys.
 */
#include "platform/ui/InputField.h"

#include <cctype>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace platform {

namespace {

bool IsContinuation(char c) {
    // UTF-8 bytes after the first of a character have the form 10xxxxxx.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CodePoints(const std::string& text) {
    size_t count = 0;
    for (char c : text) count += IsContinuation(c) ? 0 : 1;
    return count;
}

void PopCodePoint(std::string& text) {
    while (!text.empty() && IsContinuation(text.back())) text.pop_back();
    // Removes the lead byte once its continuation bytes are gone, so a two-byte "é" disappears
    // whole.
    if (!text.empty()) text.pop_back();
}

}  // namespace

void InputField::Awake() {
    Selectable::Awake();
    Show();
}

std::string InputField::Filter(std::string value) const {
    std::string out;
    for (char c : value) {
        if (c == '\n' || c == '\r') continue;  // single line
        // A minus is kept only while nothing precedes it in the output: "-1-2" becomes "-12".
        if (contentType == ContentType::IntegerNumber && !std::isdigit(static_cast<unsigned char>(c)) &&
            !(c == '-' && out.empty())) {
            continue;
        }
        if (contentType == ContentType::EmailAddress && c == ' ') continue;
        out += c;
    }
    // Zero or less means no limit.
    if (characterLimit > 0) {
        size_t count = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            if (IsContinuation(out[i])) continue;
            // With a limit of 3 this matches at the fourth code point and cuts just before it, so
            // no character is split.
            if (count++ == static_cast<size_t>(characterLimit)) {
                out.resize(i);
                break;
            }
        }
    }
    return out;
}

void InputField::Set(std::string value, bool notify) {
    value = Filter(std::move(value));
    // Compared after filtering, so typing rejected characters or typing past the limit raises no
    // event.
    if (value == text_) {
        Show();
        return;
    }
    text_ = std::move(value);
    Show();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Set(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Set(std::move(value), false);
}

void InputField::Show() {
    if (Text* label = textComponent.Get()) {
        // One star per code point, not per byte.
        label->SetText(contentType == ContentType::Password ? std::string(CodePoints(text_), '*') : text_);
    }
    if (Graphic* hint = placeholder.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    focused_ = true;
    if (EventSystem* events = EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the callback, so a listener that calls this again returns early and onEndEdit
    // is not raised twice.
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Focus is dropped here without raising onEndEdit.
    focused_ = false;
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    EventSystem* events = EventSystem::current();
    // With no current event system there is no selection to compare, and focus stays.
    if (!IsInteractable() || (events && events->currentSelectedGameObject() != &gameObject())) {
        DeactivateInputField();
        return;
    }
    InputSystem& input = Engine::Current().input();
    // Edits gather in a copy, so typing and Backspace in one frame raise at most one change; typed
    // "ab" with Backspace adds "a".
    std::string edited = text_;
    if (!input.typed.empty()) edited += input.typed;
    if (input.down.contains(KeyCode::Backspace)) PopCodePoint(edited);
    if (edited != text_) SetText(edited);
    // Handled after the text is stored, so onEndEdit receives this frame's typing too.
    if (input.down.contains(KeyCode::Return)) DeactivateInputField();
}

}  // namespace platform
