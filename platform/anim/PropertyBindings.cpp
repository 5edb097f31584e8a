/*
 * Keeps one table from property name to a getter and setter pair working on a node. The table is
 * filled with the built-in transform and active entries when first used, and Register and Find
 * both reach it through the same accessor. Vector members are split into one float entry per axis,
 * since a binding carries a single float.
 */
#include "platform/anim/PropertyBindings.h"

#include <map>

namespace platform {

namespace {

using Table = std::map<std::string, PropertyBindings::Binding, std::less<>>;

template <class Owner, class Vec>
void AddAxes(Table& table, const std::string& name, Vec Owner::*member) {
    auto axis = [&](const char* suffix, float Vec::*component) {
        // Both member pointers are captured by value because the stored lambdas outlive this call.
        table[name + suffix] = {[member, component](GameObject& node) -> std::optional<float> {
                                    return node.transform.*member.*component;
                                },
                                [member, component](GameObject& node, float value) {
                                    node.transform.*member.*component = value;
                                }};
    };
    axis(".x", &Vec::x);
    axis(".y", &Vec::y);
    // A vector type without z gets only its x and y entries.
    if constexpr (requires(Vec v) { v.z; }) axis(".z", &Vec::z);
}

// Type-independent, so one table serves every engine of the process, like the component registry.
Table& Bindings() {
    static Table table = [] {
        Table t;
        t["active"] = {
            [](GameObject& node) -> std::optional<float> { return node.activeSelf() ? 1.0f : 0.0f; },
            [](GameObject& node, float value) {
                const bool on = value >= 0.5f;
                // SetActive is called only on a real change, so a track writing the same value
                // every frame does not repeat it.
                if (node.activeSelf() != on) node.SetActive(on);
            }};
        AddAxes(t, "localPosition", &Transform::localPosition);
        AddAxes(t, "localScale", &Transform::localScale);
        AddAxes(t, "localEulerAngles", &Transform::localEulerAngles);
        AddAxes(t, "anchoredPosition", &RectTransform::anchoredPosition);
        AddAxes(t, "sizeDelta", &RectTransform::sizeDelta);
        return t;
    }();
    return table;
}

}  // namespace

void PropertyBindings::Register(std::string property, Binding binding) {
    // Assigning over an existing name reuses its map entry, so a pointer obtained earlier from
    // Find stays valid and sees the new binding.
    Bindings()[std::move(property)] = std::move(binding);
}

const PropertyBindings::Binding* PropertyBindings::Find(std::string_view property) {
    auto& table = Bindings();
    auto it = table.find(property);
    return it == table.end() ? nullptr : &it->second;
}

}  // namespace platform
