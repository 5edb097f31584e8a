/*
 * Fills one row of a game list and passes its tap on to the page. Init settles which game the row
 * shows, reading a local one from its save file, then binds the tap and fills in the cover, names
 * and avatars. The game it stores, together with the online game if there is one, is what OnTap
 * later hands to the lobby, so Init has to come first. A widget that is not set is skipped and the
 * rest of the row is still filled.
 */
#include "lobbies/CustomGameSlot.h"

#include "app/AppLog.h"
#include "app/ColorComponents.h"
#include "app/GameText.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/OnlineManager.h"
#include "lobbies/CustomGamesLobby.h"
#include "platform/Resources.h"
#include "rules/EnumNames.h"

namespace {

// The whole string has to be a number: "12" gives 12, while "12a" stops after two characters and
// gives 0. Text that std::stoi cannot read or that is out of range makes it throw, which also ends
// in 0.
int32_t AvatarOf(const AsyncGamePlayer& seat) {
    const std::string code = seat.avatarCode.value_or("0");
    try {
        size_t used = 0;
        const int value = std::stoi(code, &used);
        if (used == code.size()) return value;
    } catch (const std::exception&) {
    }
    return 0;
}

// Gives null for an index past the end as well as for an unset reference, so the template may hold
// fewer widgets than there are players to list.
template <class T>
T* At(const std::vector<platform::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].Get() : nullptr;
}

}  // namespace

// Five others give "+3". With two or fewer, the comparison keeps the unsigned subtraction from
// wrapping and the result is "+0".
std::string CustomGameSlot::MorePlayersLabel(size_t others) {
    return "+" + std::to_string(others > kListedOthers ? others - kListedOthers : 0);
}

void CustomGameSlot::Init(DataManager::GameInstance game, SlotType slotType,
                          std::shared_ptr<AsynchGame> _onlineGame, bool /*autoOpen*/) {
    onlineGame = std::move(_onlineGame);
    if (!onlineGame) {
        const std::string path = game.savePath;
        const auto text = DataManager::Instance().Folder().ReadAllText(path);
        if (!text || !GameText::StringToConfig(*text, game))
            AppLog::Warning("CustomGameSlot: the save file " + path + " does not read");
        // StringToConfig gets the whole game to fill, so the path is put back afterwards, whether
        // or not the read worked.
        game.savePath = path;
    }
    game_ = std::move(game);
    if (slotType == SlotType::Lobby && myButton) myButton->onClick.AddListener(*this, [this] { OnTap(); });

    const std::string expansion = ZEV::Rules::EnumName(game_.config.availableExpansion);
    if (const platform::GameObject* thumb =
            platform::Resources::Load<platform::GameObject>(kThumbPrefix + expansion);
        thumb && expansionCover)
        platform::Object::Instantiate(*thumb, expansionCover.Get());

    const std::string avatar =
        ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
    if (!onlineGame) {
        if (thisPlayerText)
            thisPlayerText->SetText(OnlineManager::HasAuthenticatedPlayer()
                                        ? OnlineManager::AuthenticatedDisplayedName().value_or("")
                                        : LocalizationManager::LocalizedString("GAMESLOT_PLAYER_LOCAL"));
        if (thisPlayerAvatar) thisPlayerAvatar->sprite = avatar;
    } else {
        const auto localId = OnlineManager::AuthenticatedPlayerId();
        const std::vector<AsyncGamePlayer> seats = onlineGame->ExpectedPlayers();
        std::vector<const AsyncGamePlayer*> others;
        for (const AsyncGamePlayer& seat : seats) {
            // Without a known local id, each seat counts as another player.
            if (localId && seat.id == *localId) {
                if (thisPlayerText) thisPlayerText->SetText(seat.displayName);
            } else {
                others.push_back(&seat);
            }
        }
        if (thisPlayerAvatar) thisPlayerAvatar->sprite = avatar;
        const std::string ownerId = onlineGame->Owner ? onlineGame->Owner->id : std::string();
        for (size_t i = 0; i < others.size() && i < kListedOthers; ++i) {
            if (auto* widget = At(invitedPlayers, i)) widget->SetActive(true);
            if (auto* label = At(invitedPlayersText, i)) label->SetText(others[i]->displayName);
            if (auto* image = At(invitedPlayersAvatars, i))
                image->sprite = ZEVGraphicHelper::GetPlayerAvatar(AvatarOf(*others[i]), false);
            if (auto* mark = At(ownerIcons, i)) mark->SetActive(!ownerId.empty() && others[i]->id == ownerId);
        }
        if (morePlayers) morePlayers->SetActive(others.size() > kListedOthers);
        if (morePlayersText && others.size() > kListedOthers)
            morePlayersText->SetText(MorePlayersLabel(others.size()));
    }
    if (dynamicColors) dynamicColors->InitColors(game_.config.availableExpansion, false);
}

void CustomGameSlot::OnTap() {
    CustomGamesLobby* lobby = nullptr;
    // Climbs from the row's own object, so the nearest lobby above it wins; the search among the
    // open screens is only the fallback.
    for (platform::GameObject* node = &gameObject(); node && !lobby; node = node->parent())
        lobby = node->GetComponent<CustomGamesLobby>();
    if (!lobby) lobby = CustomGamesLobby::Find();
    if (lobby) acknowledge = lobby->OpenRow(game_, onlineGame);
}
