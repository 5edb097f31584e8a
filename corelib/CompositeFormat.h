#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace StudioBrisvane::Nexo {

// Composite formatting of already-stringified arguments: "{0}" placeholders with an optional
// alignment ("{0,5}" pads left, "{0,-5}" pads right), "{{" and "}}" for literal braces.
// A malformed format, a format component ("{0:X2}": format the argument first) or an index
// without an argument throws std::invalid_argument.
std::string Format(std::string_view format, const std::vector<std::string>& args);

// How FormatValues turns one argument into text: text as it is, bool as "True"/"False", integers
// in decimal, objects through their ToString(), enumerations through a to_string found next to them.
template <typename T>
std::string FormatArgument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::same_as<T, bool>) {
        return value ? "True" : "False";
    } else if constexpr (std::is_same_v<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::is_integral_v<T>) {
        return std::to_string(value);
    } else if constexpr (requires {
                             { value.ToString() } -> std::convertible_to<std::string>;
                         }) {
        return value.ToString();
    } else {
        static_assert(std::is_enum_v<T>,
                      "FormatValues takes text, integers, enumerations or objects with ToString");
        return to_string(value);
    }
}

template <typename... Args>
std::string FormatValues(std::string_view format, const Args&... args) {
    return Format(format, std::vector<std::string>{FormatArgument(args)...});
}

}  // namespace StudioBrisvane::Nexo
