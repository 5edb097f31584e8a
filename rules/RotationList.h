/*
 * Stores orientations as single bytes in an inline array and casts them back to ::Rotations on
 * reading. The count in size_ decides which bytes are live: push_back writes just behind them, and
 * iteration and comparison stop there. Order and duplicates are kept, so two lists with the same
 * values in a different order are unequal.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <stdexcept>

#include "rules/Enums.h"

namespace ZEV::Rules {

// The allowed orientations of a face or cell: at most the eight values of Rotations, kept inline so
// that copying a cell never allocates.
class RotationList {
public:
    static constexpr size_t kCapacity = 8;

    // Dereferencing returns a value, since storage holds bytes and no ::Rotations object to refer
    // to; hence pointer is void. The iterator points into the list itself and must not outlive it.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ::Rotations;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = ::Rotations;

        const_iterator() = default;
        explicit const_iterator(const uint8_t* at) : at_(at) {}
        ::Rotations operator*() const { return static_cast<::Rotations>(*at_); }
        const_iterator& operator++() {
            ++at_;
            return *this;
        }
        const_iterator operator++(int) {
            auto old = *this;
            ++at_;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        const uint8_t* at_ = nullptr;
    };

    RotationList() = default;
    RotationList(std::initializer_list<::Rotations> values) {
        for (auto value : values) push_back(value);
    }
    template <typename Range>
    static RotationList From(const Range& values) {
        // Any range of ::Rotations will do, but a ninth element makes push_back throw.
        RotationList list;
        for (auto value : values) list.push_back(value);
        return list;
    }

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ::Rotations operator[](size_t i) const { return static_cast<::Rotations>(values_[i]); }
    ::Rotations at(size_t i) const {
        if (i >= size_) throw std::out_of_range("RotationList::at");
        return (*this)[i];
    }
    const_iterator begin() const { return const_iterator(values_.data()); }
    const_iterator end() const { return const_iterator(values_.data() + size_); }

    void push_back(::Rotations value) {
        if (size_ == kCapacity) throw std::length_error("a face allows at most eight orientations");
        values_[size_++] = static_cast<uint8_t>(value);
    }
    void clear() { size_ = 0; }

    // Only live entries are compared, because clear leaves old bytes behind. A list that held
    // Ninety and was cleared still has 1 in values_[0], yet must equal an empty list.
    bool operator==(const RotationList& other) const {
        if (size_ != other.size_) return false;
        for (size_t i = 0; i < size_; ++i)
            if (values_[i] != other.values_[i]) return false;
        return true;
    }

private:
    std::array<uint8_t, kCapacity> values_{};
    uint8_t size_ = 0;
};

}  // namespace ZEV::Rules
