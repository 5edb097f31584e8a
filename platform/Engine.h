#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/DeviceState.h"
#include "platform/Journal.h"
#include "platform/Picture.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"
#include "platform/Scheduler.h"
#include "platform/Time.h"

namespace platform {

class Component;
class ResourceCache;
class PrefsStore;
class InputSystem;
struct RandomState;

// One running game: its scenes, clock, routines and caches. The static vocabulary (Time, SceneManager,
// Resources, PlayerPrefs...) speaks to the current engine; there is one at a time.
class Engine {
public:
    Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    static Engine& Current();  // throws std::logic_error without one
    static Engine* TryCurrent();

    // One frame: input, Update, routines, end of frame, deferred destroys, render. dt is real seconds.
    void Step(double dt);

    // Filled by the window backend; headless runs leave them empty.
    std::function<void()> pollInput;
    std::function<void()> render;
    // The scenes drawn now and read back as RGB24, without showing them; empty when reading fails.
    std::function<Picture()> captureScreen;

    TimeState& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    ResourceCache& resources();
    PrefsStore& prefs();
    InputSystem& input();  // pointer, key and screen state; routed in the input phase of Step
    DeviceState& device() { return device_; }
    RandomState& random();

    void QueueDestroy(Ref<Object> object);

    // Long-lived singletons by type (see Singleton.h).
    Component* SingletonOf(std::type_index type) const;
    void SetSingleton(std::type_index type, Component* instance);

    std::vector<JournalEntry> journal;
    bool journalEnabled = false;

private:
    void RunUpdate();
    void RunDestroys();

    TimeState time_;
    DeviceState device_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::unique_ptr<ResourceCache> resources_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<InputSystem> input_;
    std::unique_ptr<RandomState> random_;
    std::vector<Ref<Object>> destroyQueue_;
    std::unordered_map<std::type_index, Ref<Component>> singletons_;
};

}  // namespace platform
