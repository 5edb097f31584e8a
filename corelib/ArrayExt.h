/*
 * Slices, joins, shifts, converts and prints arrays. Several functions pass through
 * detail::CheckIndex or detail::CheckedSize before they touch an element or iterator.
 * AddOnTopToNew and AppendToNew reduce to MergeToNew, and the shorter InsertToNew calls the longer
 * one with a function that changes nothing. RemoveAndShift and ApplyManipulationFunc write into
 * the array they are given. Both Print overloads pass a per-element function to Join, while
 * GetCastEnumerator converts elements only as they are read.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "corelib/CastEnumerator.h"
#include "corelib/TextForm.h"

// Array helpers. The "ToNew" members build a new array and leave the source unchanged. An index
// outside the array throws std::out_of_range; a size that would be negative throws
// std::overflow_error.
namespace StudioBrisvane::Ext::ArrayExt {

namespace detail {
inline void CheckIndex(int index, size_t size) {
    if (index < 0 || static_cast<size_t>(index) >= size) throw std::out_of_range("index outside the array");
}
// Takes a signed 64-bit value so that callers can subtract first and test afterwards; in size_t, 0
// - 1 would wrap to a huge count.
inline size_t CheckedSize(int64_t size) {
    if (size < 0) throw std::overflow_error("negative array size");
    return static_cast<size_t>(size);
}
}  // namespace detail

// Returns a reference into the array, so the caller can change the element in place unless the
// array is const.
template <typename Array>
auto& Last(Array& data) {
    if (std::empty(data)) throw std::out_of_range("last element of an empty array");
    return data[std::size(data) - 1];
}

template <typename T>
std::vector<T> SubArrayToNew(const std::vector<T>& data, int index, int length) {
    // A negative length is rejected before it enters the sum below. With 5 elements, index 3 and
    // length 2 reach exactly 5 and pass; length 3 reaches 6 and throws.
    size_t count = detail::CheckedSize(length);
    if (index < 0 || static_cast<size_t>(index) + count > data.size()) {
        throw std::out_of_range("sub-array outside the array");
    }
    return std::vector<T>(data.begin() + index, data.begin() + index + static_cast<std::ptrdiff_t>(count));
}

template <typename T>
std::vector<T> CutLastToNew(const std::vector<T>& data) {
    size_t count = detail::CheckedSize(static_cast<int64_t>(data.size()) - 1);
    return std::vector<T>(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(count));
}

template <typename T>
std::vector<T> CutHeadToNew(const std::vector<T>& data) {
    // Called only for its exception: an empty source gives -1 and throws, so begin() + 1 below
    // stays within the array.
    detail::CheckedSize(static_cast<int64_t>(data.size()) - 1);
    return std::vector<T>(data.begin() + 1, data.end());
}

template <typename T>
std::vector<T> MergeToNew(const std::vector<T>& source, const std::vector<T>& other) {
    std::vector<T> result;
    result.reserve(source.size() + other.size());
    result.insert(result.end(), source.begin(), source.end());
    result.insert(result.end(), other.begin(), other.end());
    return result;
}

template <typename T>
std::vector<T> AddOnTopToNew(const std::vector<T>& source, const T& add) {
    return MergeToNew(std::vector<T>{add}, source);
}

template <typename T>
std::vector<T> AddOnTopToNew(const std::vector<T>& source, const std::vector<T>& add) {
    return MergeToNew(add, source);
}

template <typename T>
std::vector<T> AppendToNew(const std::vector<T>& source, const T& add) {
    return MergeToNew(source, std::vector<T>{add});
}

// Elements from insertAtIndex on move one place back, each passing through
// manipulationFunc(new index, element); one that falls off the end is dropped.
template <typename T, typename Manipulation>
std::vector<T> InsertToNew(const std::vector<T>& source, const T& element, int insertAtIndex, bool increaseSize,
                           Manipulation&& manipulationFunc) {
    size_t newSize = source.size() + (increaseSize ? 1 : 0);
    // Checked against the new size: when the array grows, an index equal to source.size() is valid
    // and appends; an empty source that may not grow rejects every index.
    detail::CheckIndex(insertAtIndex, newSize);
    auto at = static_cast<size_t>(insertAtIndex);
    std::vector<T> result;
    result.reserve(newSize);
    result.insert(result.end(), source.begin(), source.begin() + insertAtIndex);
    result.push_back(element);
    // i is the old position, result.size() the new one. Inserting x at 1 into a, b, c gives a, x,
    // b, c when growing; otherwise the loop stops at a, x, b.
    for (size_t i = at; result.size() < newSize; ++i) {
        result.push_back(manipulationFunc(static_cast<int>(result.size()), source[i]));
    }
    return result;
}

template <typename T>
std::vector<T> InsertToNew(const std::vector<T>& source, const T& element, int insertAtIndex, bool increaseSize) {
    return InsertToNew(source, element, insertAtIndex, increaseSize, [](int, const T& moved) { return moved; });
}

template <typename T>
std::vector<T> TailToNew(const std::vector<T>& source, int headLength) {
    // A head longer than the source fails here as a negative size. A negative head only enlarges
    // the difference and gets through, hence the separate test that follows.
    detail::CheckedSize(static_cast<int64_t>(source.size()) - headLength);
    if (headLength < 0) throw std::out_of_range("negative head length");
    return std::vector<T>(source.begin() + headLength, source.end());
}

// In place: returns the removed element, closes the gap and writes `empty` into the last slot.
template <typename Array, typename T>
auto RemoveAndShift(Array& data, int removedIndex, T&& empty) {
    detail::CheckIndex(removedIndex, std::size(data));
    auto removed = std::move(data[static_cast<size_t>(removedIndex)]);
    // Runs front to back so that each value is moved on before its slot is overwritten. Removing
    // index 1 from 1, 2, 3, 4 with 0 as `empty` returns 2 and leaves 1, 3, 4, 0.
    for (size_t i = static_cast<size_t>(removedIndex); i + 1 < std::size(data); ++i) data[i] = std::move(data[i + 1]);
    data[std::size(data) - 1] = std::forward<T>(empty);
    return removed;
}

// In place; manipulationFunc takes (element) or (index, element). Returns `data` itself.
template <typename Array, typename Manipulation>
Array& ApplyManipulationFunc(Array& data, Manipulation&& manipulationFunc) {
    for (size_t i = 0; i < std::size(data); ++i) {
        // The indexed form is tested first, so a callable that accepts both forms gets the index.
        if constexpr (std::is_invocable_v<Manipulation&, int, decltype(data[i])>) {
            data[i] = manipulationFunc(static_cast<int>(i), data[i]);
        } else {
            data[i] = manipulationFunc(data[i]);
        }
    }
    return data;
}

// Element-wise difference, wrapping like 32-bit arithmetic.
inline std::vector<int32_t> DifferenceToNew(const std::vector<int32_t>& source, const std::vector<int32_t>& subtract) {
    // A longer subtract is accepted; its extra elements are ignored.
    if (subtract.size() < source.size()) throw std::out_of_range("subtracted array is shorter");
    std::vector<int32_t> result(source.size());
    for (size_t i = 0; i < source.size(); ++i) {
        // Subtracts unsigned because signed overflow is undefined; -2147483648 minus 1 gives
        // 2147483647.
        result[i] = static_cast<int32_t>(static_cast<uint32_t>(source[i]) - static_cast<uint32_t>(subtract[i]));
    }
    return result;
}

inline int32_t SumValues(const std::vector<int32_t>& source) {
    // Unsigned so that overflow wraps; an empty array sums to 0.
    uint32_t sum = 0;
    for (int32_t value : source) sum += static_cast<uint32_t>(value);
    return static_cast<int32_t>(sum);
}

// A shallow copy: the elements are copied as values, what they point to is shared.
template <typename Array>
Array Duplicate(const Array& source) {
    return source;
}

template <typename T, typename TransformFunc>
auto Transform(const std::vector<T>& source, TransformFunc&& transformFunc) {
    // The element type is whatever transformFunc returns, so it must return a value: a vector of
    // references does not compile.
    std::vector<std::invoke_result_t<TransformFunc&, const T&>> result;
    result.reserve(source.size());
    for (const T& element : source) result.push_back(transformFunc(element));
    return result;
}

template <typename Container>
std::string Print(const Container& data, std::string_view separator, std::string emptyReturn) {
    return Ext::detail::Join(
        data, [](const auto& element, int) { return Ext::detail::TextForm(element); }, separator,
        std::move(emptyReturn));
}

// printFunction takes (element) or (element, index).
template <typename Container, typename PrintFunction>
std::string Print(const Container& data, PrintFunction&& printFunction, std::string_view separator,
                  std::string emptyReturn) {
    return Ext::detail::Join(
        data,
        [&printFunction](const auto& element, int index) -> std::string {
            if constexpr (std::is_invocable_v<PrintFunction&, decltype(element), int>) {
                return printFunction(element, index);
            } else {
                return printFunction(element);
            }
        },
        separator, std::move(emptyReturn));
}

// Without O, the elements come out as their own type.
template <typename O = void, typename Container>
auto GetCastEnumerator(const Container& data) {
    using Out = std::conditional_t<std::is_void_v<O>, typename Container::value_type, O>;
    // The enumerator keeps a pointer to data, so do not pass a temporary container and keep the
    // result.
    return CastEnumerator<Container, Out>(data);
}

}  // namespace StudioBrisvane::Ext::ArrayExt
