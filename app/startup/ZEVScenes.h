#pragma once

#include <functional>
#include <string>

// The four scenes by build index.
enum class ZEVScenes : int { Init = 0, Menu = 1, Loading = 2, Gameplay = 3 };

namespace Scenes {

inline constexpr int Index(ZEVScenes scene) {
    return static_cast<int>(scene);
}

struct Entry {
    ZEVScenes scene;
    const char* name;
    const char* path;              // the scene's project path
    const char* templateResource;  // the template its root nodes come from
};

inline constexpr Entry kAll[] = {
    {ZEVScenes::Init, "InitScene", "Scenes/InitScene", "Scenes/InitScene"},
    {ZEVScenes::Menu, "MainMenuScene", "Scenes/MainMenuScene", "Scenes/MainMenuScene"},
    {ZEVScenes::Loading, "LoadingScene", "Scenes/LoadingScene", "Scenes/LoadingScene"},
    {ZEVScenes::Gameplay, "Gameplay", "Scenes/Gameplay", "Scenes/Gameplay"},
};

// Registers the four scenes with the current engine. Each builds its roots from its template: a template
// whose root is named "@Scene" gives one root per child, else the root itself is the one root.
void RegisterAll();

// Builds a scene's roots from a template resource into the scene being built; false when it is missing.
bool BuildFromTemplate(const std::string& templateResource);

// Roots that a layer above adds to a scene each time it is built, after its template's (the backend
// client's facade in the menu scene). Registered once, before the scenes load.
void AddToScene(ZEVScenes scene, std::function<void()> build);

}  // namespace Scenes
