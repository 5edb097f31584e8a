#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"

namespace platform {

// A detached node tree from a template node:
//   {"name": "Row", "active": true, "rect": {"anchorMin": [0, 0], "sizeDelta": [100, 40], ...},
//    "components": [{"type": "Label", "enabled": true, "fields": {...}}], "children": [...]}
// A node with "template": "Path" starts as a copy of that template's root; its own name, active flag and rect
// keys override the copy's, its components and children are added after the copy's.
// Throws AssetError naming the source and the node for an unknown type or a broken field.
std::unique_ptr<GameObject> BuildTemplate(const nlohmann::json& node, const std::string& source);

// A detached copy of a tree. Registered components are copied through their fields; references into the
// tree are pointed at the copy, references outside it are kept.
std::unique_ptr<GameObject> CloneTree(const GameObject& original);

}  // namespace platform
