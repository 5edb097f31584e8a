#pragma once

#include <cstdint>

namespace StudioBrisvane::Ext::IntExt {

// Number of 1 bits of the 32-bit value: 0 to 32.
int SetBitsCount(int32_t val);

}  // namespace StudioBrisvane::Ext::IntExt
