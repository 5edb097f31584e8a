#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/ConsequenceList.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "rules/Readonly.h"

class IMatchController;
class ZEVGraphicBoardManager;

// The score and end-of-match views of the match screen, as the match display drives them. The scoring
// screens derive the real ones; each call is what the display asks of that view.

// The score display over the board.
class ZEVGraphicScoreManager : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

    platform::Ref<platform::Animator> proviewParent;             // trigger "Out": leaves at the end
    platform::Ref<platform::Animator> baseParent;                // trigger "Out"
    platform::Ref<platform::Animator> bgAnimator;                // trigger "Next": a turn went by
    std::vector<platform::Ref<platform::Animator>> turnParents;  // one marker per turn; trigger "Pass"

    template <class V>
    void VisitFields(V& v) {
        v("proviewParent", proviewParent);
        v("baseParent", baseParent);
        v("bgAnimator", bgAnimator);
        v("turnParents", turnParents);
    }

    virtual void Init(const Snapshot& snapshot, bool isLandscape, ZEVGraphicBoardManager* board) = 0;
    virtual void UpdateGraphicWithSnapshot(const Snapshot& snapshot, bool isEndGame) = 0;
    // True when it showed the goals scored this turn.
    virtual bool EndTurnGoalScoreAnimation(const ZEV::CauseManagement::ConsequencePtr& consequence,
                                           bool isGameOver) = 0;
    // Between the base and the detailed view, remembered in the stored "PROVIEW"; the markers of the turns
    // gone by are passed again.
    virtual void SwitchMode(int32_t currentTurn) = 0;
};

// The score breakdown popup.
class ZEVGraphicScorePopupManager : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

    virtual void Init(IMatchController& bridge, const Snapshot& snapshot) = 0;
    virtual void UpdateGraphicWithSnapshot(const Snapshot& snapshot) = 0;
    // The board's permanent error marks, minus one each.
    virtual void UpdateErrors(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
                              int32_t permanentErrorsScore) = 0;
};

// The end-of-match count-up.
class ZEVGraphicGameOverManager : public platform::Component {
public:
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;

    virtual void Init(const ConsequencePtr& consequence, ZEVGraphicBoardManager* board,
                      IMatchController& bridge, ZEVGraphicScoreManager* scoreManager) = 0;
    // Routines the display starts on itself and waits for.
    virtual platform::Routine AnimateGameOver(ConsequencePtr consequence) = 0;
    virtual platform::Routine AnimateGameOverInstant(ConsequencePtr consequence) = 0;
};

// The result popup: its object is shown when the share screen is left in portrait.
class ZEVGraphicGameOverPopupManager : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

    virtual void Init(const Snapshot& snapshot, std::function<void()> menuAndDelete,
                      IMatchController& bridge) = 0;
};

// The share screen.
class ZEVGraphicShareManager : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;

    virtual void Init(const Snapshot& snapshot, std::function<void()> onBack, IMatchController& bridge) = 0;
};
