/*
 * Pins down the array helpers with small literal inputs: copying, shifting, building new arrays,
 * wrapping sums, printing and enumerating. Most cases also fix which exception a bad argument
 * raises, since out_of_range and overflow_error stand for different mistakes. Helpers whose names
 * end in ToNew are expected to return a fresh collection, while RemoveAndShift and
 * ApplyManipulationFunc change the one they are given.
 */
#include "corelib/ArrayExt.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace StudioBrisvane::Ext;

namespace {
using Ints = std::vector<int>;
}  // namespace

TEST(ArrayExt, DuplicateIsAShallowIndependentCopy) {
    Ints empty;
    EXPECT_TRUE(ArrayExt::Duplicate(empty).empty());

    Ints source{1, 2, 3};
    Ints copy = ArrayExt::Duplicate(source);
    // Writing to the copy must not reach the source.
    copy[0] = 9;
    EXPECT_EQ(source, (Ints{1, 2, 3}));

    std::array<bool, 3> flags{true, false, true};
    EXPECT_EQ(ArrayExt::Duplicate(flags), flags);

    // Shallow means the pointers are copied, not what they point to: both collections lead to the
    // same int.
    auto shared = std::make_shared<int>(5);
    auto pointers = ArrayExt::Duplicate(std::vector<std::shared_ptr<int>>{shared});
    EXPECT_EQ(pointers[0].get(), shared.get());
}

// The element at the index is returned, the later ones move down by one and the new value takes
// the last place, so the length stays the same. The steps build on each other: each call works on
// the result of the previous one.
TEST(ArrayExt, RemoveAndShift) {
    std::vector<std::string> data{"a", "b", "c"};
    EXPECT_EQ(ArrayExt::RemoveAndShift(data, 0, "e"), "a");
    EXPECT_EQ(data, (std::vector<std::string>{"b", "c", "e"}));
    EXPECT_EQ(ArrayExt::RemoveAndShift(data, 2, "f"), "e");
    EXPECT_EQ(data, (std::vector<std::string>{"b", "c", "f"}));
    EXPECT_EQ(ArrayExt::RemoveAndShift(data, 1, ""), "c");
    EXPECT_EQ(data, (std::vector<std::string>{"b", "f", ""}));
    // Index 3 is one past the end; after both refused calls the data must be as it was.
    EXPECT_THROW(ArrayExt::RemoveAndShift(data, 3, "x"), std::out_of_range);
    EXPECT_THROW(ArrayExt::RemoveAndShift(data, -1, "x"), std::out_of_range);
    EXPECT_EQ(data, (std::vector<std::string>{"b", "f", ""}));
}

TEST(ArrayExt, InsertToNew) {
    struct Case {
        int index;
        bool increase;
        Ints expected;
    };
    const Ints source{1, 2, 3};
    // Without increase the length stays at three and the last element drops out: 9 at index 1
    // gives 1, 9, 2. With increase nothing is lost, and index 3, just past the source, becomes a
    // valid place to append.
    for (const auto& c : {Case{1, false, {1, 9, 2}}, Case{1, true, {1, 9, 2, 3}}, Case{3, true, {1, 2, 3, 9}},
                          Case{0, false, {9, 1, 2}}, Case{2, false, {1, 2, 9}}}) {
        EXPECT_EQ(ArrayExt::InsertToNew(source, 9, c.index, c.increase), c.expected) << c.index << c.increase;
    }
    // Index 3 is refused here because the result keeps three slots, 0 to 2.
    EXPECT_THROW(ArrayExt::InsertToNew(source, 9, 3, false), std::out_of_range);
    EXPECT_THROW(ArrayExt::InsertToNew(source, 9, -1, true), std::out_of_range);

    // Only the moved elements pass through the function, with their new index.
    auto tagged = ArrayExt::InsertToNew(source, 9, 1, true, [](int index, int e) { return e * 100 + index; });
    // The 1 before the insertion point stays as it is; 2 moves to index 2 and becomes 202, 3 moves
    // to index 3 and becomes 303.
    EXPECT_EQ(tagged, (Ints{1, 9, 202, 303}));
    EXPECT_EQ(source, (Ints{1, 2, 3}));
}

TEST(ArrayExt, NewArrayBuilders) {
    const Ints source{1, 2, 3, 4};
    EXPECT_EQ(ArrayExt::SubArrayToNew(source, 1, 2), (Ints{2, 3}));
    // A start equal to the size is accepted as long as the length is 0.
    EXPECT_EQ(ArrayExt::SubArrayToNew(source, 4, 0), Ints{});
    EXPECT_EQ(ArrayExt::CutLastToNew(source), (Ints{1, 2, 3}));
    EXPECT_EQ(ArrayExt::CutHeadToNew(source), (Ints{2, 3, 4}));
    EXPECT_EQ(ArrayExt::MergeToNew(source, Ints{5}), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(ArrayExt::AddOnTopToNew(source, 0), (Ints{0, 1, 2, 3, 4}));
    EXPECT_EQ(ArrayExt::AddOnTopToNew(source, Ints{7, 8}), (Ints{7, 8, 1, 2, 3, 4}));
    EXPECT_EQ(ArrayExt::AppendToNew(source, 5), (Ints{1, 2, 3, 4, 5}));
    EXPECT_EQ(ArrayExt::TailToNew(source, 3), (Ints{4}));
    EXPECT_EQ(ArrayExt::TailToNew(source, 4), Ints{});
    EXPECT_EQ(ArrayExt::Transform(source, [](int e) { return std::to_string(e); }),
              (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(ArrayExt::Last(source), 4);
}

// A negative length gives overflow_error, while a start or end outside the source gives
// out_of_range.
TEST(ArrayExt, OutOfRangeAndNegativeSizes) {
    const Ints source{1, 2};
    const Ints empty;
    EXPECT_THROW(ArrayExt::Last(empty), std::out_of_range);
    EXPECT_THROW(ArrayExt::SubArrayToNew(source, 1, 2), std::out_of_range);
    EXPECT_THROW(ArrayExt::SubArrayToNew(source, -1, 1), std::out_of_range);
    EXPECT_THROW(ArrayExt::SubArrayToNew(source, 0, -1), std::overflow_error);
    // Cutting one element from nothing asks for a length of -1.
    EXPECT_THROW(ArrayExt::CutLastToNew(empty), std::overflow_error);
    EXPECT_THROW(ArrayExt::CutHeadToNew(empty), std::overflow_error);
    // The tail length is size minus start: 2 - 3 is negative, hence overflow_error. A start of -1
    // gives length 3, so there it is the position that is refused.
    EXPECT_THROW(ArrayExt::TailToNew(source, 3), std::overflow_error);
    EXPECT_THROW(ArrayExt::TailToNew(source, -1), std::out_of_range);
    // The second operand must be at least as long as the first; the surplus 99 in the next test is
    // simply ignored.
    EXPECT_THROW(ArrayExt::DifferenceToNew({1, 2}, {1}), std::out_of_range);
}

TEST(ArrayExt, IntegerArithmeticWraps) {
    // INT32_MIN - 1 wraps round to INT32_MAX.
    EXPECT_EQ(ArrayExt::DifferenceToNew({5, INT32_MIN}, {2, 1, 99}), (std::vector<int32_t>{3, INT32_MAX}));
    EXPECT_EQ(ArrayExt::SumValues({}), 0);
    EXPECT_EQ(ArrayExt::SumValues({1, 2, 3}), 6);
    EXPECT_EQ(ArrayExt::SumValues({INT32_MAX, 1}), INT32_MIN);
}

TEST(ArrayExt, ApplyManipulationFuncInPlace) {
    Ints data{1, 2, 3};
    Ints& same = ArrayExt::ApplyManipulationFunc(data, [](int e) { return e * 2; });
    // The returned reference is the argument itself, so calls can be chained without a copy.
    EXPECT_EQ(&same, &data);
    EXPECT_EQ(data, (Ints{2, 4, 6}));
    // The two-argument form gets the index first: 2, 4, 6 plus 0, 1, 2 gives 2, 5, 8.
    ArrayExt::ApplyManipulationFunc(data, [](int index, int e) { return e + index; });
    EXPECT_EQ(data, (Ints{2, 5, 8}));
}

TEST(ArrayExt, Print) {
    EXPECT_EQ(ArrayExt::Print(Ints{1, 2, 3}, ", ", "none"), "1, 2, 3");
    EXPECT_EQ(ArrayExt::Print(Ints{7}, ", ", "none"), "7");
    EXPECT_EQ(ArrayExt::Print(Ints{}, ", ", "none"), "none");
    EXPECT_EQ(ArrayExt::Print(std::vector<std::string>{"a", "b"}, "", ""), "ab");
    EXPECT_EQ(ArrayExt::Print(Ints{1, 2}, [](int e) { return "<" + std::to_string(e) + ">"; }, "-", ""), "<1>-<2>");
    // Here the element comes first and the index second, the reverse of ApplyManipulationFunc.
    // With int elements the compiler cannot notice a swap.
    EXPECT_EQ(ArrayExt::Print(Ints{5, 6}, [](int e, int i) { return std::to_string(i) + "=" + std::to_string(e); },
                              ";", ""),
              "0=5;1=6");
}

TEST(ArrayExt, CastEnumeratorIsLazyAndOnePass) {
    const Ints data{1, 2};
    auto doubles = ArrayExt::GetCastEnumerator<double>(data);
    // Current has no value until the first MoveNext, and none again once MoveNext has returned
    // false.
    EXPECT_THROW(doubles.Current(), std::out_of_range);
    ASSERT_TRUE(doubles.MoveNext());
    EXPECT_DOUBLE_EQ(doubles.Current(), 1.0);
    ASSERT_TRUE(doubles.MoveNext());
    EXPECT_FALSE(doubles.MoveNext());
    EXPECT_FALSE(doubles.MoveNext());
    EXPECT_THROW(doubles.Current(), std::out_of_range);

    // Without a type argument the elements keep their own type.
    auto same = ArrayExt::GetCastEnumerator(data);
    ASSERT_TRUE(same.MoveNext());
    EXPECT_EQ(same.Current(), 1);
}
