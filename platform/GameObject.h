#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Scene;
struct SceneData;

// A node of the scene tree. It owns its components and its children (in sibling order).
class GameObject final : public Object {
public:
    // A detached node, outside every scene; templates are built this way. Use Create for a live one.
    explicit GameObject(std::string name = "GameObject");
    ~GameObject() override;

    // A live node: under parent, else a root of the active scene (or of the scene being built).
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    RectTransform transform;

    GameObject* parent() const { return parent_; }
    GameObject& root();
    // nullptr makes the node a root of its scene. Refused for its own subtree.
    void SetParent(GameObject* parent);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsChildOf(const GameObject& ancestor) const;  // itself included

    // Child by relative path ("Panel/Label"; ".." goes up), inactive nodes included.
    GameObject* FindChild(std::string_view path) const;
    // An active live node by name, or by path from a root ("Canvas/Popup").
    static GameObject* Find(std::string_view nameOrPath);

    Scene scene() const;

    template <class T, class... Args>
    requires std::is_base_of_v<Component, T> T* AddComponent(Args&&... args) {
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        }
        return found;
    }
    // Depth first, this node first; inactive nodes only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Object;
    friend struct Lifecycle;
    friend struct SceneData;

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) found.push_back(t);
        for (const auto& child : children_) child->CollectInChildren(found, includeInactive);
    }

    std::vector<std::unique_ptr<GameObject>>* OwnerList() const;
    std::unique_ptr<GameObject> TakeFromOwner();

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool pendingDestroy_ = false;
    GameObject* parent_ = nullptr;  // owner, when not a root
    SceneData* scene_ = nullptr;    // owner, when a root of a scene
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Every live node of every loaded scene, the persistent one last, in hierarchy order.
std::vector<GameObject*> AllLiveRoots();

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

template <class T>
T* Object::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllLiveRoots()) {
        if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> found;
    for (GameObject* root : AllLiveRoots()) {
        for (T* t : root->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    }
    return found;
}

template <class T>
T* Object::Instantiate(const T& component, GameObject* parent) {
    static_assert(std::is_base_of_v<Component, T>);
    const GameObject& source = component.gameObject();
    const auto& list = source.components();
    size_t index = 0;
    while (index < list.size() && list[index].get() != &component) ++index;
    GameObject* copy = Instantiate(source, parent);
    if (!copy || index >= copy->components().size()) return nullptr;
    return dynamic_cast<T*>(copy->components()[index].get());
}

}  // namespace platform
