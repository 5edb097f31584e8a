/*
 * Takes elements out of vectors, reaches them from the end, reverses them in place and turns them
 * into text. Positions are checked before the list is touched, so a refused call leaves it
 * unchanged. Enumeration and printing are handed to ArrayExt, which keeps lists and arrays alike.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "corelib/ArrayExt.h"

// List helpers; an index or offset outside the list throws std::out_of_range.
namespace StudioBrisvane::Ext::ListExt {

template <typename T>
T GetAndRemoveAt(std::vector<T>& list, int index) {
    ArrayExt::detail::CheckIndex(index, list.size());
    // Moved out before the erase, which shifts the later elements down over this slot.
    T element = std::move(list[static_cast<size_t>(index)]);
    list.erase(list.begin() + index);
    return element;
}

template <typename T>
T GetAndRemoveLast(std::vector<T>& list) {
    // back and pop_back are undefined on an empty vector, hence the explicit check.
    if (list.empty()) throw std::out_of_range("last element of an empty list");
    T element = std::move(list.back());
    list.pop_back();
    return element;
}

template <typename T>
void RemoveLast(std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("last element of an empty list");
    list.pop_back();
}

namespace detail {
inline size_t FromEnd(size_t size, int offset) {
    // Signed 64-bit arithmetic lets an empty list give -1 instead of a huge unsigned number. Size
    // 5 with offset 1 gives index 3; a negative offset lands at or past the size and is refused.
    int64_t index = static_cast<int64_t>(size) - 1 - offset;
    if (index < 0 || index >= static_cast<int64_t>(size)) throw std::out_of_range("offset outside the list");
    return static_cast<size_t>(index);
}
}  // namespace detail

// offset 0 is the last element, 1 the one before it.
template <typename T>
T& Last(std::vector<T>& list, int offset = 0) {
    return list[detail::FromEnd(list.size(), offset)];
}

template <typename T>
const T& Last(const std::vector<T>& list, int offset = 0) {
    return list[detail::FromEnd(list.size(), offset)];
}

template <typename T>
void InvertOrder(std::vector<T>& list) {
    // j stays one past the right-hand element, so an empty list needs no unsigned subtraction
    // below zero. With three elements, 0 and 2 are swapped, then 2 < 2 ends the loop and the
    // middle stays.
    for (size_t i = 0, j = list.size(); i + 1 < j; ++i, --j) std::swap(list[i], list[j - 1]);
}

template <typename O = void, typename T>
auto GetCastEnumerator(const std::vector<T>& list) {
    return ArrayExt::GetCastEnumerator<O>(list);
}

template <typename T>
std::string Print(const std::vector<T>& data, std::string_view separator, std::string emptyReturn) {
    return ArrayExt::Print(data, separator, std::move(emptyReturn));
}

template <typename T, typename PrintFunction>
std::string Print(const std::vector<T>& data, PrintFunction&& printFunction, std::string_view separator,
                  std::string emptyReturn) {
    return ArrayExt::Print(data, std::forward<PrintFunction>(printFunction), separator, std::move(emptyReturn));
}

}  // namespace StudioBrisvane::Ext::ListExt
