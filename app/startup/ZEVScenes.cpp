/*
 * Registers each scene of kAll with a builder that instantiates the scene's template and then runs
 * the additions recorded for it. The additions sit in one shared list that a builder reads when it
 * runs, not when it is registered. They run in the order they were added.
 */
#include "app/startup/ZEVScenes.h"

#include <utility>
#include <vector>

#include "app/AppLog.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

namespace Scenes {

bool BuildFromTemplate(const std::string& templateResource) {
    platform::GameObject* root = platform::Resources::Load<platform::GameObject>(templateResource);
    if (!root) {
        AppLog::Error("scene template '" + templateResource + "' is missing");
        return false;
    }
    // One copy of the whole tree, so that references between the roots point into this scene.
    platform::GameObject* copy = platform::Object::Instantiate(*root);
    if (!copy) return false;
    copy->SetName(root->name());
    // Any other root name means the copy itself is the scene's single root.
    if (root->name() != "@Scene") return true;
    while (copy->childCount() > 0) copy->GetChild(0)->SetParent(nullptr);
    // The children were moved out first, so only the emptied holder goes.
    platform::Object::DestroyImmediate(copy);
    return true;
}

namespace {

// A function-local static is made at its first use, so additions don't depend on the
// initialisation order of globals.
std::vector<std::pair<ZEVScenes, std::function<void()>>>& Additions() {
    static std::vector<std::pair<ZEVScenes, std::function<void()>>> additions;
    return additions;
}

}  // namespace

void AddToScene(ZEVScenes scene, std::function<void()> build) {
    Additions().emplace_back(scene, std::move(build));
}

void RegisterAll() {
    for (const Entry& entry : kAll) {
        // The builder captures copies because it runs after these locals are gone.
        const std::string resource = entry.templateResource;
        const ZEVScenes scene = entry.scene;
        platform::SceneManager::Register(platform::SceneDefinition{
            Index(entry.scene), entry.name, entry.path, [resource, scene](platform::Scene) {
                BuildFromTemplate(resource);
                for (const auto& [where, build] : Additions())
                    if (where == scene) build();
            }});
    }
}

}  // namespace Scenes
