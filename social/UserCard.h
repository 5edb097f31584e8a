/*
 * Declares a card that is opened from a template and then filled by exactly one Init form. The
 * friend form takes its button set from a friend status; the two player forms share their wiring
 * and add a score line, deck rows and a board button. Openers pass what confirm and cancel do as
 * actions, and the card keeps just the state its later presses need. Template parts are references
 * that may be unset, and the code skips the ones that are.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/AsyncGamePlayer.h"
#include "app/online/LeaderboardType.h"
#include "app/online/PopupMarkers.h"
#include "backend/GenericFriendsServices.h"
#include "backend/PlayerInfo.h"
#include "match/PlayerDetails.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "social/FriendStatus.h"

// The card of another player: name, avatar, level and medal, showcase, deck levels, a score line, friend
// buttons and a view of the player's board. What confirm and cancel do is the opener's.
class UserCard : public platform::Component, public UserCardBase, public PlayerUserCard {
public:
    using Action = std::function<void()>;
    static constexpr const char* kFriendTemplate = "Popups/UserCard";
    static constexpr const char* kPlayerTemplate = "Popups/LeaderboardUserCard";
    // Loaded only when the trophy details button is pressed, not when the card opens.
    static constexpr const char* kTrophiesTemplate = "Popups/Proto/UserTrophiesDetails";
    static constexpr const char* kDeckSlotTemplate = "Slots/Final/StatsExpSlot";

    // This and velinaButton get the same action in every form: closing the card in the friend
    // form, the opener's cancel action in the player forms.
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::Button> velinaButton;
    // In the player forms this is the add-friend button, and it disappears after one press.
    platform::Ref<platform::Button> confirmButton;
    // Used in the friend form only; the player forms hide it.
    platform::Ref<platform::Button> cancelButton;
    platform::Ref<platform::Text> confirmButtonLabel;
    platform::Ref<platform::Text> cancelButtonLabel;
    platform::Ref<platform::Button> viewBoardButton;
    platform::Ref<platform::Text> playerName;
    platform::Ref<platform::Text> playerLevel;
    platform::Ref<platform::Image> playerAvatar;
    platform::Ref<platform::Image> eloImage;
    platform::Ref<platform::Image> playerMedal;
    platform::Ref<platform::GameObject> scrollContent;
    platform::Ref<platform::Button> trophyDetailsButton;
    // Runs parallel to trophyIconParents: index i in both is showcase place i, and the parent is
    // what gets shown or hidden.
    std::vector<platform::Ref<platform::Image>> trophyIcons;
    std::vector<platform::Ref<platform::GameObject>> trophyIconParents;
    platform::Ref<platform::Text> scoreLabel;
    // The deck rows made by ShowDecks, kept so that the next call can destroy them.
    std::vector<platform::Ref<platform::GameObject>> expansionsList;

    // Covers the references a template supplies. The deck rows and the stored showcase are filled
    // at run time, so they are not visited.
    template <class V>
    void VisitFields(V& v) {
        v("closeButton", closeButton);
        v("velinaButton", velinaButton);
        v("confirmButton", confirmButton);
        v("cancelButton", cancelButton);
        v("confirmButtonLabel", confirmButtonLabel);
        v("cancelButtonLabel", cancelButtonLabel);
        v("viewBoardButton", viewBoardButton);
        v("playerName", playerName);
        v("playerLevel", playerLevel);
        v("playerAvatar", playerAvatar);
        v("eloImage", eloImage);
        v("playerMedal", playerMedal);
        v("scrollContent", scrollContent);
        v("trophyDetailsButton", trophyDetailsButton);
        v("trophyIcons", trophyIcons);
        v("trophyIconParents", trophyIconParents);
        v("scoreLabel", scoreLabel);
    }

    // Friend form (the profile's friends and requests).
    void Init(Action confirmEvent, Action cancelEvent, const GenericFriendsServices::Friend& friendEntry,
              FriendStatus status);
    // Game-player form; isFriend: no add-friend button wanted.
    void Init(Action confirmEvent, Action cancelEvent, const PlayerInfo& playerInfo,
              const AsyncGamePlayer& player, bool isFriend, std::optional<std::string> snapshot);
    // Leaderboard form.
    void Init(Action confirmEvent, Action cancelEvent, const PlayerInfo& playerInfo,
              const std::string& playerId, const std::string& playerDisplayName,
              const std::string& avatarCode, int32_t score, bool isFriend,
              Verdax::LeaderboardType leaderboardType, std::optional<std::string> snapshot);
    // Lets an opener that knows only the base type fill the card; the AsyncGamePlayer argument
    // picks the game-player form.
    void InitForPlayer(Action confirmEvent, Action cancelEvent, const PlayerInfo& info,
                       const AsyncGamePlayer& player, bool isFriend,
                       std::optional<std::string> snapshot) override {
        Init(std::move(confirmEvent), std::move(cancelEvent), info, player, isFriend, std::move(snapshot));
    }
    // Bound to both closing buttons in the friend form. In the player forms nothing here calls it,
    // so the opener's actions have to close the card.
    void Close();

    // Opens the inspect view of a board text; false (with the error shown) when the text is no board.
    static bool ViewBoard(const std::string& snapshot);

private:
    // False when this is a second card, which is then destroyed.
    bool TryOpen();
    // Wiring common to the two player forms. It leaves the confirm button's visibility to the
    // caller, which decides it with OffersAddFriend.
    void BindPlayerButtons(Action confirmEvent, Action cancelEvent);
    // The avatar index and guest flag come from the caller, since each form learns them from a
    // different source.
    void ShowProfile(const PlayerInfo& info, const std::vector<int32_t>& showcase, int32_t avatarIndex,
                     bool guest, const std::string& name);
    void ShowDecks(const PlayerInfo& info);
    // Hides the button when the showcase holds nothing to show, so the popup is never opened from
    // an empty one.
    void ShowTrophyDetails(const std::vector<int32_t>& showcase);
    void ShowViewBoard(bool shown, const std::string& snapshot);

    // Read when the details button is pressed, so a later ShowTrophyDetails changes what the popup
    // shows.
    std::vector<int32_t> detailsShowcase_;
};
