#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AsynchGame.h"
#include "app/DataManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

class AcknowledgeResults;
class DynamicColorsHelper;

// One row of a game list: the game's expansion, the local player and up to two others with the owner's
// mark, and a badge counting the players not listed. A lobby row opens what fits the game when tapped.
class CustomGameSlot : public platform::Component {
public:
    enum class SlotType : int32_t { Lobby = 0, GameDetails = 1 };

    static constexpr const char* kTemplate = "Slots/Proto/CustomGameSlot";
    static constexpr const char* kThumbPrefix = "ExpansionsThumbs/Proto/expansionThumb_";
    static constexpr size_t kListedOthers = 2;  // other players shown by name

    // The more-players badge: "+" and the number of other players not listed.
    static std::string MorePlayersLabel(size_t others);

    platform::Ref<platform::Button> myButton;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> thisPlayerText;
    platform::Ref<platform::Image> thisPlayerAvatar;
    std::vector<platform::Ref<platform::GameObject>> invitedPlayers;
    std::vector<platform::Ref<platform::Text>> invitedPlayersText;
    std::vector<platform::Ref<platform::Image>> invitedPlayersAvatars;
    std::vector<platform::Ref<platform::GameObject>> ownerIcons;
    platform::Ref<platform::GameObject> morePlayers;
    platform::Ref<platform::Text> morePlayersText;
    platform::Ref<platform::GameObject> expansionCover;
    std::shared_ptr<AsynchGame> onlineGame;  // none for a local game
    platform::Ref<AcknowledgeResults> acknowledge;

    template <class V>
    void VisitFields(V& v) {
        v("myButton", myButton);
        v("dynamicColors", dynamicColors);
        v("thisPlayerText", thisPlayerText);
        v("thisPlayerAvatar", thisPlayerAvatar);
        v("invitedPlayers", invitedPlayers);
        v("invitedPlayersText", invitedPlayersText);
        v("invitedPlayersAvatars", invitedPlayersAvatars);
        v("ownerIcons", ownerIcons);
        v("morePlayers", morePlayers);
        v("morePlayersText", morePlayersText);
        v("expansionCover", expansionCover);
    }

    // A local game (no online game) is read again from its save file; savePath stays as given.
    virtual void Init(DataManager::GameInstance game, SlotType slotType,
                      std::shared_ptr<AsynchGame> _onlineGame, bool autoOpen);

    const DataManager::GameInstance& Game() const { return game_; }

protected:
    // Hands the tap to the lobby page the row sits on.
    void OnTap();

    DataManager::GameInstance game_;
};
