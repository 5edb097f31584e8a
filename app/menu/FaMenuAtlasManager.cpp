/*
 * Finds the scene's sprite-table component through a cached reference and checks avatar names
 * against its list.
 */
#include "app/menu/FaMenuAtlasManager.h"

#include <algorithm>

#include "platform/GameObject.h"

FaMenuAtlasManager* FaMenuAtlasManager::AtlasManager() {
    if (FaMenuAtlasManager* live = cached_.Get()) return live;
    // A failed search is not remembered: while there is no instance, each call searches again and
    // returns null.
    cached_ = platform::Ref<FaMenuAtlasManager>(platform::Object::FindObjectOfType<FaMenuAtlasManager>(true));
    return cached_.Get();
}

std::string FaMenuAtlasManager::GetAvatarSprite(std::string_view name) const {
    const auto it = std::find(onlinePlayerAvatars.begin(), onlinePlayerAvatars.end(), name);
    return it == onlinePlayerAvatars.end() ? std::string() : *it;
}
