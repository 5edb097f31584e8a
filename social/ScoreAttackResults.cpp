#include "social/ScoreAttackResults.h"

#include "app/menu/MenuLogic.h"
#include "backend/OnlineManager.h"
#include "match/ZEVBridge.h"
#include "platform/ComponentRegistry.h"
#include "platform/Debug.h"
#include "platform/Object.h"

namespace {

// The menu's networking error when the menu is open; in a match, the match's error popup, which also leads
// back to the menu.
void ShowNetworkingError(PelkorError error) {
    if (MenuLogic* menu = MenuLogic::Instance()) return menu->OpenNetworkingErrorPopup(error);
    if (auto* bridge = platform::Object::FindObjectOfType<ZEVBridge>(true))
        return bridge->OpenErrorPopup(error);
    platform::Debug::LogError("No screen to show the networking error " + ZEV::Rules::EnumName(error));
}

}  // namespace

void ScoreAttackResults::Init(const GameInstance&, std::function<void()> gameOverInit, ErrorCallback callback,
                              int32_t finalScore) {
    score = finalScore;
    hasSkipped = false;
    gameOverInit_ = std::move(gameOverInit);
    if (skipRewardButton) {
        skipRewardButton->onClick.RemoveListeners(*this);
        skipRewardButton->onClick.AddListener(*this, [this] {
            hasSkipped = true;
            skipRewardButton->gameObject().SetActive(false);
        });
    }
    if (acknowledgeButton) {
        acknowledgeButton->onClick.RemoveListeners(*this);
        acknowledgeButton->onClick.AddListener(*this, [this] {
            if (gameOverInit_) gameOverInit_();
            gameObject().SetActive(false);
        });
    }
    if (scoreLabel) scoreLabel->SetText(": " + std::to_string(score));
    if (callback) callback(nullptr);
}

platform::Routine ScoreAttackResults::GetOnlinePlayerInfo(std::function<void()> callback) {
    const auto id = OnlineManager::AuthenticatedPlayFabID();
    if (!id) {
        ShowNetworkingError(PelkorError::NOTAUTHENTICATED);
        co_return;
    }
    platform::Ref<ScoreAttackResults> self(this);
    OnlineManager::GetPlayerInfo(*id, [self, callback](PelkorResult error, const PlayerInfo& info) {
        if (!self) return;
        if (!error) {
            self->postPlayerInfos = info;
            if (callback) callback();
            return;
        }
        if (error->type == PelkorError::GS_THROTTLE) {
            self->StartCoroutine(OnlineManager::WaitForResend([self, callback] {
                if (self) self->StartCoroutine(self->GetOnlinePlayerInfo(callback));
            }));
            return;
        }
        ShowNetworkingError(error->type);
    });
}

void ScoreAttackResults::Show() {
    if (leaderboardLoadingPatch) leaderboardLoadingPatch->SetActive(false);
    gameObject().SetActive(true);
}

void RegisterScoreAttackResults() {
    static const bool registered = [] {
        platform::ComponentRegistry::Register<ScoreAttackResults>("ScoreAttackResults");
        return true;
    }();
    (void)registered;
}
