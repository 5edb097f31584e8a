/*
 * Exercises helpers that draw from a caller's enumerator, which sits before the first element
 * until it is moved. The helpers share that one cursor with the caller, so what a call returns
 * depends on the moves made before it, and nothing rewinds it.
 */
#include "corelib/EnumeratorExtensions.h"

#include <gtest/gtest.h>

#include <vector>

#include "corelib/ArrayExt.h"

using namespace StudioBrisvane::Ext;

namespace {
using Ints = std::vector<int>;
}  // namespace

TEST(EnumeratorExtensions, ToPicksFromTheCurrentPosition) {
    const Ints data{1, 2, 3};
    auto enumerator = ArrayExt::GetCastEnumerator(data);
    EXPECT_EQ(EnumeratorExtensions::To(enumerator, 0), 1);
    // The cursor stands on 1, and index 1 means two moves, through 2 to 3.
    EXPECT_EQ(EnumeratorExtensions::To(enumerator, 1), 3);
}

TEST(EnumeratorExtensions, ToArray) {
    const Ints data{1, 2, 3};
    auto bounded = ArrayExt::GetCastEnumerator(data);
    EXPECT_EQ(EnumeratorExtensions::ToArray(bounded, 2), (Ints{1, 2}));
    EXPECT_EQ(bounded.Current(), 3);  // advanced once past the last stored element

    auto roomy = ArrayExt::GetCastEnumerator(data);
    roomy.MoveNext();
    // The cursor already stands on 1, so filling starts at 2; the two slots left over hold 0.
    EXPECT_EQ(EnumeratorExtensions::ToArray(roomy, 4), (Ints{2, 3, 0, 0}));
    EXPECT_THROW(EnumeratorExtensions::ToArray(roomy, -1), std::overflow_error);

    auto rest = ArrayExt::GetCastEnumerator(data);
    rest.MoveNext();
    EXPECT_EQ(EnumeratorExtensions::ToArray(rest), (Ints{2, 3}));
}

TEST(EnumeratorExtensions, ToEnumerableNeverRestarts) {
    const Ints data{1, 2, 3, 4};
    auto enumerator = ArrayExt::GetCastEnumerator(data);
    auto sequence = EnumeratorExtensions::ToEnumerable(enumerator);
    Ints first;
    for (int e : sequence) {
        first.push_back(e);
        if (e == 2) break;
    }
    // Breaking at 2 leaves the cursor there, so a second loop resumes at 3.
    Ints second;
    for (int e : sequence) second.push_back(e);
    EXPECT_EQ(first, (Ints{1, 2}));
    EXPECT_EQ(second, (Ints{3, 4}));
    Ints third;
    for (int e : sequence) third.push_back(e);
    EXPECT_TRUE(third.empty());
}
