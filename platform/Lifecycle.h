#pragma once

#include <memory>
#include <vector>

#include "platform/Ref.h"

namespace platform {

class Component;
class GameObject;
struct SceneData;

// The lifecycle calls, in one place so that every path (creation, activation, parenting, destruction)
// sends them in the same order.
struct Lifecycle {
    static void Activate(Component& component);
    static void Deactivate(Component& component);
    static void Refresh(GameObject& node);  // recompute activeInHierarchy and send what changed
    static void Refresh(const std::vector<GameObject*>& nodes);
    static void DestroyNow(GameObject& node);
    static void DestroyNow(Component& component);
    static void StartAndUpdate(Component& component);
    static void AdoptRoot(SceneData& scene, std::unique_ptr<GameObject> root);
    static void AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child);

private:
    static void Call(Component& component, void (Component::*method)());
    static void Mark(GameObject& node, std::vector<Ref<GameObject>>& changed);
    static void Notify(GameObject& node);
    static void MarkDestroying(GameObject& node);
    static void SendDestroy(GameObject& node);
};

}  // namespace platform
