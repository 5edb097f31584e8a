#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace platform {

class GameObject;

// Behaviour attached to a node. Lifecycle: Awake (first activation) → OnEnable → Start (before the first
// Update) → Update each frame → OnDisable → OnDestroy. The node is not known in the constructor: set up in
// Awake.
class Component : public Object {
public:
    GameObject& gameObject() const { return *gameObject_; }
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines stop when their node becomes inactive and die with this component.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    // Calls after a delay in scaled time; dropped when this component is destroyed.
    void Invoke(std::function<void()> call, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;  // GameObject.h
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class Engine;
    friend struct Lifecycle;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool destroying_ = false;
};

}  // namespace platform
