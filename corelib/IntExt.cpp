/*
 * Counts bits in parallel by adding neighbouring fields: pairs, then nibbles, bytes and the whole
 * word.
 */
#include "corelib/IntExt.h"

namespace StudioBrisvane::Ext::IntExt {

int SetBitsCount(int32_t val) {
    // Unsigned, so the shifts bring in zeros for negative values too.
    auto v = static_cast<uint32_t>(val);
    v -= (v >> 1) & 0x55555555u;
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    v = (v + (v >> 4)) & 0x0F0F0F0Fu;
    v += v >> 8;
    v += v >> 16;
    return static_cast<int>(v & 0x3Fu);
}

}  // namespace StudioBrisvane::Ext::IntExt
