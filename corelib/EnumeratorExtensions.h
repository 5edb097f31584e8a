#pragma once

#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "corelib/CastEnumerator.h"

// Helpers over an enumerator, used from wherever it currently stands.
namespace StudioBrisvane::Ext::EnumeratorExtensions {

template <Enumerator E>
using ElementOf = std::remove_cvref_t<decltype(std::declval<E&>().Current())>;

// A one-pass range that advances the given enumerator itself: a second loop over it continues
// where the first one stopped.
template <Enumerator E>
class EnumeratorRange {
public:
    struct End {};

    class Iterator {
    public:
        using value_type = ElementOf<E>;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(E* enumerator) : enumerator_(enumerator), done_(!enumerator->MoveNext()) {}
        value_type operator*() const { return enumerator_->Current(); }
        Iterator& operator++() {
            done_ = !enumerator_->MoveNext();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(End) const { return done_; }

    private:
        E* enumerator_;
        bool done_;
    };

    explicit EnumeratorRange(E& enumerator) : enumerator_(&enumerator) {}
    Iterator begin() const { return Iterator(enumerator_); }
    End end() const { return {}; }

private:
    E* enumerator_;
};

template <Enumerator E>
EnumeratorRange<E> ToEnumerable(E& enumerator) {
    return EnumeratorRange<E>(enumerator);
}

template <Enumerator E>
std::vector<ElementOf<E>> ToArray(E& enumerator) {
    std::vector<ElementOf<E>> result;
    while (enumerator.MoveNext()) result.push_back(enumerator.Current());
    return result;
}

// Fills at most arraySize elements; unfilled slots keep the default value. A full array still
// costs one more advance, so the enumerator ends one past the last stored element.
template <Enumerator E>
std::vector<ElementOf<E>> ToArray(E& enumerator, int arraySize) {
    if (arraySize < 0) throw std::overflow_error("negative array size");
    std::vector<ElementOf<E>> result(static_cast<size_t>(arraySize));
    for (size_t i = 0; enumerator.MoveNext() && i < result.size(); ++i) result[i] = enumerator.Current();
    return result;
}

// The element `index` places on from the current position (0 is the next one). When the
// enumerator ends first, what Current answers there is the enumerator's own business.
template <Enumerator E>
ElementOf<E> To(E& enumerator, int index) {
    for (int i = 0; i <= index; ++i) {
        if (!enumerator.MoveNext()) break;
    }
    return enumerator.Current();
}

}  // namespace StudioBrisvane::Ext::EnumeratorExtensions
