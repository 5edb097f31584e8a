/*
 * Keeps the scene tree's ownership and lookups, and leaves the callbacks that a change causes to
 * Lifecycle. A node in the tree sits in one list, its parent's children or its scene's roots, and
 * OwnerList picks it from parent_ and scene_. SetParent moves a node in two steps: TakeFromOwner
 * lifts it out and clears both links, then Lifecycle adopts it and refreshes its active state.
 * Components reach the scheduler through their id, which ties routines and delayed calls to them.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Lifecycle.h"
#include "platform/Scene.h"
#include "platform/SceneData.h"

namespace platform {

namespace {

// Keeps empty parts, which FindChild skips: "a//b" gives "a", "" and "b", and an empty path gives
// one empty part. The views point into path, so its text must outlive them.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// Depth first, so a parent wins over its descendants. An inactive node ends the search of its
// branch, as nothing below it can be active.
GameObject* FindActiveByName(GameObject& node, std::string_view name) {
    if (!node.activeInHierarchy()) return nullptr;
    if (node.name() == name) return &node;
    for (int i = 0; i < node.childCount(); ++i) {
        if (GameObject* found = FindActiveByName(*node.GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children go first so that a component's destructor never sees a half-torn subtree below it.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    auto node = std::make_unique<GameObject>(std::move(name));
    // Taken before the move, since adoption hands ownership to the parent or scene.
    GameObject* raw = node.get();
    if (parent) {
        Lifecycle::AdoptChild(*parent, std::move(node));
    } else {
        SceneData* scene = Engine::Current().scenes().CreationTarget();
        Lifecycle::AdoptRoot(*scene, std::move(node));
    }
    return raw;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Under an inactive ancestor nothing is sent; the node comes alive when that ancestor does.
    Lifecycle::Refresh(*this);
}

GameObject& GameObject::root() {
    GameObject* node = this;
    while (node->parent_) node = node->parent_;
    return *node;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* node = this; node; node = node->parent_) {
        if (node == &ancestor) return true;
    }
    return false;
}

void GameObject::SetParent(GameObject* parent) {
    // Nothing to do under the same parent, or for a node that is already a root. A detached node
    // given nullptr goes on to the error below.
    if (parent == parent_ && (parent || scene_)) return;
    if (parent && parent->IsChildOf(*this)) {
        Debug::LogError("SetParent: '" + name_ + "' cannot go under its own subtree");
        return;
    }
    // Read before TakeFromOwner, which clears the links that lead to the scene.
    SceneData* scene = root().scene_;
    if (!parent && !scene) {
        Debug::LogError("SetParent: '" + name_ + "' is not in a scene");
        return;
    }
    // activeInHierarchy_ keeps its old value through the move, so the refresh after adoption
    // notifies only if the new place changes it; going from one active parent to another sends
    // nothing.
    auto owned = TakeFromOwner();
    if (!owned) {
        Debug::LogError("SetParent: '" + name_ + "' is a detached node");
        return;
    }
    if (parent) {
        Lifecycle::AdoptChild(*parent, std::move(owned));
    } else {
        Lifecycle::AdoptRoot(*scene, std::move(owned));
    }
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

std::vector<std::unique_ptr<GameObject>>* GameObject::OwnerList() const {
    if (parent_) return &parent_->children_;
    if (scene_) return &scene_->roots;
    return nullptr;
}

// A detached node also gives 0, so 0 alone does not prove that the node is first in a list.
int GameObject::GetSiblingIndex() const {
    auto* list = OwnerList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    auto* list = OwnerList();
    if (!list) return;
    const int from = GetSiblingIndex();
    // The index is the final position, counted with the node taken out: in A, B, C, D, moving A to
    // 2 leaves B, C, D and inserts at 2, giving B, C, A, D. Oversized values clamp to the end,
    // which SetAsLastSibling relies on.
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    auto owned = std::move((*list)[static_cast<size_t>(from)]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + to, std::move(owned));
}

std::unique_ptr<GameObject> GameObject::TakeFromOwner() {
    auto* list = OwnerList();
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [this](const auto& n) { return n.get() == this; });
    if (it == list->end()) return nullptr;
    auto owned = std::move(*it);
    list->erase(it);
    parent_ = nullptr;
    scene_ = nullptr;
    return owned;
}

// Empty and "." parts stay on the current node, so an empty path returns this node; Find relies on
// that for a bare root. At each level the first child with the name is taken, and its namesakes
// are not tried if the rest of the path fails.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* node = this;
    for (std::string_view part : SplitPath(path)) {
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            node = node->parent_;
        } else {
            const GameObject* next = nullptr;
            for (const auto& child : node->children_) {
                if (child->name_ == part) {
                    next = child.get();
                    break;
                }
            }
            node = next;
        }
        if (!node) return nullptr;
    }
    return const_cast<GameObject*>(node);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') == std::string_view::npos) {
        for (GameObject* root : AllLiveRoots()) {
            if (GameObject* found = FindActiveByName(*root, nameOrPath)) return found;
        }
        return nullptr;
    }
    // Both "/Canvas/Popup" and "Canvas/Popup" give first "Canvas" and rest "Popup"; "/Canvas"
    // gives an empty rest, so the root itself is the result.
    std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* root : AllLiveRoots()) {
        if (root->name() != first || !root->activeInHierarchy()) continue;
        GameObject* found = root->FindChild(rest);
        // An inactive or absent target lets the search go on to another root of the same name.
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

Scene GameObject::scene() const {
    const GameObject* node = this;
    while (node->parent_) node = node->parent_;
    return node->scene_ ? Scene(node->scene_->handle) : Scene();
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    // The component is already linked and listed, so its Awake can find it through the node. On an
    // inactive node Awake waits until a refresh activates the node.
    if (activeInHierarchy_) Lifecycle::Activate(*raw);
    return raw;
}

std::vector<GameObject*> AllLiveRoots() {
    std::vector<GameObject*> roots;
    Engine* engine = Engine::TryCurrent();
    if (!engine) return roots;
    for (SceneData* scene : engine->scenes().LoadedWithPersistent()) {
        if (!scene->live) continue;
        for (auto& root : scene->roots) roots.push_back(root.get());
    }
    return roots;
}

// --- Object statics -------------------------------------------------------------------------------

void Object::Destroy(Object* object) {
    if (!object) return;
    Engine* engine = Engine::TryCurrent();
    if (!engine) {
        DestroyImmediate(object);
        return;
    }
    if (auto* node = dynamic_cast<GameObject*>(object)) {
        // A node already waiting for the end of the frame is not queued twice.
        if (node->pendingDestroy_) return;
        node->pendingDestroy_ = true;
    }
    engine->QueueDestroy(Ref<Object>(object));
}

void Object::DestroyImmediate(Object* object) {
    if (auto* node = dynamic_cast<GameObject*>(object)) {
        Lifecycle::DestroyNow(*node);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Lifecycle::DestroyNow(*component);
    }
}

void Object::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->parent_) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects: '" + root->name_ + "'");
        return;
    }
    SceneData* persistent = Engine::Current().scenes().Persistent();
    if (root->scene_ == persistent) return;
    auto owned = root->TakeFromOwner();
    if (!owned) return;
    // Both scenes are live, so the move sends no lifecycle calls.
    owned->scene_ = persistent;
    persistent->roots.push_back(std::move(owned));
}

// --- Component ------------------------------------------------------------------------------------

const std::string& Component::name() const {
    return gameObject_->name();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive node only the flag is stored; Lifecycle::Activate reads it when the node
    // comes alive.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        Lifecycle::Activate(*this);
    } else if (enableSent_) {
        // Cleared before the call, so OnDisable is not sent twice if it deactivates the node
        // itself. Routines are not stopped here; Lifecycle::Deactivate does that when the node
        // goes inactive.
        enableSent_ = false;
        OnDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

Coroutine Component::StartCoroutine(Routine routine) {
    // enabled_ is not tested, so a disabled component on an active node can still start routines.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
        Debug::LogError("StartCoroutine: '" + (gameObject_ ? gameObject_->name() : std::string("?")) +
                        "' is inactive; the routine is not started");
        return {};
    }
    return Engine::Current().scheduler().Start(id(), std::move(routine));
}

void Component::StopCoroutine(Coroutine routine) {
    if (Engine* engine = Engine::TryCurrent()) engine->scheduler().Stop(id(), routine);
}

void Component::StopAllCoroutines() {
    if (Engine* engine = Engine::TryCurrent()) engine->scheduler().StopAll(id());
}

// Does not ask whether the node is active, and Lifecycle::Deactivate leaves delayed calls pending;
// CancelInvoke or destruction removes them.
void Component::Invoke(std::function<void()> call, float delaySeconds) {
    Engine::Current().scheduler().Invoke(id(), std::move(call), delaySeconds);
}

void Component::CancelInvoke() {
    if (Engine* engine = Engine::TryCurrent()) engine->scheduler().CancelInvoke(id());
}

bool Component::IsInvoking() const {
    Engine* engine = Engine::TryCurrent();
    return engine && engine->scheduler().IsInvoking(id());
}

}  // namespace platform
