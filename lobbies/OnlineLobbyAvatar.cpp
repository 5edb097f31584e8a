/*
 * Binds the avatar button so that a click leads a guest to account conversion and others to their
 * profile page.
 */
#include "lobbies/OnlineLobbyAvatar.h"

#include "backend/OnlineManager.h"
#include "platform/Resources.h"

void OnlineLobbyAvatar::Awake() {
    if (!myButton) return;
    myButton->onClick.RemoveAllListeners();
    myButton->onClick.AddListener(*this, [this] { OnClick(); });
}

void OnlineLobbyAvatar::OnClick() {
    if (OnlineManager::AuthenticatedAsGuest()) {
        // A guest without a lobbyRef gets no reaction; the profile stays closed either way.
        if (OnlineLobbyRef* lobby = lobbyRef.Get()) lobby->GoConvert();
        return;
    }
    if (notificationsGo) notificationsGo->SetActive(false);
    const platform::GameObject* page = platform::Resources::Load<platform::GameObject>(kProfilePage);
    if (page && profileParent) platform::Object::Instantiate(*page, profileParent.Get());
}
