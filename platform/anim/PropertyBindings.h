#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/GameObject.h"

namespace platform {

// The node properties that animator tracks may write, by name ("active", "localPosition.x",
// "Image.fillAmount"). Built-in: active, localPosition/localScale/localEulerAngles .x .y .z,
// anchoredPosition/sizeDelta .x .y. Widget modules add theirs at start-up.
class PropertyBindings {
public:
    struct Binding {
        std::function<std::optional<float>(GameObject&)> get;  // none when the node lacks the property
        std::function<void(GameObject&, float)> set;
    };

    static void Register(std::string property, Binding binding);  // replaces an earlier one

    // A property of the first component of type T on the node.
    template <class T>
    static void Register(std::string property, std::function<float(T&)> get,
                         std::function<void(T&, float)> set) {
        Binding binding;
        binding.get = [get](GameObject& node) -> std::optional<float> {
            if (T* component = node.GetComponent<T>()) return get(*component);
            return std::nullopt;
        };
        binding.set = [set](GameObject& node, float value) {
            if (T* component = node.GetComponent<T>()) set(*component, value);
        };
        Register(std::move(property), std::move(binding));
    }

    static const Binding* Find(std::string_view property);
};

}  // namespace platform
