#pragma once

#include <cstddef>
#include <string_view>

namespace Utf8 {

// One code point read at a byte offset. An invalid sequence (a stray continuation byte, a truncated, overlong
// or surrogate form, a value past U+10FFFF) reads as invalid with a length of one byte, so a caller can skip
// it.
struct CodePoint {
    char32_t value = 0;
    size_t length = 1;
    bool valid = false;
};

CodePoint Decode(std::string_view text, size_t at);

// The text's first `count` code points (fewer when it is shorter); an invalid byte counts as one.
std::string_view Prefix(std::string_view text, size_t count);

}  // namespace Utf8
