/*
 * Keeps an ordered list of listeners and calls them with the event's arguments. Entries are shared
 * between the list and the snapshot Invoke walks, so a removed flag set by any removal is seen by
 * an Invoke already under way. Removal marks first and sweeps afterwards. Listeners can be dropped
 * by id, by owner and method, by owner alone or all together.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"

namespace platform {

// Zero means no listener; Add hands out ids from 1.
struct ListenerId {
    uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const ListenerId&) const = default;
};

// A multicast event. A listener tied to an owner object is skipped, and dropped, once the owner is gone.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    ListenerId AddListener(Handler handler) { return Add(std::move(handler), nullptr, {}); }
    ListenerId AddListener(const Object& owner, Handler handler) {
        return Add(std::move(handler), &owner, {});
    }

    // A method of an object; the pair (object, method) is the listener's identity for RemoveListener.
    template <class T>
    requires std::is_base_of_v<Object, T> ListenerId AddListener(T* owner, void (T::*method)(Args...)) {
        return Add([owner, method](Args... args) { (owner->*method)(args...); }, owner,
                   Identity(owner, method));
    }

    void RemoveListener(ListenerId id) {
        Erase([&](const Entry& e) { return e.id == id.value; });
    }
    // A pair that was added twice is called twice, and one call here drops both.
    template <class T>
    void RemoveListener(T* owner, void (T::*method)(Args...)) {
        const std::string key = Identity(owner, method);
        Erase([&](const Entry& e) { return e.identity == key; });
    }
    void RemoveListeners(const Object& owner) {
        Erase([&](const Entry& e) { return e.hasOwner && e.owner.id() == owner.id(); });
    }
    void RemoveAllListeners() {
        Erase([](const Entry&) { return true; });
    }

    // A listener added while this runs hears the next Invoke; one removed is not called again.
    void Invoke(Args... args) {
        // Copies pointers, not handlers: the list may change during the calls, and a listener that
        // removes itself stays alive until it returns.
        auto snapshot = entries_;
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            // Checked just before the call, so an owner destroyed by an earlier listener in the
            // same round is skipped.
            if (entry->hasOwner && !entry->owner) {
                entry->removed = true;
                continue;
            }
            // Passed as lvalues, not moved, so the first handler cannot empty a value the next one
            // needs.
            entry->handler(args...);
        }
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    size_t listenerCount() const {
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
            return !e->removed && (!e->hasOwner || e->owner);
        }));
    }

private:
    struct Entry {
        uint64_t id = 0;
        Handler handler;
        bool hasOwner = false;
        Ref<Object> owner;
        std::string identity;
        bool removed = false;
    };

    // Joins the bytes of the object's id and of the method pointer. The key is never empty, so
    // listeners added without a method, whose identity is empty, cannot match it.
    template <class T, class M>
    static std::string Identity(T* owner, M method) {
        std::string key(sizeof(uint64_t) + sizeof(M), '\0');
        const uint64_t packed = owner ? static_cast<const Object*>(owner)->id().Packed() : 0;
        std::memcpy(key.data(), &packed, sizeof packed);
        std::memcpy(key.data() + sizeof packed, &method, sizeof(M));
        return key;
    }

    ListenerId Add(Handler handler, const Object* owner, std::string identity) {
        auto entry = std::make_shared<Entry>();
        entry->id = ++lastId_;
        entry->handler = std::move(handler);
        entry->hasOwner = owner != nullptr;
        entry->owner = Ref<Object>(const_cast<Object*>(owner));
        entry->identity = std::move(identity);
        entries_.push_back(std::move(entry));
        return ListenerId{lastId_};
    }

    template <class Pred>
    void Erase(Pred pred) {
        // The flag is what stops a running Invoke, whose snapshot still holds the entry after the
        // erase.
        for (auto& e : entries_) {
            if (pred(*e)) e->removed = true;
        }
        std::erase_if(entries_, [](const auto& e) { return e->removed; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
};

}  // namespace platform
