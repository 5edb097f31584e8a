#pragma once

#include <cstdint>
#include <functional>

#include "match/MatchViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The smallest score and end-of-match views, standing in until the scoring screens bring theirs: the turn
// counter and the score, a panel with the final score, and the buttons that leave the match. Their
// templates say on screen what each stands in for.

inline constexpr const char* kMatchScoreKey = "MATCH_SCORE_LABEL";
inline constexpr const char* kMatchFinalScoreKey = "MATCH_FINAL_SCORE";
inline constexpr const char* kMatchHudPlaceholderKey = "MATCH_HUD_PLACEHOLDER";
inline constexpr const char* kMatchResultsPlaceholderKey = "MATCH_RESULTS_PLACEHOLDER";
inline constexpr const char* kMatchMenuKey = "MATCH_BTN_MENU";
inline constexpr const char* kMatchBackKey = "MENU_BTN_BACK";

// The score of a finished board: its points and its errors.
int32_t FinalScore(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot);

class MatchScoreHud : public ZEVGraphicScoreManager {
public:
    platform::Ref<platform::Text> turnText;
    platform::Ref<platform::Text> scoreText;

    template <class V>
    void VisitFields(V& v) {
        ZEVGraphicScoreManager::VisitFields(v);
        v("turnText", turnText);
        v("scoreText", scoreText);
    }

    void Init(const Snapshot& snapshot, bool isLandscape, ZEVGraphicBoardManager* board) override;
    // "Round n / m", then the last round's label; the score, with the errors once the match is over.
    void UpdateGraphicWithSnapshot(const Snapshot& snapshot, bool isEndGame) override;
    // It has no goal chips to animate.
    bool EndTurnGoalScoreAnimation(const ZEV::CauseManagement::ConsequencePtr& consequence,
                                   bool isGameOver) override;
    void SwitchMode(int32_t currentTurn) override;
};

// Keeps what it is told; nothing opens it yet.
class MatchScorePopup : public ZEVGraphicScorePopupManager {
public:
    void Init(IMatchController& bridge, const Snapshot& snapshot) override;
    void UpdateGraphicWithSnapshot(const Snapshot& snapshot) override;
    void UpdateErrors(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
                      int32_t permanentErrorsScore) override;

    Snapshot shown;
    int32_t permanentErrors = 0;
};

// Shows the final score at once instead of counting it up.
class MatchCountUp : public ZEVGraphicGameOverManager {
public:
    platform::Ref<platform::Text> scoreText;

    template <class V>
    void VisitFields(V& v) {
        v("scoreText", scoreText);
    }

    void Init(const ConsequencePtr& consequence, ZEVGraphicBoardManager* board, IMatchController& bridge,
              ZEVGraphicScoreManager* scoreManager) override;
    platform::Routine AnimateGameOver(ConsequencePtr consequence) override;
    platform::Routine AnimateGameOverInstant(ConsequencePtr consequence) override;

private:
    void Show(const ConsequencePtr& consequence);
};

// The final score and a button back to the menu.
class MatchResultPopup : public ZEVGraphicGameOverPopupManager {
public:
    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Button> menuButton;

    template <class V>
    void VisitFields(V& v) {
        v("scoreText", scoreText);
        v("menuButton", menuButton);
    }

    void Init(const Snapshot& snapshot, std::function<void()> menuAndDelete,
              IMatchController& bridge) override;
};

// Shown at once with the final score; its button runs onBack.
class MatchShareScreen : public ZEVGraphicShareManager {
public:
    platform::Ref<platform::Text> scoreText;
    platform::Ref<platform::Button> backButton;

    template <class V>
    void VisitFields(V& v) {
        v("scoreText", scoreText);
        v("backButton", backButton);
    }

    void Init(const Snapshot& snapshot, std::function<void()> onBack, IMatchController& bridge) override;
};
