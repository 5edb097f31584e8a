#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/Debug.h"
#include "platform/Event.h"
#include "platform/GameObject.h"

namespace platform {

// Methods that templates may bind to widget events by name ("Credits.PauseScrolling"). Register them at
// start-up, next to the component types. A method with the event's arguments or with none fits.
template <class... Args>
class UiMethods {
public:
    using Call = std::function<void(Object& target, Args...)>;

    static void Register(std::string name, Call call) { Table()[std::move(name)] = std::move(call); }
    static const Call* Find(std::string_view name) {
        auto it = Table().find(name);
        return it == Table().end() ? nullptr : &it->second;
    }

private:
    static std::map<std::string, Call, std::less<>>& Table() {
        static std::map<std::string, Call, std::less<>> table;
        return table;
    }
};

// A method of the first component of type T on the target node (or the target itself).
template <class T, class... Args>
void RegisterUiMethod(std::string name, void (T::*method)(Args...)) {
    UiMethods<std::decay_t<Args>...>::Register(std::move(name),
                                               [method](Object& target, std::decay_t<Args>... args) {
                                                   T* self = dynamic_cast<T*>(&target);
                                                   if (!self) {
                                                       if (auto* node = dynamic_cast<GameObject*>(&target))
                                                           self = node->GetComponent<T>();
                                                   }
                                                   if (self) (self->*method)(args...);
                                               });
}

// A call bound in a template: {"target": "../Panel", "method": "Credits.PauseScrolling"}.
struct PersistentCall {
    Ref<Object> target;
    std::string method;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
        v("method", method);
    }
};

// A widget event: the calls bound in the template run first, then the listeners added by code. Only code
// listeners can be removed (by id, by owner and method, or all at once). A copy takes the bound calls only:
// listeners belong to the instance they were added to.
template <class... Args>
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other) : persistentCalls(other.persistentCalls) {}
    UiEvent& operator=(const UiEvent& other) {
        persistentCalls = other.persistentCalls;
        return *this;
    }
    // Moving (a list of entries growing) keeps the listeners.
    UiEvent(UiEvent&&) noexcept = default;
    UiEvent& operator=(UiEvent&&) noexcept = default;

    ListenerId AddListener(typename Event<Args...>::Handler handler) {
        return listeners_.AddListener(std::move(handler));
    }
    ListenerId AddListener(const Object& owner, typename Event<Args...>::Handler handler) {
        return listeners_.AddListener(owner, std::move(handler));
    }
    template <class T>
    requires std::is_base_of_v<Object, T> ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        return listeners_.AddListener(owner, method);
    }
    void RemoveListener(ListenerId id) { listeners_.RemoveListener(id); }
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        listeners_.RemoveListener(owner, method);
    }
    void RemoveListeners(const Object& owner) { listeners_.RemoveListeners(owner); }
    void RemoveAllListeners() { listeners_.RemoveAllListeners(); }

    void Invoke(Args... args) {
        for (const PersistentCall& call : std::vector<PersistentCall>(persistentCalls)) {
            Object* target = call.target.Get();
            if (!target) continue;
            if (const auto* fn = UiMethods<std::decay_t<Args>...>::Find(call.method)) {
                (*fn)(*target, args...);
            } else if (const auto* bare = UiMethods<>::Find(call.method)) {
                (*bare)(*target);
            } else {
                Debug::LogWarning("UiEvent: no method '" + call.method + "' is registered");
            }
        }
        listeners_.Invoke(args...);
    }

    size_t listenerCount() const { return listeners_.listenerCount(); }  // code listeners
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

    std::vector<PersistentCall> persistentCalls;

    template <class V>
    void VisitFields(V& v) {
        v("calls", persistentCalls);
    }

private:
    Event<Args...> listeners_;
};

}  // namespace platform
