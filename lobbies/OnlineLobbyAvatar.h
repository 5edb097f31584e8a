#pragma once

#include "backend/LobbyAvatarBadge.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

// A lobby page that can turn a guest account into a full one; the avatar widget of that page hands a
// guest's click to it.
class OnlineLobbyRef : public platform::Component {
public:
    virtual void GoConvert() = 0;
};

// The avatar button of the lobbies: opens the profile, or for a guest the account conversion of the page
// that holds it. The friend-request poll lights its badge.
class OnlineLobbyAvatar : public platform::Component, public ILobbyAvatarBadge {
public:
    static constexpr const char* kProfilePage = "Pages/Final/Profile";

    platform::Ref<platform::Image> playerAvatar;
    platform::Ref<platform::Button> myButton;
    platform::Ref<platform::GameObject> notificationsGo;
    platform::Ref<platform::GameObject> profileParent;
    platform::Ref<OnlineLobbyRef> lobbyRef;  // none outside the older online lobby
    platform::Ref<platform::Animator> animator;

    template <class V>
    void VisitFields(V& v) {
        v("playerAvatar", playerAvatar);
        v("myButton", myButton);
        v("notificationsGo", notificationsGo);
        v("profileParent", profileParent);
        v("lobbyRef", lobbyRef);
        v("animator", animator);
    }

    void OnClick();
    platform::GameObject* NotificationsBadge() override { return notificationsGo.Get(); }

protected:
    void Awake() override;
};
