/*
 * Decides by binary search whether a code point lies in a table of ranges, which must be sorted
 * and must not overlap.
 */
#include "app/UnicodeLetters.h"

#include <algorithm>

namespace UnicodeLetters {

bool IsLetter(char32_t codePoint) {
    const auto ranges = LetterRanges();
    // Finds the first range starting after the code point; only the one before it can contain it.
    auto it =
        std::upper_bound(ranges.begin(), ranges.end(), codePoint,
                         [](char32_t value, const CodePointRange& range) { return value < range.first; });
    return it != ranges.begin() && codePoint <= std::prev(it)->last;
}

}  // namespace UnicodeLetters
