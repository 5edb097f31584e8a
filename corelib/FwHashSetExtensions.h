#pragma once

#include <iterator>

namespace Quarnell::Framework::Core::Collections::FwHashSetExtensions {

// Empties the set, then adds the items from the last to the first; no items leaves it empty.
template <typename Set, typename Items>
void ClearAndAdd(Set& hashSet, const Items& itemsToAdd) {
    hashSet.clear();
    for (auto item = std::rbegin(itemsToAdd); item != std::rend(itemsToAdd); ++item) hashSet.insert(*item);
}

}  // namespace Quarnell::Framework::Core::Collections::FwHashSetExtensions
