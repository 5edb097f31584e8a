#pragma once

#include <concepts>
#include <cstddef>
#include <stdexcept>

namespace StudioBrisvane::Ext {

// What the enumerator helpers work on: MoveNext advances and tells whether an element is there.
template <typename E>
concept Enumerator = requires(E e) {
    { e.MoveNext() } -> std::convertible_to<bool>;
    e.Current();
};

// Lazy walk over a random-access container that hands out each element converted to O. It
// refers to the container, which must outlive it; there is no reset.
template <typename Container, typename O>
class CastEnumerator {
public:
    explicit CastEnumerator(const Container& data) : data_(&data) {}

    bool MoveNext() {
        if (next_ <= std::size(*data_)) ++next_;
        return next_ <= std::size(*data_);
    }

    O Current() const {
        if (next_ == 0 || next_ > std::size(*data_)) throw std::out_of_range("enumerator is not on an element");
        return static_cast<O>((*data_)[next_ - 1]);
    }

private:
    const Container* data_;
    size_t next_ = 0;  // one past the current element; 0 before the first MoveNext
};

}  // namespace StudioBrisvane::Ext
