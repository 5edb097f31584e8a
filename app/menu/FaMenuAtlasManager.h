#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"

// The menu's sprite tables: button sprites by "<page><button index>" and the player avatars.
class FaMenuAtlasManager : public platform::Component {
public:
    std::map<std::string, std::string> menuButtonSprites;  // key → sprite name; empty when there is none
    std::vector<std::string> onlinePlayerAvatars;          // the avatar atlas: sprite names
    std::vector<std::string> achivementSprites;

    template <class V>
    void VisitFields(V& v) {
        v("menuButtonSprites", menuButtonSprites);
        v("onlinePlayerAvatars", onlinePlayerAvatars);
        v("achivementSprites", achivementSprites);
    }

    // The scene's instance, found on first use and looked up again once it is gone.
    static FaMenuAtlasManager* AtlasManager();

    // The avatar sprite of that name in the atlas, or empty.
    std::string GetAvatarSprite(std::string_view name) const;

private:
    static inline platform::Ref<FaMenuAtlasManager> cached_;
};

// A sprite table of the same family, with nothing in it.
class VZAtlasManager : public platform::Component {};
