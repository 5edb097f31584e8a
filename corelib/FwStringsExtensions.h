/*
 * Tells whether a text has no characters; the pointer overload also takes null as empty.
 */
#pragma once

#include <string_view>

namespace Quarnell::Utils::Strings::FwStringsExtensions {

inline bool IsNullOrEmpty(const char* value) { return value == nullptr || *value == '\0'; }
inline bool IsNullOrEmpty(std::string_view value) { return value.empty(); }

}  // namespace Quarnell::Utils::Strings::FwStringsExtensions
