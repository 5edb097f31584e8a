/*
 * Fills the simplest result views of a finished match: a label with the final score and a button
 * that runs the action the caller passed. Both Init methods go through the same helpers, which do
 * nothing when a template leaves the label or button unset.
 */
#include "match/MatchPlaceholderViews.h"

#include <string>

#include "app/LocalizationManager.h"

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
    // Init may run again on the same view; without this, one click would also run the actions of
    // earlier calls.
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(owner, [action = std::move(action)] {
        // An empty std::function throws when called, so a missing action makes the click do
        // nothing.
        if (action) action();
    });
}

}  // namespace

int32_t FinalScore(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot) {
    // The error score is added with the sign it comes with.
    return snapshot.Player().PlayerScore() + snapshot.Player().PlayerScoreRef().ErrorScore();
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
        // The reference is tested at click time, and the screen is hidden before onBack runs.
        if (self) self->gameObject().SetActive(false);
        if (onBack) onBack();
    });
    gameObject().SetActive(true);
}
