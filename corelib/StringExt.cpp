#include "corelib/StringExt.h"

#include <cstddef>
#include <stdexcept>

namespace StringExt {

namespace {
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

std::string TruncateLeft(const std::string& value, int maxLength) {
    if (value.empty()) return value;
    if (maxLength < 0) throw std::out_of_range("negative maxLength");
    // Walk back over maxLength characters; reaching the front means the text is short enough.
    size_t cut = value.size();
    for (int kept = 0; kept < maxLength && cut > 0; ++kept) {
        do {
            --cut;
        } while (cut > 0 && IsContinuationByte(value[cut]));
    }
    if (cut == 0) return value;
    return "[...]\n" + value.substr(cut);
}

}  // namespace StringExt
