#pragma once

#include <cstdint>
#include <functional>

#include "match/MatchViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

// The smallest result views, standing in until the scoring screens bring theirs: the final score and the
// buttons that leave the match. Their templates say on screen what each stands in for.

inline constexpr const char* kMatchFinalScoreKey = "MATCH_FINAL_SCORE";
inline constexpr const char* kMatchResultsPlaceholderKey = "MATCH_RESULTS_PLACEHOLDER";
inline constexpr const char* kMatchMenuKey = "MATCH_BTN_MENU";
inline constexpr const char* kMatchBackKey = "MENU_BTN_BACK";

// The score of a finished board: its points and its errors.
int32_t FinalScore(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot);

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
