/*
 * Checks small helpers for ints, strings and collections against expected results, mainly at the
 * edges: zero, sign bit, empty, null and duplicates.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "corelib/FwHashSetExtensions.h"
#include "corelib/FwListExtensions.h"
#include "corelib/FwStringsExtensions.h"
#include "corelib/IntExt.h"
#include "corelib/ListWrapper.h"
#include "corelib/StringExt.h"

TEST(IntExt, SetBitsCount) {
    // Negative values count their two's complement bits, so -1 has 32 and INT32_MIN only the sign
    // bit; 0x0F0F00FF gives 4 + 4 + 8 = 16.
    for (const auto& [value, bits] : std::vector<std::pair<int32_t, int>>{
             {0, 0}, {7, 3}, {-1, 32}, {INT32_MIN, 1}, {INT32_MAX, 31}, {0x55555555, 16}, {0x0F0F00FF, 16}}) {
        EXPECT_EQ(StudioBrisvane::Ext::IntExt::SetBitsCount(value), bits) << value;
    }
}

TEST(StringExt, TruncateLeftKeepsTheTail) {
    struct Case {
        std::string value;
        int maxLength;
        std::string expected;
    };
    // The marker comes on top of maxLength and appears only when something is cut: "abcdef" with 3
    // keeps "def" after it, while "abc" with 3 comes back unchanged.
    for (const auto& c : std::vector<Case>{
             {"abcdef", 3, "[...]\ndef"},
             {"abc", 3, "abc"},
             {"ab", 3, "ab"},
             {"", 0, ""},
             {"abc", 0, "[...]\n"},
             // Multi-byte characters count once and are never split.
             {"x\xC3\xA9\xE2\x82\xAC", 2, "[...]\n\xC3\xA9\xE2\x82\xAC"},
             {"\xC3\xA9\xE2\x82\xAC", 2, "\xC3\xA9\xE2\x82\xAC"},
         }) {
        EXPECT_EQ(StringExt::TruncateLeft(c.value, c.maxLength), c.expected) << c.value << " " << c.maxLength;
    }
    EXPECT_THROW(StringExt::TruncateLeft("abc", -1), std::out_of_range);
}

TEST(FrameworkHelpers, NullAndEmptyChecksAndClearAndAdd) {
    using namespace Quarnell::Framework::Core::Collections;
    using Quarnell::Utils::Strings::FwStringsExtensions::IsNullOrEmpty;

    std::unordered_set<int> set{1, 2};
    // An empty source still empties the set.
    FwHashSetExtensions::ClearAndAdd(set, std::vector<int>{});
    EXPECT_TRUE(set.empty());
    // The second 3 collapses into the first, so two elements remain.
    FwHashSetExtensions::ClearAndAdd(set, std::vector<int>{3, 4, 3});
    EXPECT_EQ(set, (std::unordered_set<int>{3, 4}));

    // A typed variable is used since a bare nullptr would not say which list type is meant.
    const std::vector<int>* absent = nullptr;
    std::vector<int> some{1};
    EXPECT_TRUE(FwListExtensions::IsEmptyOrNull(absent));
    EXPECT_TRUE(FwListExtensions::IsEmptyOrNull(std::vector<int>{}));
    EXPECT_FALSE(FwListExtensions::IsEmptyOrNull(some));
    EXPECT_FALSE(FwListExtensions::IsEmptyOrNull(&some));

    const char* nothing = nullptr;
    EXPECT_TRUE(IsNullOrEmpty(nothing));
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_TRUE(IsNullOrEmpty(std::string()));
    EXPECT_FALSE(IsNullOrEmpty(std::string("x")));

    EXPECT_TRUE(ListWrapper{}.list.empty());
}
