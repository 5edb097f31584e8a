/*
 * Checks list helpers that address elements from the end, remove them, reverse, print and convert.
 * The first test reuses one list, so each removal sets up the state the next line expects, down to
 * the empty list, where the end helpers throw.
 */
#include "corelib/ListExt.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace StudioBrisvane::Ext;

namespace {
using Texts = std::vector<std::string>;
}  // namespace

TEST(ListExt, LastAndRemovalsFromTheEnd) {
    Texts list{"a", "b", "c"};
    EXPECT_EQ(ListExt::Last(list), "c");
    EXPECT_EQ(ListExt::Last(list, 1), "b");
    EXPECT_EQ(ListExt::Last(list, 2), "a");
    // Offsets count back from the last element, so with three entries 2 is the first one and 3 is
    // already outside.
    EXPECT_THROW(ListExt::Last(list, 3), std::out_of_range);
    EXPECT_THROW(ListExt::Last(list, -1), std::out_of_range);

    EXPECT_EQ(ListExt::GetAndRemoveLast(list), "c");
    EXPECT_EQ(ListExt::GetAndRemoveAt(list, 0), "a");
    EXPECT_EQ(list, Texts{"b"});
    EXPECT_THROW(ListExt::GetAndRemoveAt(list, 1), std::out_of_range);
    ListExt::RemoveLast(list);
    EXPECT_TRUE(list.empty());
    EXPECT_THROW(ListExt::GetAndRemoveLast(list), std::out_of_range);
    EXPECT_THROW(ListExt::RemoveLast(list), std::out_of_range);
    EXPECT_THROW(ListExt::Last(list), std::out_of_range);
}

TEST(ListExt, InvertOrder) {
    // Odd lengths have a middle element that stays in place, even ones do not; one element and
    // none must also pass.
    for (const auto& [input, expected] : std::vector<std::pair<std::vector<int>, std::vector<int>>>{
             {{1, 2, 3, 4}, {4, 3, 2, 1}}, {{1, 2, 3}, {3, 2, 1}}, {{1}, {1}}, {{}, {}}}) {
        auto list = input;
        ListExt::InvertOrder(list);
        EXPECT_EQ(list, expected);
    }
}

TEST(ListExt, PrintAndCastEnumerator) {
    EXPECT_EQ(ListExt::Print(std::vector<int>{1, 2, 3}, ", ", ""), "1, 2, 3");
    EXPECT_EQ(ListExt::Print(std::vector<int>{}, ", ", "empty"), "empty");
    EXPECT_EQ(ListExt::Print(std::vector<int>{1, 2}, [](int e) { return std::to_string(e * 10); }, "+", ""), "10+20");

    std::vector<int> list{65};
    auto chars = ListExt::GetCastEnumerator<char>(list);
    ASSERT_TRUE(chars.MoveNext());
    EXPECT_EQ(chars.Current(), 'A');
}
