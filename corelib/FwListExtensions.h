#pragma once

#include <iterator>
#include <type_traits>

namespace Quarnell::Framework::Core::Collections::FwListExtensions {

// Lists and arrays alike; a null pointer stands for an absent collection.
template <typename Collection>
    requires(!std::is_pointer_v<Collection>)
bool IsEmptyOrNull(const Collection& list) {
    return std::empty(list);
}

template <typename Collection>
bool IsEmptyOrNull(const Collection* list) {
    return list == nullptr || std::empty(*list);
}

}  // namespace Quarnell::Framework::Core::Collections::FwListExtensions
