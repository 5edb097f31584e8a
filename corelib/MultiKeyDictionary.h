#pragma once

#include <unordered_map>

namespace StudioBrisvane::Ext {

// Values under a pair of keys: the first key leads to an inner map owned by this one. All the
// operations of the outer map stay available; operator[] creates the inner map on first use.
template <typename T1, typename T2, typename T3>
class MultiKeyDictionary : public std::unordered_map<T1, std::unordered_map<T2, T3>> {
public:
    // Unlike operator[], creates nothing.
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto inner = this->find(key1);
        return inner != this->end() && inner->second.contains(key2);
    }
};

}  // namespace StudioBrisvane::Ext
