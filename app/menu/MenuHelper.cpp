/*
 * Rebuilds the element registry of the MenuLogic on the same object by walking the trees under the
 * menu scene's roots; MenuLogic reruns it around placing pages and popups, since a placed object
 * gets a key only here.
 */
#include "app/menu/MenuHelper.h"

#include "app/menu/MenuLogic.h"
#include "app/startup/ZEVScenes.h"
#include "platform/SceneManager.h"

void MenuHelper::Register(Registry& registry, const std::vector<MenuElementIndex*>& elements) {
    for (MenuElementIndex* element : elements) {
        if (!element->isSteam) {
            registry.try_emplace(element->identifier, element);
            continue;
        }
        const std::string landscape = "@" + element->identifier;
        // Two landscape elements "Panel" with no plain one before them give "@Panel" and "Panel".
        if (!registry.contains(landscape)) {
            registry.emplace(landscape, element);
        } else {
            registry.try_emplace(element->identifier, element);
        }
    }
}

void MenuHelper::FindElements() {
    MenuLogic* logic = GetComponent<MenuLogic>();
    if (!logic) return;
    // Emptied first because Register never overwrites a key, so stale entries would keep theirs.
    logic->menuElementDict.clear();
    std::vector<MenuElementIndex*> elements;
    const platform::Scene menu = platform::SceneManager::GetSceneByBuildIndex(Scenes::Index(ZEVScenes::Menu));
    for (platform::GameObject* root : menu.GetRootGameObjects()) {
        for (MenuElementIndex* element : root->GetComponentsInChildren<MenuElementIndex>(true))
            elements.push_back(element);
    }
    Register(logic->menuElementDict, elements);
}
