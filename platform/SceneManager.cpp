/*
 * Turns requests to load or unload scenes into queued operations and carries them out in
 * ProcessOperations, so no scene appears or vanishes inside the call that asked for it. A Scene
 * holds just a handle, looked up through the current engine at each query, so a stale handle gives
 * empty answers. While a definition's build function runs, building_ steers new objects into the
 * new scene, and their lifecycle starts after it returns. Handles come from one rising counter
 * shared with the persistent scene, and 0 stands for no scene.
 */
#include "platform/SceneManager.h"

#include <algorithm>
#include <exception>

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/Lifecycle.h"
#include "platform/SceneData.h"

namespace platform {

// Constructor and destructor are defined here because roots holds unique_ptr<GameObject>, which
// needs the complete type to delete; the header only declares it.
SceneData::SceneData() = default;
SceneData::~SceneData() = default;

// Collects references to the roots before destroying any, because the destruction of one node may
// take others with it or change the list. A reference whose node is already gone yields null and
// is skipped.
void SceneData::DestroyAllRoots() {
    std::vector<Ref<GameObject>> nodes;
    for (auto& root : roots) nodes.emplace_back(root.get());
    for (auto& ref : nodes) {
        if (GameObject* node = ref.Get()) Lifecycle::DestroyNow(*node);
    }
    // Drops what is still listed, including a root added while the others were being destroyed.
    roots.clear();
}

// --- Scene ----------------------------------------------------------------------------------------

namespace {

// Uses TryCurrent, so a Scene can still be queried when no engine is current; like handle 0, that
// counts as not loaded.
SceneData* DataOf(uint32_t handle) {
    Engine* engine = Engine::TryCurrent();
    return engine && handle ? engine->scenes().FindData(handle) : nullptr;
}

}  // namespace

bool Scene::IsValid() const {
    return DataOf(handle_) != nullptr;
}

// The result -1 doesn't tell a dead handle from a live scene outside the registry, such as the
// start scene; IsValid does.
int Scene::buildIndex() const {
    SceneData* data = DataOf(handle_);
    return data ? data->buildIndex : -1;
}

std::string Scene::name() const {
    SceneData* data = DataOf(handle_);
    return data ? data->name : std::string();
}

std::string Scene::path() const {
    SceneData* data = DataOf(handle_);
    return data ? data->path : std::string();
}

// Returns a snapshot of borrowed pointers: the scene keeps ownership, so they must not be deleted
// or kept beyond the life of the nodes.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    if (SceneData* data = DataOf(handle_)) {
        for (auto& root : data->roots) roots.push_back(root.get());
    }
    return roots;
}

int Scene::rootCount() const {
    SceneData* data = DataOf(handle_);
    return data ? static_cast<int>(data->roots.size()) : 0;
}

// --- SceneManager ---------------------------------------------------------------------------------

SceneManager::SceneManager() {
    // The persistent scene is kept apart from loaded_, so a Single load, sceneCount and the
    // lookups by name or index pass it by. It takes handle 1 and the start scene handle 2.
    persistent_ = std::make_unique<SceneData>();
    persistent_->handle = ++lastHandle_;
    persistent_->name = "DontDestroyOnLoad";
    persistent_->live = true;
    // Objects made before any scene load go to an empty start scene, as on a fresh engine.
    SceneData* start = NewScene(-1, "Untitled", "");
    // No build function runs for this scene, so it is marked live by hand; SetActiveScene would
    // refuse it otherwise.
    start->live = true;
    active_ = start->handle;
}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() {
    return Engine::Current().scenes();
}

// The returned pointer survives growth of loaded_, since the vector holds pointers to the scene
// data and not the data itself. The scene isn't live yet; the caller sets that once its content
// stands.
SceneData* SceneManager::NewScene(int buildIndex, std::string name, std::string path) {
    auto data = std::make_unique<SceneData>();
    data->handle = ++lastHandle_;
    data->buildIndex = buildIndex;
    data->name = std::move(name);
    data->path = std::move(path);
    loaded_.push_back(std::move(data));
    return loaded_.back().get();
}

SceneData* SceneManager::FindData(uint32_t handle) const {
    if (persistent_ && persistent_->handle == handle) return persistent_.get();
    for (const auto& data : loaded_) {
        if (data->handle == handle) return data.get();
    }
    return nullptr;
}

std::vector<SceneData*> SceneManager::LoadedWithPersistent() const {
    std::vector<SceneData*> all;
    for (const auto& data : loaded_) all.push_back(data.get());
    if (persistent_) all.push_back(persistent_.get());
    return all;
}

// Chooses the home of a new root object: the scene under construction first, then the active one,
// then the first loaded one, and the persistent scene when nothing else is left.
SceneData* SceneManager::CreationTarget() {
    if (building_) return building_;
    if (SceneData* active = FindData(active_)) return active;
    return loaded_.empty() ? persistent_.get() : loaded_.front().get();
}

const SceneDefinition* SceneManager::FindDefinition(int buildIndex) const {
    for (const auto& d : definitions_) {
        if (d.buildIndex == buildIndex) return &d;
    }
    return nullptr;
}

// The path is compared only when the definition has one, so a definition without a path is found
// by name alone.
const SceneDefinition* SceneManager::FindDefinition(std::string_view nameOrPath) const {
    for (const auto& d : definitions_) {
        if (d.name == nameOrPath || (!d.path.empty() && d.path == nameOrPath)) return &d;
    }
    return nullptr;
}

// A new definition replaces those sharing its index or its name, which can be two at once: with
// (1, A) and (2, B) registered, adding (1, B) removes both.
void SceneManager::Register(SceneDefinition definition) {
    auto& defs = Current().definitions_;
    std::erase_if(defs, [&](const SceneDefinition& d) {
        return d.buildIndex == definition.buildIndex || d.name == definition.name;
    });
    defs.push_back(std::move(definition));
}

std::shared_ptr<AsyncOperation> SceneManager::StartLoad(const SceneDefinition* definition, LoadSceneMode mode,
                                                        std::string_view what) {
    if (!definition) {
        Debug::LogError("LoadSceneAsync: no scene " + std::string(what) + " is registered");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // The definition is copied into the queue, so a later Register may replace the original
    // without touching a load already under way.
    pending_.push_back(Pending{operation, true, mode, *definition, 0});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    SceneManager& self = Current();
    return self.StartLoad(self.FindDefinition(buildIndex), mode, std::to_string(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneManager& self = Current();
    return self.StartLoad(self.FindDefinition(name), mode, name);
}

std::shared_ptr<AsyncOperation> SceneManager::StartUnload(SceneData* scene, std::string_view what) {
    if (!scene || scene == persistent_.get()) {
        Debug::LogError("UnloadSceneAsync: scene " + std::string(what) + " is not loaded");
        return nullptr;
    }
    // Counts the loaded scenes that have no unload queued. With two scenes loaded and one unload
    // waiting, the count is 1 and a further unload is refused.
    const auto staying = std::count_if(loaded_.begin(), loaded_.end(), [&](const auto& data) {
        return std::none_of(pending_.begin(), pending_.end(),
                            [&](const Pending& p) { return !p.load && p.handle == data->handle; });
    });
    if (staying <= 1) {
        Debug::LogError("UnloadSceneAsync: the last loaded scene stays loaded");
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    pending_.push_back(Pending{operation, false, LoadSceneMode::Additive, {}, scene->handle});
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return UnloadSceneAsync(GetSceneByBuildIndex(buildIndex));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    SceneManager& self = Current();
    return self.StartUnload(self.FindData(scene.handle()), scene.IsValid() ? scene.name() : "?");
}

Scene SceneManager::GetActiveScene() {
    SceneManager& self = Current();
    return self.FindData(self.active_) ? Scene(self.active_) : Scene();
}

// Refuses the persistent scene and one whose build function is still running, as neither may
// become the active scene.
bool SceneManager::SetActiveScene(Scene scene) {
    SceneManager& self = Current();
    SceneData* data = self.FindData(scene.handle());
    if (!data || data == self.persistent_.get() || !data->live) return false;
    self.active_ = data->handle;
    return true;
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    for (const auto& data : Current().loaded_) {
        if (data->buildIndex == buildIndex) return Scene(data->handle);
    }
    return Scene();
}

// The same scene can be loaded additively more than once; the copy loaded first is the one
// returned.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& data : Current().loaded_) {
        if (data->name == name || (!data->path.empty() && data->path == name)) return Scene(data->handle);
    }
    return Scene();
}

int SceneManager::sceneCount() {
    return static_cast<int>(Current().loaded_.size());
}

Scene SceneManager::GetSceneAt(int index) {
    const auto& loaded = Current().loaded_;
    if (index < 0 || index >= static_cast<int>(loaded.size())) return Scene();
    return Scene(loaded[static_cast<size_t>(index)]->handle);
}

// Sorts the queue into operations that can run now and loads still held by their activation flag,
// then runs the first group in the order it was queued.
void SceneManager::ProcessOperations() {
    // Operations started while these run wait for the next frame.
    const size_t count = pending_.size();
    std::vector<Pending> ready;
    std::vector<Pending> waiting;
    for (size_t i = 0; i < count; ++i) {
        Pending& p = pending_[i];
        if (p.load) {
            // Headless loading is instant; what remains is the activation gate.
            if (p.operation->progress() < 0.9f) p.operation->SetProgress(0.9f);
            (p.operation->allowSceneActivation ? ready : waiting).push_back(std::move(p));
        } else {
            // Unloads have no activation gate and run at the first chance.
            ready.push_back(std::move(p));
        }
    }
    std::vector<Pending> later(std::make_move_iterator(pending_.begin() + static_cast<std::ptrdiff_t>(count)),
                               std::make_move_iterator(pending_.end()));
    // The queue is replaced before anything runs, because build functions and OnDestroy may queue
    // more; those entries land behind the held loads and not in the list being walked.
    pending_ = std::move(waiting);
    for (auto& p : ready) {
        if (p.load) {
            Activate(p);
        } else {
            Unload(p.handle);
        }
        // Completion comes after the work, so whoever waits on a load finds the scene already in
        // place.
        p.operation->Complete();
    }
    for (auto& p : later) pending_.push_back(std::move(p));
}

void SceneManager::Activate(Pending& pending) {
    if (pending.mode == LoadSceneMode::Single) {
        // Unload erases from loaded_, so the handles are copied first and the loop doesn't walk a
        // changing list.
        std::vector<uint32_t> handles;
        for (const auto& data : loaded_) handles.push_back(data->handle);
        for (uint32_t handle : handles) Unload(handle);
    }
    const SceneDefinition& def = pending.definition;
    SceneData* scene = NewScene(def.buildIndex, def.name, def.path);
    building_ = scene;
    try {
        if (def.build) def.build(Scene(scene->handle));
    } catch (const std::exception& error) {
        // A failed build is logged, and the scene goes live with the nodes made so far.
        Debug::LogError("scene '" + def.name + "' failed to build: " + error.what());
    }
    // Cleared before the lifecycle calls below, so objects created in them go to the active scene,
    // which after an additive load is usually not this one.
    building_ = nullptr;
    scene->live = true;
    // An additive load leaves the active scene alone unless that one no longer exists.
    if (pending.mode == LoadSceneMode::Single || !FindData(active_)) active_ = scene->handle;
    Journal::Record("scene", "load " + def.name);
    std::vector<GameObject*> roots;
    for (auto& root : scene->roots) roots.push_back(root.get());
    Lifecycle::Refresh(roots);
}

// An unknown handle is ignored, which covers an unload queued for a scene that an earlier Single
// load has already removed.
void SceneManager::Unload(uint32_t handle) {
    auto it =
        std::find_if(loaded_.begin(), loaded_.end(), [&](const auto& d) { return d->handle == handle; });
    if (it == loaded_.end()) return;
    SceneData& data = **it;
    Journal::Record("scene", "unload " + data.name);
    data.DestroyAllRoots();
    // OnDestroy may have changed the list; look the scene up again.
    std::erase_if(loaded_, [&](const auto& d) { return d->handle == handle; });
    // When the active scene goes, the first remaining one takes over; 0 means that none is left.
    if (active_ == handle) active_ = loaded_.empty() ? 0 : loaded_.front()->handle;
}

// Queued operations are dropped without being completed. Each round takes the front scene afresh,
// since OnDestroy may change the list, and the persistent scene goes last.
void SceneManager::UnloadEverything() {
    pending_.clear();
    while (!loaded_.empty()) {
        const uint32_t handle = loaded_.front()->handle;
        loaded_.front()->DestroyAllRoots();
        std::erase_if(loaded_, [&](const auto& d) { return d->handle == handle; });
    }
    if (persistent_) persistent_->DestroyAllRoots();
    active_ = 0;
}

}  // namespace platform
