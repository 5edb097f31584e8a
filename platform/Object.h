#pragma once

#include <string>
#include <vector>

#include "platform/Ref.h"

namespace platform {

class GameObject;

// Base of everything a handle can name. Copying an object would duplicate its identity, so it is not
// copyable.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectTable::Id id() const { return id_; }

    // Removes the object (a node with its subtree, or one component) at the end of the frame.
    static void Destroy(Object* object);
    template <class T>
    static void Destroy(const Ref<T>& object) {
        Destroy(object.Get());
    }
    // Removes it now: handles read none when this returns.
    static void DestroyImmediate(Object* object);
    template <class T>
    static void DestroyImmediate(const Ref<T>& object) {
        DestroyImmediate(object.Get());
    }

    // A copy of the node and its subtree; references between its own nodes and components point into the
    // copy. Without a parent the copy becomes a root of the active scene.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    template <class T>
    static T* Instantiate(const T& component, GameObject* parent = nullptr);  // GameObject.h

    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);  // GameObject.h
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);  // GameObject.h

    // Moves a root node to the persistent scene, which no scene change unloads.
    static void DontDestroyOnLoad(GameObject* root);

private:
    ObjectTable::Id id_;
};

template <class T>
Ref<T>::Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectTable::Id{}) {}

}  // namespace platform
