#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

// The score views' fields are optional in their templates: every write to one that is absent is skipped.
namespace ResultsNodes {

template <class T>
T* At(const std::vector<platform::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

inline void Show(platform::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

inline void SetText(platform::Text* label, const std::string& value) {
    if (label) label->SetText(value);
}

}  // namespace ResultsNodes
