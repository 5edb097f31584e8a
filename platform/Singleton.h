#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace platform {

// A long-lived single component. Instance() finds the live one, or creates an object named after the type
// that survives scene changes. A second copy destroys its own object when it wakes. A derived class that
// overrides Awake starts it with `if (!ClaimInstance()) return;`.
template <class T>
class Singleton : public Component {
public:
    static T* Instance() {
        Engine& engine = Engine::Current();
        if (auto* existing = static_cast<T*>(engine.SingletonOf(typeid(T)))) return existing;
        if (T* found = Object::FindObjectOfType<T>()) {
            engine.SetSingleton(typeid(T), found);
            return found;
        }
        GameObject* node = GameObject::Create(TypeName());
        Object::DontDestroyOnLoad(node);
        return node->AddComponent<T>();
    }
    static bool HasInstance() { return Engine::Current().SingletonOf(typeid(T)) != nullptr; }

protected:
    void Awake() override { ClaimInstance(); }

    bool ClaimInstance() {
        Engine& engine = Engine::Current();
        Component* existing = engine.SingletonOf(typeid(T));
        if (existing && existing != this) {
            Object::Destroy(&gameObject());
            return false;
        }
        engine.SetSingleton(typeid(T), this);
        return true;
    }

private:
    static std::string TypeName() {
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> full(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
        std::string name = status == 0 && full ? full.get() : typeid(T).name();
        const size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }
};

}  // namespace platform
