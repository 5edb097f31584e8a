#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// A handle to a loaded scene; it stops being valid when the scene is unloaded.
class Scene {
public:
    Scene() = default;
    explicit Scene(uint32_t handle) : handle_(handle) {}

    bool IsValid() const;
    bool isLoaded() const { return IsValid(); }
    int buildIndex() const;  // -1 for scenes outside the registry
    std::string name() const;
    std::string path() const;
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    uint32_t handle() const { return handle_; }
    bool operator==(const Scene&) const = default;

private:
    uint32_t handle_ = 0;
};

}  // namespace platform
