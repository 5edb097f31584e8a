/*
 * Fills one player row from a leaderboard entry, a friend or an online-game player, and opens that
 * player's card on a tap. The leaderboard and friend forms write their widgets at once, while the
 * game-player form waits for a player-info reply before it writes most of them. Both tap paths end
 * in ShowUserCard, which gets its card from OpenPopup; that leaves the card in popupRef, where
 * ClosePopup finds it. Callbacks that need the row hold a Ref and look it up again when they run,
 * because the row may be gone by then.
 */
#include "social/FriendGraphicSlot.h"

#include "app/AppLog.h"
#include "app/ExpHelpers.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/events/OnlineManagerFriendsServices.h"
#include "platform/Resources.h"
#include "social/PlayerRowPlan.h"
#include "social/UserCard.h"

using platform::GameObject;
using platform::Object;
using Verdax::LeaderboardManager;

namespace {

std::string OwnId() {
    return OnlineManager::AuthenticatedPlayerId().value_or("");
}

}  // namespace

// Emptying the list after destroying its nodes lets a row be filled again without touching the
// same nodes twice.
void FriendGraphicSlot::ClearInstantiated() {
    for (const auto& node : instantiated) Object::Destroy(node);
    instantiated.clear();
}

// PlanShowcase decides which places are shown and with which sprite. The parents and the icons are
// separate lists that may be shorter than the plan or hold empty entries, so each index is checked
// against its own list.
void FriendGraphicSlot::SetShowcase(const std::vector<int32_t>& ids) {
    const std::vector<ShowcasePlace> places = PlanShowcase(ids);
    for (size_t i = 0; i < places.size(); ++i) {
        if (i < trophyIconParents.size() && trophyIconParents[i])
            trophyIconParents[i]->SetActive(places[i].shown);
        // A hidden place keeps its old sprite; only its parent is switched off.
        if (places[i].shown && i < trophyIcons.size() && trophyIcons[i])
            trophyIcons[i]->sprite = places[i].sprite;
    }
}

// Everything here happens before the call returns, including `loaded`, which does not wait for any
// request. Player info is fetched only when the row is tapped.
void FriendGraphicSlot::Init(const LeaderboardManager::NewPlayerEntry& player,
                             Verdax::LeaderboardType leaderboardType,
                             const std::vector<std::string>* friendIds, std::function<void()> loaded) {
    ClearInstantiated();
    if (displayName) displayName->SetText(player.displayName);
    if (playerMedal) playerMedal->sprite = MedalSpriteForExp(player.exp);
    if (scoreText) scoreText->SetText(std::to_string(player.score));
    if (rankText) rankText->SetText("#" + std::to_string(player.rank));
    SetShowcase({player.trophiesShowcase.begin(), player.trophiesShowcase.end()});
    // A null list leaves the button and its listeners as they are.
    if (friendIds && myButton) {
        // Worked out once, when the row is filled: a card opened later shows the friendship as it
        // stood then.
        const bool isFriend = IsFriendOrSelf(player.id, *friendIds, OwnId());
        platform::Ref<FriendGraphicSlot> self(this);
        // A row can be filled more than once; without this, one tap would run a listener for each
        // earlier fill as well.
        myButton->onClick.RemoveAllListeners();
        // The entry is captured by value, since the caller's reference need not outlive this call
        // while the tap can come much later.
        myButton->onClick.AddListener(*this, [self, player, leaderboardType, isFriend] {
            OnlineManager::GetPlayerInfo(player.id, [self, player, leaderboardType, isFriend](
                                                        PelkorResult error, const PlayerInfo& info) {
                if (error) {
                    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error->type);
                    return;
                }
                if (FriendGraphicSlot* row = self.Get())
                    row->ShowUserCard(player, leaderboardType, info, isFriend);
            });
        });
    }
    if (addMe) addMe->gameObject().SetActive(false);
    if (requestSent) requestSent->gameObject().SetActive(false);
    // This form passes the avatar code as it is; the friend and game-player forms first convert
    // theirs with AvatarIndexOfCode.
    if (avatar) avatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(player.avatarCode, false);
    // No reward for this board and rank means an empty optional: the block is hidden and its text
    // stays untouched.
    const auto reward = RowRewardText(leaderboardType, player.rank);
    if (pointsGainedText && reward) pointsGainedText->SetText(*reward);
    if (pointsGained) pointsGained->SetActive(reward.has_value());
    if (loaded) loaded();
}

void FriendGraphicSlot::Init(const GenericFriendsServices::Friend& friendEntry, FriendStatus,
                             bool inviteMode) {
    // The row keeps its own copy, so the friend's data stays available after the caller's entry is
    // gone.
    friendRef = friendEntry;
    ClearInstantiated();
    if (avatar)
        avatar->sprite =
            ZEVGraphicHelper::GetPlayerAvatar(AvatarIndexOfCode(friendEntry.avatarCode), friendEntry.isGuest);
    if (inviteSelection) inviteSelection->SetActive(inviteMode);
    SetShowcase(friendEntry.playerInfo.selectedTrophyShowcase);
    if (playerMedal) playerMedal->sprite = MedalSpriteForExp(friendEntry.playerInfo.exp);
}

void FriendGraphicSlot::Init(const AsyncGamePlayer& player, std::optional<std::string> snapshot,
                             bool completed, const std::vector<std::string>* friendIds,
                             ZEV::Rules::Expansion e) {
    // Set before the request, so CompareTo can already order the rows while the replies are
    // pending.
    score = player.score;
    if (dynamicColors) dynamicColors->InitColors(e, false);
    platform::Ref<FriendGraphicSlot> self(this);
    // The reply may come after the caller's list is gone, so the list is copied. The optional
    // keeps "no list" apart from "an empty list": with an empty one the button still gets its
    // card.
    std::optional<std::vector<std::string>> friends;
    if (friendIds) friends = *friendIds;
    OnlineManager::GetPlayerInfo(
        player.id, [self, player, snapshot, completed, friends](PelkorResult error, const PlayerInfo& info) {
            // On an error the row keeps what it showed before, apart from the score field and the
            // colours set above.
            if (error) {
                if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error->type);
                return;
            }
            FriendGraphicSlot* row = self.Get();
            if (!row) return;
            row->ClearInstantiated();
            if (row->inviteSelection) row->inviteSelection->SetActive(false);
            row->SetShowcase(info.trophyShowcase);
            if (row->playerMedal) row->playerMedal->sprite = MedalSpriteForExp(info.exp);
            if (row->displayName) row->displayName->SetText(player.displayName);
            if (row->avatar)
                row->avatar->sprite =
                    ZEVGraphicHelper::GetPlayerAvatar(AvatarIndexOfCode(player.avatarCode), false);
            if (row->scoreText) row->scoreText->SetText(RowScoreText(row->score, player.hasWithdrawn));
            if (row->withdrawn) row->withdrawn->SetActive(player.hasWithdrawn);
            // Without a list the row is complete at this point and its button is not touched.
            if (!friends || !row->myButton) return;
            const bool isFriend = IsFriendOrSelf(player.id, *friends, OwnId());
            const std::optional<std::string> shown = completed ? snapshot : std::nullopt;
            row->myButton->onClick.RemoveAllListeners();
            // The info from this reply is captured, so a tap opens the card directly, with no
            // second request as in the leaderboard form.
            row->myButton->onClick.AddListener(*row, [self, player, info, isFriend, shown] {
                if (FriendGraphicSlot* r = self.Get()) r->ShowUserCard(player, info, isFriend, shown);
            });
        });
}

// Subtracting the two comparisons gives 1, 0 or -1: scores 5 and 3 give 1 - 0 = 1, and -1 against
// 0 gives 0 - 1 = -1. Unlike subtracting the scores themselves, this cannot overflow.
int FriendGraphicSlot::CompareTo(const FriendGraphicSlot* other) const {
    if (!other) return 1;
    return (score > other->score) - (score < other->score);
}

// The flag is read back from the mark, so the two agree after each toggle. A row without a mark
// cannot be selected this way.
void FriendGraphicSlot::Toggle() {
    if (!selectedMark) return;
    selectedMark->SetActive(!selectedMark->activeSelf());
    selected = selectedMark->activeSelf();
}

void FriendGraphicSlot::EnableSelectionMode() {
    if (inviteSelection) inviteSelection->SetActive(true);
}

void FriendGraphicSlot::DebugModeInit() {
    if (displayName) displayName->SetText("username");
    if (selectedMark) selectedMark->SetActive(false);
    selected = false;
}

// Returns null when the template is missing or no card comes out of it, so callers must check.
// Without a menu the template is cloned on its own, with no parent.
UserCard* FriendGraphicSlot::OpenPopup() {
    const GameObject* cardTemplate = platform::Resources::Load<GameObject>(kCardTemplate);
    if (!cardTemplate) {
        AppLog::Error(std::string("FriendGraphicSlot: no ") + kCardTemplate);
        return nullptr;
    }
    MenuLogic* menu = MenuLogic::Instance();
    UserCard* card = menu ? menu->OpenTypedPopup<UserCard>(*cardTemplate, true)
                          : Object::Instantiate(*cardTemplate)->GetComponent<UserCard>();
    if (card) popupRef = platform::Ref<GameObject>(&card->gameObject());
    return card;
}

// The friend request captures only the player's id, so it does not depend on the row. Closing goes
// through the row, which holds the popup reference, and does nothing once the row is gone.
void FriendGraphicSlot::ShowUserCard(const LeaderboardManager::NewPlayerEntry& player,
                                     Verdax::LeaderboardType leaderboardType, const PlayerInfo& info,
                                     bool isFriend) {
    UserCard* card = OpenPopup();
    if (!card) return;
    const std::string id = player.id;
    platform::Ref<FriendGraphicSlot> self(this);
    card->Init([id] { OnlineManager::FriendsServices::SendFriendshipRequest(id, [](const EventAnswer&) {}); },
               [self] {
                   if (FriendGraphicSlot* row = self.Get()) row->ClosePopup();
               },
               info, player.id, player.displayName, std::to_string(player.avatarCode), player.score, isFriend,
               leaderboardType, player.snapshot);
    // The parent is switched on last, after the card has its contents.
    if (GameObject* parent = card->gameObject().parent()) parent->SetActive(true);
}

void FriendGraphicSlot::ShowUserCard(const AsyncGamePlayer& player, const PlayerInfo& info, bool isFriend,
                                     std::optional<std::string> snapshot) {
    UserCard* card = OpenPopup();
    if (!card) return;
    const std::string id = player.id;
    platform::Ref<FriendGraphicSlot> self(this);
    card->Init([id] { OnlineManager::FriendsServices::SendFriendshipRequest(id, [](const EventAnswer&) {}); },
               [self] {
                   if (FriendGraphicSlot* row = self.Get()) row->ClosePopup();
               },
               info, player, isFriend, std::move(snapshot));
    if (GameObject* parent = card->gameObject().parent()) parent->SetActive(true);
}

// The reference is reset after the destroy, so a second call does nothing.
void FriendGraphicSlot::ClosePopup() {
    if (popupRef) Object::Destroy(popupRef);
    popupRef = nullptr;
}
