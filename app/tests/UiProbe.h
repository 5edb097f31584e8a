#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"

// Finding nodes and pressing them the way a player would, for screen tests.
namespace ui_probe {

// The first node of that name (or its instantiated copy, "<name>(Clone)") in the subtree, depth first.
inline platform::GameObject* FindNamed(platform::GameObject& root, std::string_view name) {
    if (root.name() == name || root.name() == std::string(name) + "(Clone)") return &root;
    for (int i = 0; i < root.childCount(); ++i) {
        if (auto* found = FindNamed(*root.GetChild(i), name)) return found;
    }
    return nullptr;
}

// The shown text of the node's first label.
inline std::string TextOf(const platform::GameObject& node) {
    const auto* label = node.GetComponentInChildren<platform::Text>(true);
    return label ? label->text() : std::string();
}

// Every active button whose label shows the text.
inline std::vector<platform::Button*> ButtonsLabelled(std::string_view text) {
    std::vector<platform::Button*> found;
    for (auto* button : platform::Object::FindObjectsOfType<platform::Button>()) {
        if (TextOf(button->gameObject()) == text) found.push_back(button);
    }
    return found;
}

// A tap on the middle of the node, then one frame.
inline void Tap(platform::Engine& engine, const platform::GameObject& node, double dt = 1.0 / 60) {
    platform::LayoutRebuilder::RebuildAll();
    platform::Input::SimulateTap(platform::rect::WorldBounds(node).center());
    engine.Step(dt);
}

// A tap just inside the node's lower left corner (beside a dialog that covers its middle), then one frame.
inline void TapCorner(platform::Engine& engine, const platform::GameObject& node, double dt = 1.0 / 60) {
    platform::LayoutRebuilder::RebuildAll();
    const platform::Vector2 corner = platform::rect::WorldBounds(node).min();
    platform::Input::SimulateTap({corner.x + 4, corner.y + 4});
    engine.Step(dt);
}

inline void Key(platform::Engine& engine, platform::KeyCode key, double dt = 1.0 / 60) {
    platform::Input::SimulateKeyPress(key);
    engine.Step(dt);
}

}  // namespace ui_probe
