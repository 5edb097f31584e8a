#include "match/MatchPlaceholderViews.h"

#include <string>

#include "app/LocalizationManager.h"
#include "platform/PlayerPrefs.h"

namespace {

void SetText(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.Get()) t->SetText(text);
}

std::string FinalScoreLine(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot) {
    return LocalizationManager::LocalizedString(kMatchFinalScoreKey) + " " +
           std::to_string(FinalScore(snapshot));
}

void Bind(const platform::Ref<platform::Button>& button, const platform::Object& owner,
          std::function<void()> action) {
    platform::Button* b = button.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(owner, [action = std::move(action)] {
        if (action) action();
    });
}

}  // namespace

int32_t FinalScore(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot) {
    return snapshot.Player().PlayerScore() + snapshot.Player().PlayerScoreRef().ErrorScore();
}

void MatchScoreHud::Init(const Snapshot& snapshot, bool, ZEVGraphicBoardManager*) {
    UpdateGraphicWithSnapshot(snapshot, false);
}

void MatchScoreHud::UpdateGraphicWithSnapshot(const Snapshot& snapshot, bool isEndGame) {
    if (!snapshot) return;
    const int32_t turn = snapshot->TurnIndex();
    const int32_t turns = snapshot->MaxTurnIndex();
    if (turn >= turns)
        SetText(turnText, LocalizationManager::LocalizedString("TURN_END"));
    else
        SetText(turnText, LocalizationManager::LocalizedString("TURN_INDEX_LABEL") + " " +
                              std::to_string(turn + 1) + " / " + std::to_string(turns));
    const int32_t score = isEndGame ? FinalScore(*snapshot) : snapshot->Player().PlayerScore();
    SetText(scoreText, LocalizationManager::LocalizedString(kMatchScoreKey) + " " + std::to_string(score));
}

bool MatchScoreHud::EndTurnGoalScoreAnimation(const ZEV::CauseManagement::ConsequencePtr&, bool) {
    return false;
}

void MatchScorePopup::Init(IMatchController&, const Snapshot& snapshot) {
    shown = snapshot;
}

void MatchScorePopup::UpdateGraphicWithSnapshot(const Snapshot& snapshot) {
    shown = snapshot;
}

void MatchScorePopup::UpdateErrors(const ZEV::PublicAndInterfaces::IReadonlyMatchState&,
                                   int32_t permanentErrorsScore) {
    permanentErrors = permanentErrorsScore;
}

void MatchCountUp::Init(const ConsequencePtr& consequence, ZEVGraphicBoardManager*, IMatchController&,
                        ZEVGraphicScoreManager*) {
    if (consequence) Show(consequence);
}

void MatchCountUp::Show(const ConsequencePtr& consequence) {
    if (!consequence || !consequence->linkedSnapshot) return;
    gameObject().SetActive(true);
    SetText(scoreText, FinalScoreLine(*consequence->linkedSnapshot));
}

platform::Routine MatchCountUp::AnimateGameOver(ConsequencePtr consequence) {
    Show(consequence);
    co_return;
}

platform::Routine MatchCountUp::AnimateGameOverInstant(ConsequencePtr consequence) {
    Show(consequence);
    co_return;
}

void MatchResultPopup::Init(const Snapshot& snapshot, std::function<void()> menuAndDelete,
                            IMatchController&) {
    if (snapshot) SetText(scoreText, FinalScoreLine(*snapshot));
    Bind(menuButton, *this, std::move(menuAndDelete));
}

void MatchShareScreen::Init(const Snapshot& snapshot, std::function<void()> onBack, IMatchController&) {
    if (snapshot) SetText(scoreText, FinalScoreLine(*snapshot));
    platform::Ref<MatchShareScreen> self(this);
    Bind(backButton, *this, [self, onBack = std::move(onBack)] {
        if (self) self->gameObject().SetActive(false);
        if (onBack) onBack();
    });
    gameObject().SetActive(true);
}

void MatchScoreHud::SwitchMode(int32_t currentTurn) {
    const int32_t proview = platform::PlayerPrefs::GetInt("PROVIEW") == 1 ? 0 : 1;
    platform::PlayerPrefs::SetInt("PROVIEW", proview);
    if (proviewParent) proviewParent->gameObject().SetActive(proview == 1);
    if (baseParent) baseParent->gameObject().SetActive(proview == 0);
    for (int32_t i = 0; i < 7 && i < currentTurn && static_cast<size_t>(i) < turnParents.size(); ++i)
        if (turnParents[static_cast<size_t>(i)]) turnParents[static_cast<size_t>(i)]->SetTrigger("Pass");
}
