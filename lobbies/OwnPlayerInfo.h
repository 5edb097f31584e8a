#pragma once

#include <functional>

#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "backend/PlayerInfo.h"
#include "platform/Ref.h"

// The signed-in player's profile for a daily page: stored in the page's `myInfo`, then `callback`. A
// throttled request waits and asks again; any other error opens the networking error popup.
template <class Page>
void FetchOwnPlayerInfo(Page& page, std::function<void()> callback) {
    const auto id = OnlineManager::AuthenticatedPlayerId();
    if (!id) return;
    platform::Ref<Page> self(&page);
    OnlineManager::GetPlayerInfo(*id, [self, callback](PelkorResult error, const PlayerInfo& info) {
        if (!self) return;
        if (!error) {
            self->myInfo = info;
            if (callback) callback();
        } else if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, callback] {
                if (self) FetchOwnPlayerInfo(*self.Get(), callback);
            }));
        } else if (MenuLogic* menu = MenuLogic::Instance()) {
            menu->OpenNetworkingErrorPopup(error->type);
        }
    });
}
