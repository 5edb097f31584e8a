/*
 * A score row whose widgets are handed out by name through VisitFields and then filled by Init and
 * RefreshGraphic. The isLocalPlayer flag must be set before either runs, as both branch on it.
 */
#pragma once

#include "backend/LeaderboardManager.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"

// One score row of the score-attack setup page: the logged-in player's own all-time score, or the best one.
class ScoreUserSlot : public platform::Component {
public:
    static constexpr const char* kNoName = "-";
    static constexpr const char* kNoScore = "--";

    // True keeps the best-player icon hidden and lets Init fill in name and avatar; false leaves
    // those two to RefreshGraphic.
    bool isLocalPlayer = false;  // set on the template
    platform::Ref<platform::Text> username;
    platform::Ref<platform::Text> score;
    platform::Ref<platform::GameObject> bestPlayerIcon;
    platform::Ref<platform::Image> playerAvatar;
    // Init and RefreshGraphic do not touch this widget or the three below it.
    platform::Ref<platform::GameObject> offlineLabel;
    platform::Ref<platform::GameObject> localPlayerIcon;
    platform::Ref<platform::CanvasGroup> canvasGroup;
    platform::Ref<platform::GameObject> loadingPatch;

    // Fields are passed by reference, so a visitor can fill them as well as read them.
    template <class V>
    void VisitFields(V& v) {
        v("isLocalPlayer", isLocalPlayer);
        v("username", username);
        v("score", score);
        v("bestPlayerIcon", bestPlayerIcon);
        v("playerAvatar", playerAvatar);
        v("offlineLabel", offlineLabel);
        v("localPlayerIcon", localPlayerIcon);
        v("canvasGroup", canvasGroup);
        v("loadingPatch", loadingPatch);
    }

    void Init(bool online);
    // None: no entry to show.
    void RefreshGraphic(const Verdax::LeaderboardManager::NewPlayerEntry* entry);
};
