#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

// One loaded scene; it owns its root nodes. Nodes of a scene that is still being built get no lifecycle
// calls until the whole scene exists, so that Awake can find its neighbours.
struct SceneData {
    uint32_t handle = 0;
    int buildIndex = -1;
    std::string name;
    std::string path;
    bool live = false;
    std::vector<std::unique_ptr<GameObject>> roots;

    SceneData();
    ~SceneData();
    void DestroyAllRoots();
};

}  // namespace platform
