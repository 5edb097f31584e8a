#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "rules/EnumNames.h"

namespace StudioBrisvane::Ext::EnumExt {

// Every declared value of E in ascending order of value, whatever order its name table lists them in.
template <typename E>
std::vector<E> GetValues() {
    const auto declared = ZEV::Rules::EnumValues<E>();
    std::vector<E> values(declared.begin(), declared.end());
    std::sort(values.begin(), values.end(),
              [](E a, E b) { return static_cast<int64_t>(a) < static_cast<int64_t>(b); });
    return values;
}

}  // namespace StudioBrisvane::Ext::EnumExt
