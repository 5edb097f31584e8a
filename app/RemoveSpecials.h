#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"

// Keeps letters of any script, ASCII digits, "-" and "_" (and "." and "#" with acceptTag); drops everything
// else, invalid UTF-8 included.
std::string RemoveSpecialCharacters(std::string_view text, bool acceptTag);

// The filter of a name field: bound to the value change of the input field on the same object, it writes the
// filtered text back without raising that change again.
class RemoveSpecials : public platform::Component {
public:
    bool acceptTag = false;

    void Remove();
    void Remove_TMP();  // the same field type here; kept for templates that bind the rich variant

    template <class V>
    void VisitFields(V& v) {
        v("acceptTag", acceptTag);
    }
};
