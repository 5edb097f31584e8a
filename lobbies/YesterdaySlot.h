/*
 * A row that sets the winner of yesterday's challenge beside the player's own result. VisitFields
 * hands out the widgets by name, and Init must run after they are set, since it writes to them
 * once and keeps no values for later.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/ColorComponents.h"
#include "lobbies/BoardPreviewGraphic.h"
#include "lobbies/DailyRowsHost.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/assets/GameConfigSO.h"

// Yesterday's challenge on the daily page: its winner and the player's own result.
class YesterdaySlot : public platform::Component {
public:
    // Takes the colours of the challenge's expansion.
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> winnerScore;
    platform::Ref<platform::Text> winnerUsername;
    platform::Ref<platform::Image> winnerAvatar;
    // Comes from the last online avatar in the preferences, not from Init's arguments.
    platform::Ref<platform::Image> myAvatar;
    // Reads "--" when the player has no rank, whatever score was passed.
    platform::Ref<platform::Text> personalScore;
    platform::Ref<platform::Text> personalRank;
    // Asks the lobby for yesterday's board of this expansion; does nothing when Init got a null
    // lobby.
    platform::Ref<platform::Button> leaderboardButton;
    platform::Ref<platform::Button> detailsButton;
    platform::Ref<BoardPreviewGraphic> board;
    // Init always sets this and didPlayGo to opposite states.
    platform::Ref<platform::GameObject> didntPlayGo;
    platform::Ref<platform::GameObject> didPlayGo;

    template <class V>
    void VisitFields(V& v) {
        v("dynamicColors", dynamicColors);
        v("winnerScore", winnerScore);
        v("winnerUsername", winnerUsername);
        v("winnerAvatar", winnerAvatar);
        v("myAvatar", myAvatar);
        v("personalScore", personalScore);
        v("personalRank", personalRank);
        v("leaderboardButton", leaderboardButton);
        v("detailsButton", detailsButton);
        v("board", board);
        v("didntPlayGo", didntPlayGo);
        v("didPlayGo", didPlayGo);
    }

    // callback is what the details button does; a rank of -1 means the player has none.
    void Init(const ZEV::Rules::GameConfigSO& gameConfig, std::function<void()> callback, int32_t winnerScore,
              int32_t winnerAvatar, const std::string& winnerUsername, int32_t personalScore,
              int32_t personalRank, DailyRowsHost* lobby, Verdax::LeaderboardManager* leaderboardLogic);
};
