/*
 * Filters a name field down to the permitted characters. Remove passes the field's text through
 * RemoveSpecialCharacters, which walks it by code point, and writes back only a changed result.
 */
#include "app/RemoveSpecials.h"

#include "app/UnicodeLetters.h"
#include "app/Utf8.h"
#include "platform/GameObject.h"
#include "platform/ui/InputField.h"

std::string RemoveSpecialCharacters(std::string_view text, bool acceptTag) {
    std::string kept;
    for (size_t at = 0; at < text.size();) {
        const Utf8::CodePoint cp = Utf8::Decode(text, at);
        const char32_t c = cp.value;
        // "Zoë #1!" becomes "Zoë1", or "Zoë#1" with acceptTag.
        const bool keep = cp.valid && ((c >= '0' && c <= '9') || c == '-' || c == '_' ||
                                       (acceptTag && (c == '.' || c == '#')) || UnicodeLetters::IsLetter(c));
        if (keep) kept.append(text.substr(at, cp.length));
        at += cp.length;
    }
    return kept;
}

void RemoveSpecials::Remove() {
    auto* field = GetComponent<platform::InputField>();
    // Without an input field on the object there is nothing to filter.
    if (!field) return;
    std::string filtered = RemoveSpecialCharacters(field->text(), acceptTag);
    if (filtered != field->text()) field->SetTextWithoutNotify(std::move(filtered));
}

void RemoveSpecials::Remove_TMP() {
    Remove();
}
