/*
 * Fills a score row in two steps: Init prepares it for its kind of player, then RefreshGraphic
 * writes a board entry or the empty state. Init has to come first, because the local player's row
 * keeps Init's name and avatar when there is no entry.
 */
#include "lobbies/ScoreUserSlot.h"

#include "app/DataManager.h"
#include "app/ZEVGraphicHelper.h"
#include "backend/OnlineManager.h"

namespace {

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

}  // namespace

void ScoreUserSlot::Init(bool online) {
    if (platform::GameObject* icon = bestPlayerIcon.Get()) icon->SetActive(!isLocalPlayer);
    if (!isLocalPlayer) return;
    if (platform::Image* image = playerAvatar.Get())
        image->sprite = ZEVGraphicHelper::GetPlayerAvatar(
            online ? DataManager::GamePlayerPrefs::LastAvatarOnline() : 0, !online);
    // Online without a display name leaves the label blank; offline shows "-".
    SetText(username, online ? OnlineManager::AuthenticatedDisplayedName().value_or("") : kNoName);
}

void ScoreUserSlot::RefreshGraphic(const Verdax::LeaderboardManager::NewPlayerEntry* entry) {
    if (entry) {
        SetText(score, std::to_string(entry->score));
        SetText(username, entry->displayName);
        if (platform::Image* image = playerAvatar.Get())
            image->sprite = ZEVGraphicHelper::GetPlayerAvatar(entry->avatarCode, false);
        return;
    }
    // Only the best player's row falls back to the default avatar and "-".
    if (!isLocalPlayer) {
        if (platform::Image* image = playerAvatar.Get())
            image->sprite = ZEVGraphicHelper::GetPlayerAvatar(0, true);
        SetText(username, kNoName);
    }
    SetText(score, kNoScore);
}
