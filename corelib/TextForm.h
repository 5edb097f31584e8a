/*
 * Turns single values and whole collections into text for the printing helpers.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

namespace StudioBrisvane::Ext::detail {

template <typename T>
std::string TextForm(const T& value) {
    // Text is copied directly, without a stream; a character pointer must not be null.
    if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        // Default stream formatting applies: true becomes 1.
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

// The texts of a collection joined by `separator`; `emptyReturn` for an empty one.
template <typename Container, typename TextOf>
std::string Join(const Container& data, TextOf&& textOf, std::string_view separator, std::string emptyReturn) {
    if (std::empty(data)) return emptyReturn;
    std::string text;
    int index = 0;
    for (const auto& element : data) {
        // Tests the position, not the text so far, so an empty first element still gets its
        // separator: "" and "b" give ",b".
        if (index > 0) text += separator;
        text += textOf(element, index);
        ++index;
    }
    return text;
}

}  // namespace StudioBrisvane::Ext::detail
