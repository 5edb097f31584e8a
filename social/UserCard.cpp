/*
 * Fills another player's card in one of three forms, each an Init overload. Each form first lets
 * TryOpen turn away a second card, then wires the buttons, then draws the profile through the same
 * helpers. Button listeners are replaced, not added to, so a card can be filled again. The trophy
 * button reads the showcase kept in the card when it is pressed, while the board button carries
 * its own copy of the board text and hands it to the game data for the inspect view.
 */
#include "social/UserCard.h"

#include "app/AppLog.h"
#include "app/DataManager.h"
#include "app/ExpHelpers.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/expansion/ExpansionExpSlot.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/InitHelper.h"
#include "app/startup/LoadingScreenManager.h"
#include "backend/OnlineManager.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"
#include "social/LabelText.h"
#include "social/PlayerRowPlan.h"
#include "social/ProfilePlan.h"
#include "social/UserCardPlan.h"
#include "social/UserTrophiesDetails.h"

using platform::GameObject;
using platform::Object;

namespace {

// Switches the button's parent, so whatever surrounds the button goes with it; a button without a
// parent is switched itself.
void ShowHolder(const platform::Ref<platform::Button>& button, bool shown) {
    if (!button) return;
    GameObject* holder = button->gameObject().parent();
    (holder ? holder : &button->gameObject())->SetActive(shown);
}

void ShowHolder(const platform::Ref<platform::Text>& label, bool shown) {
    if (!label) return;
    GameObject* holder = label->gameObject().parent();
    (holder ? holder : &label->gameObject())->SetActive(shown);
}

void Rebind(const platform::Ref<platform::Button>& button, platform::Component& owner,
            std::function<void()> action) {
    if (!button) return;
    // Clearing first keeps one action per button when a card is initialised twice; otherwise a
    // press would run both the old and the new one.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(action));
}

}  // namespace

bool UserCard::TryOpen() {
    // The count includes this card, so one is the normal case and two means another card was there
    // already. The newcomer goes, and its Init must return at once without touching anything else.
    if (Object::FindObjectsOfType<UserCard>(true).size() > 1) {
        Object::Destroy(&gameObject());
        return false;
    }
    return true;
}

void UserCard::Init(Action confirmEvent, Action cancelEvent,
                    const GenericFriendsServices::Friend& friendEntry, FriendStatus status) {
    if (!TryOpen()) return;
    // Here the card closes itself; in the player forms these two buttons run the opener's cancel
    // action instead.
    Rebind(closeButton, *this, [this] { Close(); });
    Rebind(velinaButton, *this, [this] { Close(); });
    Rebind(confirmButton, *this, confirmEvent);
    Rebind(cancelButton, *this, cancelEvent);
    // The same list feeds the icons and the details popup, unlike the player forms, which draw the
    // icons from trophyShowcase and the details from selectedTrophyShowcase.
    const std::vector<int32_t>& showcase = friendEntry.playerInfo.selectedTrophyShowcase;
    ShowProfile(friendEntry.playerInfo, showcase, AvatarIndexOfCode(friendEntry.avatarCode), false,
                friendEntry.displayName);
    ShowTrophyDetails(showcase);
    const CardButtonsPlan buttons = PlanFriendCardButtons(status);
    // An unset value differs from false: unset leaves the holder as the template has it, false
    // hides it.
    if (buttons.confirmShown) ShowHolder(confirmButton, *buttons.confirmShown);
    if (!buttons.confirmLabel.empty()) ShowKey(confirmButtonLabel.Get(), buttons.confirmLabel);
    if (buttons.cancelShown) ShowHolder(cancelButton, *buttons.cancelShown);
    if (!buttons.cancelLabel.empty()) ShowKey(cancelButtonLabel.Get(), buttons.cancelLabel);
}

void UserCard::BindPlayerButtons(Action confirmEvent, Action cancelEvent) {
    Rebind(closeButton, *this, cancelEvent);
    Rebind(velinaButton, *this, cancelEvent);
    // The action may close the card, so the card is looked up through this reference afterwards
    // and checked, rather than reached through a captured this.
    platform::Ref<UserCard> self(this);
    // One press only: the request goes once.
    Rebind(confirmButton, *this, [self, confirmEvent] {
        if (confirmEvent) confirmEvent();
        // Hides the button alone, not its holder, and only after the action has run.
        if (UserCard* card = self.Get(); card && card->confirmButton)
            card->confirmButton->gameObject().SetActive(false);
    });
    if (cancelButton) ShowHolder(cancelButton, false);
    ShowKey(confirmButtonLabel.Get(), "FRIENDSLIST_BTN_ADD");
}

void UserCard::Init(Action confirmEvent, Action cancelEvent, const PlayerInfo& playerInfo,
                    const AsyncGamePlayer& player, bool isFriend, std::optional<std::string> snapshot) {
    if (!TryOpen()) return;
    BindPlayerButtons(std::move(confirmEvent), std::move(cancelEvent));
    // With nobody signed in the own id becomes an empty string, which matches no real player id,
    // so only the friend and guest tests can then refuse the offer.
    ShowHolder(confirmButton,
               OffersAddFriend(isFriend, player.id, OnlineManager::AuthenticatedPlayerId().value_or(""),
                               OnlineManager::AuthenticatedAsGuest()));
    // A player who withdrew or has not sent a score gets neither a score line nor a board button,
    // even when a snapshot was passed.
    const bool scored = !player.hasWithdrawn && player.hasSentScore;
    // The empty fallback is never opened: a missing snapshot already fails the test in the first
    // argument.
    ShowViewBoard(scored && IsViewableSnapshot(snapshot), snapshot.value_or(""));
    ShowProfile(playerInfo, playerInfo.trophyShowcase, AvatarIndexOfCode(player.avatarCode), player.isGuest,
                player.displayName);
    if (scoreLabel) {
        ShowHolder(scoreLabel, scored);
        if (scored) scoreLabel->SetText(std::to_string(player.score));
    }
    ShowDecks(playerInfo);
    ShowTrophyDetails(playerInfo.selectedTrophyShowcase);
}

void UserCard::Init(Action confirmEvent, Action cancelEvent, const PlayerInfo& playerInfo,
                    const std::string& playerId, const std::string& playerDisplayName,
                    const std::string& avatarCode, int32_t score, bool isFriend,
                    Verdax::LeaderboardType leaderboardType, std::optional<std::string> snapshot) {
    if (!TryOpen()) return;
    BindPlayerButtons(std::move(confirmEvent), std::move(cancelEvent));
    ShowHolder(confirmButton,
               OffersAddFriend(isFriend, playerId, OnlineManager::AuthenticatedPlayerId().value_or(""),
                               OnlineManager::AuthenticatedAsGuest()));
    // This form also needs the global switch; the game-player form goes by the score and the
    // snapshot alone.
    ShowViewBoard(IsViewableSnapshot(snapshot) && InitHelper::viewboardEnabled, snapshot.value_or(""));
    // Leaderboard entries carry no guest flag: guests hold no ranked scores.
    ShowProfile(playerInfo, playerInfo.trophyShowcase, AvatarIndexOfCode(avatarCode), false,
                playerDisplayName);
    if (scoreLabel)
        scoreLabel->SetText(LocalizationManager::LocalizedString(LeaderboardScoreKey(leaderboardType)) +
                            ": " + std::to_string(score));
    ShowDecks(playerInfo);
    ShowTrophyDetails(playerInfo.selectedTrophyShowcase);
}

void UserCard::ShowProfile(const PlayerInfo& info, const std::vector<int32_t>& showcase, int32_t avatarIndex,
                           bool guest, const std::string& name) {
    // Level text and medal both come from this one value, so they cannot disagree.
    const int32_t level = ExpHelpers::CalculateLevel(info.exp);
    if (playerAvatar) playerAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(avatarIndex, guest);
    if (playerLevel) playerLevel->SetText(std::to_string(level));
    if (playerName) playerName->SetText(name);
    const std::vector<ShowcasePlace> places = PlanShowcase(showcase);
    for (size_t i = 0; i < places.size(); ++i) {
        // The icon and parent lists are checked separately, so a template with fewer of either
        // just shows fewer places.
        if (i < trophyIconParents.size() && trophyIconParents[i])
            trophyIconParents[i]->SetActive(places[i].shown);
        // A hidden place keeps its old sprite, which does no harm while its parent is off.
        if (places[i].shown && i < trophyIcons.size() && trophyIcons[i])
            trophyIcons[i]->sprite = places[i].sprite;
    }
    if (playerMedal) playerMedal->sprite = MedalSprite(level);
}

void UserCard::ShowDecks(const PlayerInfo& info) {
    // Slots from an earlier call are destroyed before the list is cleared; clearing first would
    // lose the only record of them and leave old rows on the card.
    for (const auto& slot : expansionsList) Object::Destroy(slot);
    expansionsList.clear();
    for (const DeckRow& row : PlanDeckRows(info.deckExp)) {
        const GameObject* slotTemplate = platform::Resources::Load<GameObject>(row.templateName);
        // A missing template drops only its own row, while a missing scroll area drops them all.
        if (!slotTemplate || !scrollContent) continue;
        GameObject* slot = Object::Instantiate(*slotTemplate, scrollContent.Get());
        // Recorded before the component lookup, so even a slot without an ExpansionExpSlot is
        // removed on the next call.
        expansionsList.emplace_back(slot);
        if (auto* exp = slot->GetComponent<ExpansionExpSlot>())
            exp->InitGraphic({ExpHelpers::CalculateDeckLevel(row.experience), row.experience, row.expansion});
    }
}

void UserCard::ShowTrophyDetails(const std::vector<int32_t>& showcase) {
    // Copied into the card because the listener runs later, when the caller's vector may be gone.
    detailsShowcase_ = showcase;
    ShowHolder(trophyDetailsButton, HasShowcase(showcase));
    if (!trophyDetailsButton || !HasShowcase(showcase)) return;
    trophyDetailsButton->onClick.RemoveAllListeners();
    trophyDetailsButton->onClick.AddListener(*this, [this] {
        const GameObject* popupTemplate = platform::Resources::Load<GameObject>(kTrophiesTemplate);
        MenuLogic* menu = MenuLogic::Instance();
        if (!popupTemplate) return AppLog::Error(std::string("UserCard: no ") + kTrophiesTemplate);
        // With a menu the popup goes through the menu's own popup handling; without one it is
        // created directly. Either way the result is null when the template lacks the component,
        // hence the check below.
        UserTrophiesDetails* details =
            menu ? menu->OpenTypedPopup<UserTrophiesDetails>(*popupTemplate, false)
                 : Object::Instantiate(*popupTemplate)->GetComponent<UserTrophiesDetails>();
        if (details) details->Init(detailsShowcase_);
    });
}

void UserCard::ShowViewBoard(bool shown, const std::string& snapshot) {
    ShowHolder(viewBoardButton, shown);
    if (!shown) return;
    // The text is captured by value, since the press comes after the caller's string has gone out
    // of scope.
    Rebind(viewBoardButton, *this, [snapshot] { ViewBoard(snapshot); });
}

bool UserCard::ViewBoard(const std::string& snapshot) {
    DataManager& data = DataManager::Instance();
    // Parsed into a local first, so a text that cannot be read leaves the current game untouched.
    GameInstance game;
    if (const GameText::ConfigRead read = data.StringToConfig(snapshot, game); !read) {
        AppLog::Error("UserCard: the board cannot be read: " + read.error);
        if (MenuLogic* menu = MenuLogic::Instance())
            menu->OpenNetworkingErrorPopup(PelkorError::INVALID_ENTRY, [] {
                // The menu is fetched again when the popup is answered, as it may have been
                // replaced since the popup opened.
                if (MenuLogic* open = MenuLogic::Instance()) open->ClosePopup();
            });
        return false;
    }
    // Set after the read, so it stands whatever the text held.
    game.type = MatchType::Inspect;
    // Stored before the loading screen is shown, because that call reads the expansion from
    // CurrentGame; the local is moved from and must not be used after this.
    data.CurrentGame = std::move(game);
    data.inspectLoad = snapshot;
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
    return true;
}

void UserCard::Close() {
    // Hidden first, so the card leaves the screen at once, however soon the destruction itself
    // takes place.
    gameObject().SetActive(false);
    Object::Destroy(&gameObject());
}
