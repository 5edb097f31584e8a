#include "app/startup/ZEVScenes.h"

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
    if (root->name() != "@Scene") return true;
    while (copy->childCount() > 0) copy->GetChild(0)->SetParent(nullptr);
    platform::Object::DestroyImmediate(copy);
    return true;
}

void RegisterAll() {
    for (const Entry& entry : kAll) {
        const std::string resource = entry.templateResource;
        platform::SceneManager::Register(
            platform::SceneDefinition{Index(entry.scene), entry.name, entry.path,
                                      [resource](platform::Scene) { BuildFromTemplate(resource); }});
    }
}

}  // namespace Scenes
