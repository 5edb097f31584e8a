#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AsyncOperation.h"
#include "platform/Scene.h"

namespace platform {

struct SceneData;

enum class LoadSceneMode { Single, Additive };

// A scene the game can load: build creates its root nodes (they land in the new scene).
struct SceneDefinition {
    int buildIndex = -1;
    std::string name;
    std::string path;
    std::function<void(Scene)> build;
};

// Loaded scenes of one engine. Loads and unloads finish in later frames; a load whose activation is held
// stays at progress 0.9 until allowSceneActivation is set.
class SceneManager {
public:
    SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;
    ~SceneManager();

    // The screens' static vocabulary, on the current engine.
    static void Register(SceneDefinition definition);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    static Scene GetSceneByBuildIndex(int buildIndex);
    static Scene GetSceneByName(std::string_view name);
    static int sceneCount();  // loaded scenes, the persistent one not counted
    static Scene GetSceneAt(int index);

    // Engine side.
    void ProcessOperations();
    SceneData* CreationTarget();
    SceneData* Persistent() { return persistent_.get(); }
    SceneData* FindData(uint32_t handle) const;
    std::vector<SceneData*> LoadedWithPersistent() const;
    void UnloadEverything();

private:
    struct Pending {
        std::shared_ptr<AsyncOperation> operation;
        bool load = true;
        LoadSceneMode mode = LoadSceneMode::Single;
        SceneDefinition definition;  // loads
        uint32_t handle = 0;         // unloads
    };

    static SceneManager& Current();
    const SceneDefinition* FindDefinition(int buildIndex) const;
    const SceneDefinition* FindDefinition(std::string_view nameOrPath) const;
    std::shared_ptr<AsyncOperation> StartLoad(const SceneDefinition* definition, LoadSceneMode mode,
                                              std::string_view what);
    std::shared_ptr<AsyncOperation> StartUnload(SceneData* scene, std::string_view what);
    void Activate(Pending& pending);
    void Unload(uint32_t handle);
    SceneData* NewScene(int buildIndex, std::string name, std::string path);

    std::vector<SceneDefinition> definitions_;
    std::vector<std::unique_ptr<SceneData>> loaded_;
    std::unique_ptr<SceneData> persistent_;
    std::vector<Pending> pending_;
    uint32_t active_ = 0;
    uint32_t lastHandle_ = 0;
    SceneData* building_ = nullptr;
};

}  // namespace platform
