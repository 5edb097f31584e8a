/*
 * Runs one game at a time and drives it frame by frame. The constructor registers the engine as
 * current; Step advances the clock, then lets input, scene changes, updates and routines run
 * before queued destroys and rendering. Resources, input, random state and preferences are built
 * on first request. Components are held through Ref and looked up again before use, since game
 * code can destroy them mid-frame.
 */
#include "platform/Engine.h"

#include "platform/MainThreadQueue.h"

#include <stdexcept>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Lifecycle.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/SceneData.h"
#include "platform/input/InputSystem.h"

namespace platform {

namespace {

Engine* current = nullptr;

// Lists a parent before its children; an inactive node cuts off its whole subtree.
void CollectComponents(GameObject& node, std::vector<Ref<Component>>& out) {
    if (!node.activeInHierarchy()) return;
    for (const auto& c : node.components()) out.emplace_back(c.get());
    for (int i = 0; i < node.childCount(); ++i) CollectComponents(*node.GetChild(i), out);
}

}  // namespace

#ifndef JUNCTION_VERSION
#define JUNCTION_VERSION "0.0.0"
#endif

Engine::Engine() {
    // Throwing before the assignment leaves the running engine registered, since a failed
    // constructor does not run the destructor.
    if (current) throw std::logic_error("platform::Engine: another engine is running");
    current = this;
    device_.version = JUNCTION_VERSION;
}

Engine::~Engine() {
    // Behaviours hear OnDisable and OnDestroy while every service they may call still exists.
    scenes_.UnloadEverything();
    resources_.reset();
    // Saved after the scenes unload, so values set in OnDestroy are included; preferences nobody
    // requested are not created just to be saved.
    if (prefs_) prefs_->Save();
    prefs_.reset();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("platform::Engine: no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return current;
}

ResourceCache& Engine::resources() {
    if (!resources_) resources_ = std::make_unique<ResourceCache>();
    return *resources_;
}

InputSystem& Engine::input() {
    if (!input_) input_ = std::make_unique<InputSystem>();
    return *input_;
}

RandomState& Engine::random() {
    if (!random_) random_ = std::make_unique<RandomState>();
    return *random_;
}

PrefsStore& Engine::prefs() {
    if (!prefs_) prefs_ = std::make_unique<PrefsStore>(PrefsStore::DefaultFolder());
    return *prefs_;
}

void Engine::QueueDestroy(Ref<Object> object) {
    destroyQueue_.push_back(object);
}

Component* Engine::SingletonOf(std::type_index type) const {
    auto it = singletons_.find(type);
    return it == singletons_.end() ? nullptr : it->second.Get();
}

void Engine::SetSingleton(std::type_index type, Component* instance) {
    singletons_[type] = Ref<Component>(instance);
}

void Engine::Step(double dt) {
    if (dt < 0) dt = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = dt;
    // With dt 0.02 and timeScale 0.5, deltaTime is 0.01 while unscaledTime gains the full 0.02.
    time_.deltaTime = dt * time_.timeScale;
    time_.unscaledTime += dt;
    time_.time += time_.deltaTime;

    if (pollInput) pollInput();
    MainThreadQueue::Main().Drain();  // answers of worker threads (web requests, backend calls)
    input().RunFrame();
    scenes_.ProcessOperations();
    RunUpdate();
    scheduler_.RunInvokes();
    scheduler_.ResumeRoutines();
    scheduler_.ResumeEndOfFrame();
    RunDestroys();
    if (render) render();
}

void Engine::RunUpdate() {
    // The list is fixed before the updates run: components added meanwhile are not in this pass,
    // and ones destroyed or disabled by an earlier update are skipped below.
    std::vector<Ref<Component>> components;
    for (GameObject* root : AllLiveRoots()) CollectComponents(*root, components);
    for (auto& ref : components) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) Lifecycle::StartAndUpdate(*c);
    }
}

void Engine::RunDestroys() {
    // OnDestroy may destroy more; those go in the same frame.
    while (!destroyQueue_.empty()) {
        // Taking the batch out lets QueueDestroy append during the loop without invalidating it.
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : queue) {
            if (Object* object = ref.Get()) Object::DestroyImmediate(object);
        }
    }
}

}  // namespace platform
