// The score-attack result screen's chain at the end of a match.
#include "app/menu/MenuLogic.h"
#include "app/online/ScoreAttackResultsBase.h"
#include "backend/OnlineManager.h"
#include "match/ZEVBridge.h"
#include "match/ZEVGraphicManager.h"
#include "platform/Debug.h"
#include "platform/Object.h"
#include "platform/Resources.h"

namespace {

// Shows the score-attack results after fetching the online player's info, and deals with errors on
// the way. ScoreAttackResultsInit prepares the screen, whose callback fetches the player info and
// then enters ScoreAttackResultsInitCallback. That either shows the screen, starts the chain again
// after throttling, or opens an error popup.
constexpr const char* kScoreAttackResults = "Prefabs/Gameplay/ScoreAttackResults";

}  // namespace

// Creates the screen on first use and leaves it inactive until the callback shows it. If the
// template is missing the member stays empty, so the next call tries again; callers must handle
// null.
ScoreAttackResultsBase* ZEVGraphicManager::ScoreAttackResults() {
    if (!scoreAttackResultsGo) {
        const auto* screen = platform::Resources::Load<platform::GameObject>(kScoreAttackResults);
        platform::GameObject* parent = popupParent ? popupParent.Get() : &gameObject();
        if (!screen) {
            platform::Debug::LogError("The score-attack result screen's template is missing");
            return nullptr;
        }
        scoreAttackResultsGo = ZEVBridge::InstantiateMenuTemplate(*screen, *parent);
        scoreAttackResultsGo->SetActive(false);
    }
    return scoreAttackResultsGo->GetComponent<ScoreAttackResultsBase>();
}

void ZEVGraphicManager::ScoreAttackResultsInit(GameInstance g, std::function<void()> e, int32_t score) {
    ScoreAttackResultsBase* results = ScoreAttackResults();
    if (!results) {
        // Without the screen the match still ends on the usual views.
        if (e) e();
        return;
    }
    // The callbacks below run later, so they test self again before using the manager.
    platform::Ref<ZEVGraphicManager> self(this);
    results->Init(
        g, e,
        [self, g, e, score](const PelkorErrorOccurence* p) {
            ScoreAttackResultsBase* screen = self ? self->ScoreAttackResults() : nullptr;
            if (!screen) return;
            // The error is copied because the inner callback runs after the player info has been
            // fetched, when p may no longer point to a live object.
            const std::optional<PelkorErrorOccurence> error =
                p ? std::optional<PelkorErrorOccurence>(*p) : std::nullopt;
            self->StartCoroutine(screen->GetOnlinePlayerInfo([self, error, g, e, score] {
                if (self) self->ScoreAttackResultsInitCallback(error ? &*error : nullptr, g, e, score);
            }));
        },
        score);
}

void ZEVGraphicManager::ScoreAttackResultsInitCallback(const PelkorErrorOccurence* p, GameInstance g,
                                                       std::function<void()> e, int32_t score) {
    if (!p) {
        if (ScoreAttackResultsBase* screen = ScoreAttackResults()) screen->Show();
        return;
    }
    // Throttling restarts the whole chain with the same game, callback and score once the wait is
    // over, and this can repeat.
    if (p->type == PelkorError::GS_THROTTLE) {
        platform::Ref<ZEVGraphicManager> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self, g, e, score] {
            if (self) self->ScoreAttackResultsInit(g, e, score);
        }));
        return;
    }
    // The menu's networking error when the menu is there; in the match, the match's own error popup, whose
    // buttons also lead back to the menu.
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->OpenNetworkingErrorPopup(p->type);
    else if (auto* controller = dynamic_cast<ZEVBridge*>(bridge))
        controller->OpenErrorPopup(p->type);
}
