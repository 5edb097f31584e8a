#pragma once

#include <map>
#include <string>
#include <vector>

#include "app/menu/MenuElementIndex.h"
#include "platform/Component.h"
#include "platform/GameObject.h"

// Rebuilds the menu's element registry from the menu scene.
class MenuHelper : public platform::Component {
public:
    using Registry = std::map<std::string, platform::Ref<MenuElementIndex>, std::less<>>;

    void FindElements();

    // The registry rule over elements in hierarchy order: the first plain element keeps its identifier;
    // the first landscape one takes "@" + identifier, a second one the plain identifier when it is free.
    static void Register(Registry& registry, const std::vector<MenuElementIndex*>& elements);
};
