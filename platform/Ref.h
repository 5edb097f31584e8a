#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace platform {

class Object;

// Slot table behind every handle. A slot's generation moves on when its object dies, so a handle
// taken earlier reads as none instead of dangling. Main-thread only, like the rest of the layer.
class ObjectTable {
public:
    struct Id {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live object
        bool operator==(const Id&) const = default;
        uint64_t Packed() const { return (uint64_t{index} << 32) | generation; }
    };

    static Id Register(Object* object);
    static void Release(Id id);
    static Object* Lookup(Id id);
};

// A non-owning handle to an object that reads as none once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object);  // defined in Object.h, where Object is complete
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : id_(other.id()) {}

    T* Get() const { return static_cast<T*>(ObjectTable::Lookup(id_)); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    ObjectTable::Id id() const { return id_; }
    void Reset() { id_ = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* object = Get();
        if (!object) throw std::logic_error("platform::Ref: the object is gone");
        return object;
    }
    ObjectTable::Id id_{};
};

}  // namespace platform
