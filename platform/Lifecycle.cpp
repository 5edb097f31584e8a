/*
 * Decides when a component hears each lifecycle call and keeps the flags that stop a call from
 * being repeated. A change to the tree goes through Refresh, which first settles
 * activeInHierarchy_ over the affected nodes and then notifies their components. Callbacks may
 * destroy or move what is being walked, so the code holds Refs and checks them before going on.
 * Destroying a node deactivates it first, sends OnDestroy second and frees it last.
 */
#include "platform/Lifecycle.h"

#include <exception>
#include <vector>

#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneData.h"

namespace platform {

namespace {

void StopEverything(const Component& component, bool cancelInvokes) {
    if (Engine* engine = Engine::TryCurrent()) {
        engine->scheduler().StopAll(component.id());
        if (cancelInvokes) engine->scheduler().CancelInvoke(component.id());
    }
}

}  // namespace

// Apart from Update, the flag that marks a call as sent is changed before coming here, so a method
// that throws is not sent again.
void Lifecycle::Call(Component& component, void (Component::*method)()) {
    // A faulty behaviour is reported and the frame goes on, as the screens expect of their engine.
    try {
        (component.*method)();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void Lifecycle::Activate(Component& component) {
    if (component.destroying_) return;
    Ref<Component> self(&component);
    if (!component.awoken_) {
        component.awoken_ = true;
        Call(component, &Component::Awake);
        if (!self) return;
    }
    // Read afresh, as Awake may have disabled the component or switched its node off. A disabled
    // component still gets Awake, but no OnEnable.
    if (component.enabled_ && !component.enableSent_ && !component.destroying_ &&
        component.gameObject_->activeInHierarchy_) {
        component.enableSent_ = true;
        Call(component, &Component::OnEnable);
    }
}

void Lifecycle::Deactivate(Component& component) {
    Ref<Component> self(&component);
    if (component.enableSent_) {
        component.enableSent_ = false;
        Call(component, &Component::OnDisable);
    }
    // Routines end with the active state, while delayed calls stay pending.
    if (self) StopEverything(component, false);
}

void Lifecycle::Refresh(GameObject& node) {
    Refresh(std::vector<GameObject*>{&node});
}

void Lifecycle::Refresh(const std::vector<GameObject*>& nodes) {
    // Every flag is set before any behaviour hears of it, so that Awake and OnEnable see the whole
    // newly active tree (Find, GetComponentInChildren) and not only the part already notified.
    std::vector<Ref<GameObject>> changed;
    for (GameObject* node : nodes) Mark(*node, changed);
    for (auto& ref : changed) {
        GameObject* node = ref.Get();
        if (node) Notify(*node);
    }
}

void Lifecycle::Mark(GameObject& node, std::vector<Ref<GameObject>>& changed) {
    // A detached root has neither parent nor scene, so a template does not become active.
    const bool want = node.activeSelf_ && !node.destroying_ &&
                      (node.parent_ ? node.parent_->activeInHierarchy_ : (node.scene_ && node.scene_->live));
    // A child depends on its ancestors only through this flag, so when it stays the same the
    // subtree needs no visit.
    if (want == node.activeInHierarchy_) return;
    node.activeInHierarchy_ = want;
    changed.emplace_back(&node);
    for (auto& child : node.children_) Mark(*child, changed);
}

void Lifecycle::Notify(GameObject& node) {
    const bool want = node.activeInHierarchy_;
    Ref<GameObject> self(&node);
    // A copy of the list, as a callback may add or remove components; one added meanwhile is
    // activated by AddComponent.
    std::vector<Ref<Component>> components;
    for (auto& c : node.components_) components.emplace_back(c.get());
    for (auto& ref : components) {
        if (!self || node.activeInHierarchy_ != want) return;  // changed again by an earlier callback
        Component* c = ref.Get();
        if (!c || c->gameObject_ != &node) continue;
        want ? Activate(*c) : Deactivate(*c);
    }
}

// Marks the whole subtree before a callback runs, so a DestroyNow on one of its nodes from inside
// OnDisable or OnDestroy returns at once.
void Lifecycle::MarkDestroying(GameObject& node) {
    node.destroying_ = true;
    for (auto& child : node.children_) MarkDestroying(*child);
}

void Lifecycle::SendDestroy(GameObject& node) {
    std::vector<Ref<Component>> components;
    for (auto& c : node.components_) components.emplace_back(c.get());
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (!c || c->destroying_) continue;
        c->destroying_ = true;
        // A component whose node was never active has not had Awake, so it gets no OnDestroy
        // either.
        if (c->awoken_) Call(*c, &Component::OnDestroy);
        if (ref) StopEverything(*c, true);
    }
    std::vector<Ref<GameObject>> children;
    for (auto& child : node.children_) children.emplace_back(child.get());
    for (auto& ref : children) {
        if (GameObject* child = ref.Get()) SendDestroy(*child);
    }
}

void Lifecycle::DestroyNow(GameObject& node) {
    if (node.destroying_) return;
    if (!node.OwnerList()) {
        Debug::LogError("Destroy: '" + node.name_ + "' is a template or detached node and is not destroyed");
        return;
    }
    Ref<GameObject> self(&node);
    MarkDestroying(node);
    // The node leaves the hierarchy's active state first (OnDisable), then every component hears OnDestroy.
    Refresh(node);
    if (!self) return;
    SendDestroy(node);
    if (!self) return;
    // The node leaves its owner's list before its destructor runs, so no destructor runs in the
    // middle of the erase.
    auto owned = node.TakeFromOwner();
    owned.reset();
}

void Lifecycle::DestroyNow(Component& component) {
    if (component.destroying_) return;
    Ref<Component> self(&component);
    if (component.enableSent_) {
        component.enableSent_ = false;
        Call(component, &Component::OnDisable);
        if (!self) return;
    }
    component.destroying_ = true;
    if (component.awoken_) Call(component, &Component::OnDestroy);
    if (!self) return;
    StopEverything(component, true);
    auto& list = component.gameObject_->components_;
    std::erase_if(list, [&](const auto& c) { return c.get() == &component; });
}

void Lifecycle::StartAndUpdate(Component& component) {
    Ref<Component> self(&component);
    if (!component.started_) {
        component.started_ = true;
        Call(component, &Component::Start);
        // Start may destroy, disable or deactivate the component, and then Update is skipped for
        // this pass.
        if (!self || !component.isActiveAndEnabled()) return;
    }
    Call(component, &Component::Update);
}

// The node must already be out of its old list. Links are set before Refresh, since Mark reads
// them; only one of parent_ and scene_ is set, which tells OwnerList where to look.
void Lifecycle::AdoptRoot(SceneData& scene, std::unique_ptr<GameObject> root) {
    GameObject& node = *root;
    node.parent_ = nullptr;
    node.scene_ = &scene;
    scene.roots.push_back(std::move(root));
    Refresh(node);
}

void Lifecycle::AdoptChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    GameObject& node = *child;
    node.parent_ = &parent;
    node.scene_ = nullptr;
    parent.children_.push_back(std::move(child));
    Refresh(node);
}

}  // namespace platform
