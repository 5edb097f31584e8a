#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiComponents.h"

namespace platform::testing {

// A 1000 × 1000 screen with a root canvas filling it and an event system.
class UiTest : public EngineTest {
protected:
    UiTest() {
        RegisterUiComponents();
        Screen::SetResolution(1000, 1000);
        canvas = GameObject::Create("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->transform.sizeDelta = {0, 0};
        canvas->AddComponent<Canvas>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    // A node centred at (x, y) of its parent (which is centred, so the canvas's centre is its origin).
    static GameObject* Node(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
        GameObject* node = GameObject::Create(name, parent);
        node->transform.anchoredPosition = at;
        node->transform.sizeDelta = size;
        return node;
    }

    // A button with an image, counting its clicks.
    Button* MakeButton(const std::string& name, GameObject* parent, Vector2 at, Vector2 size, int* clicks) {
        GameObject* node = Node(name, parent, at, size);
        node->AddComponent<Image>();
        auto* button = node->AddComponent<Button>();
        if (clicks) button->onClick.AddListener([clicks] { ++*clicks; });
        return button;
    }

    void Tap(Vector2 at) {
        Input::SimulateTap(at);
        engine.Step(0.02);
    }

    GameObject* canvas = nullptr;
};

}  // namespace platform::testing
