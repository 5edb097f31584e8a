#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AsyncGamePlayer.h"
#include "app/ColorComponents.h"
#include "app/online/LeaderboardType.h"
#include "backend/GenericFriendsServices.h"
#include "backend/LeaderboardManager.h"
#include "backend/PlayerInfo.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "rules/Enums.h"
#include "social/FriendStatus.h"

class UserCard;

// The row of one player in every list of the menus: leaderboards, the players of an online game, the
// friend lists of the profile and of the invite popup. Leaderboard and game-player rows open the player's
// card when tapped.
class FriendGraphicSlot : public platform::Component {
public:
    static constexpr const char* kCardTemplate = "Popups/LeaderboardUserCard";

    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::Text> displayName;
    platform::Ref<platform::Image> avatar;
    platform::Ref<platform::Image> playerMedal;
    std::vector<platform::Ref<platform::Image>> trophyIcons;
    std::vector<platform::Ref<platform::GameObject>> trophyIconParents;
    platform::Ref<DynamicColorsHelper> dynamicColors;
    platform::Ref<platform::Text> addMe;
    platform::Ref<platform::Text> requestSent;
    platform::Ref<platform::GameObject> expansionsParent;
    platform::Ref<platform::GameObject> inviteSelection;
    platform::Ref<platform::GameObject> selectedMark;
    platform::Ref<platform::Image> selectedToColour;
    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Text> rankText;
    platform::Ref<platform::GameObject> withdrawn;
    platform::Ref<platform::GameObject> pointsGained;
    platform::Ref<platform::Text> pointsGainedText;

    platform::Ref<platform::GameObject> popupRef;  // the card opened from this row
    std::vector<platform::Ref<platform::GameObject>> instantiated;
    int32_t score = 0;  // -1: not played yet
    GenericFriendsServices::Friend friendRef;
    bool selected = false;

    template <class V>
    void VisitFields(V& v) {
        v("myButton", myButton);
        v("displayName", displayName);
        v("avatar", avatar);
        v("playerMedal", playerMedal);
        v("trophyIcons", trophyIcons);
        v("trophyIconParents", trophyIconParents);
        v("dynamicColors", dynamicColors);
        v("addMe", addMe);
        v("requestSent", requestSent);
        v("expansionsParent", expansionsParent);
        v("inviteSelection", inviteSelection);
        v("selectedMark", selectedMark);
        v("selectedToColour", selectedToColour);
        v("scoreText", scoreText);
        v("rankText", rankText);
        v("withdrawn", withdrawn);
        v("pointsGained", pointsGained);
        v("pointsGainedText", pointsGainedText);
    }

    // Leaderboard form. Without friendIds the row opens no card.
    void Init(const Verdax::LeaderboardManager::NewPlayerEntry& player,
              Verdax::LeaderboardType leaderboardType, const std::vector<std::string>* friendIds,
              std::function<void()> loaded);
    // Friend form: the owner writes the name.
    void Init(const GenericFriendsServices::Friend& friendEntry, FriendStatus status, bool inviteMode);
    // Game-player form: the snapshot goes to the card only for a finished game.
    void Init(const AsyncGamePlayer& player, std::optional<std::string> snapshot, bool completed,
              const std::vector<std::string>* friendIds, ZEV::Rules::Expansion e);

    // The plain order of the scores (not played, -1, below 0); greater than an absent row. Lists sort
    // best first with SortRowsByScore.
    int CompareTo(const FriendGraphicSlot* other) const;
    void Toggle();
    void EnableSelectionMode();
    void DebugModeInit();

    void ShowUserCard(const Verdax::LeaderboardManager::NewPlayerEntry& player,
                      Verdax::LeaderboardType leaderboardType, const PlayerInfo& info, bool isFriend);
    void ShowUserCard(const AsyncGamePlayer& player, const PlayerInfo& info, bool isFriend,
                      std::optional<std::string> snapshot);
    void ClosePopup();

private:
    void ClearInstantiated();
    void SetShowcase(const std::vector<int32_t>& ids);
    UserCard* OpenPopup();
};
