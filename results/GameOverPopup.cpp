/*
 * Fills the result popup and wires its buttons, activating the node last. The button plan comes
 * from the current context, and the scores are shown only when there is a snapshot.
 */
#include "results/GameOverPopup.h"

using namespace ResultButtonsView;

void GameOverPopup::Init(const Snapshot& snapshot, std::function<void()> menuAndDelete,
                         IMatchController& bridge) {
    IMatchController* controller = &bridge;
    if (snapshot) scores.Show(ResultCard::Plan(*snapshot));
    const ResultButtons::Plan plan = ResultButtons::Popup(CurrentContext());

    Rebind(toMenuButton, *this, [menuAndDelete] {
        if (menuAndDelete) menuAndDelete();
    });
    actions.BindRetries(plan, *this, controller);
    actions.BindInvite(plan, *this, snapshot, controller);
    SetShown(goShareButton, plan.share);
    // The click handler runs later, so it holds a reference it can test instead of a bare this.
    platform::Ref<GameOverPopup> self(this);
    Rebind(goShareButton, *this, [self] {
        if (self) self->GoShareScreen();
    });
    for (const auto& node : shareOnlyGos)
        if (node) node->SetActive(true);
    actions.BindLeaderboards(plan, *this, kLeaderboardPage, menuAndDelete, controller);
    gameObject().SetActive(true);
}

void GameOverPopup::GoShareScreen() {
    gameObject().SetActive(false);
}
