#pragma once

#include <functional>
#include <string>

#include "match/MatchViews.h"
#include "results/ResultButtonsView.h"

// The result popup of portrait layouts: the final score by category and what to do next. The share card
// lies behind it.
class GameOverPopup : public ZEVGraphicGameOverPopupManager {
public:
    static constexpr const char* kLeaderboardPage = "Pages/Proto/DailyChallenge_IngameLeaderboards";

    ResultButtonsView::ScoreRows scores;
    ResultButtonsView::ResultActions actions;
    platform::Ref<platform::Button> goShareButton;
    platform::Ref<platform::Button> toMenuButton;
    std::vector<platform::Ref<platform::GameObject>> shareOnlyGos;

    template <class V>
    void VisitFields(V& v) {
        scores.VisitFields(v);
        actions.VisitFields(v);
        v("goShareButton", goShareButton);
        v("toMenuButton", toMenuButton);
        v("shareOnlyGos", shareOnlyGos);
    }

    void Init(const Snapshot& snapshot, std::function<void()> menuAndDelete,
              IMatchController& bridge) override;
    // Uncovers the share card.
    void GoShareScreen();
};
