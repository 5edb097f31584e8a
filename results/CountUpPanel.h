#pragma once

#include <memory>
#include <vector>

#include "match/MatchViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "results/EndPropsPlan.h"
#include "rules/assets/PropsSO.h"
#include "view/board/ZEVGraphicBoardManager.h"

// The end-of-match count-up: the categories one by one, each with the board's per-cell points, into a
// running total; then the board's finished look, its decoration, "Party", and the achievements. The instant
// variant shows the finished board at once. Rows are indexed like ScoreHudPlan::Category.
class CountUpPanel : public ZEVGraphicGameOverManager {
public:
    using Node = platform::Ref<platform::GameObject>;
    using Nodes = std::vector<Node>;

    platform::Ref<platform::Text> totalText;
    std::vector<platform::Ref<platform::Text>> rowTexts;
    Nodes rowParents;
    std::vector<platform::Ref<platform::Animator>> rowAnimators;  // trigger "Out" closes a row
    std::vector<Nodes> multiplierMarks;                           // per row: negative, zero, positive

    template <class V>
    void VisitFields(V& v) {
        v("totalText", totalText);
        v("rowTexts", rowTexts);
        v("rowParents", rowParents);
        v("rowAnimators", rowAnimators);
        v("multiplierMarks", multiplierMarks);
    }

    void Init(const ConsequencePtr& consequence, ZEVGraphicBoardManager* board, IMatchController& bridge,
              ZEVGraphicScoreManager* scoreManager) override;
    platform::Routine AnimateGameOver(ConsequencePtr consequence) override;
    platform::Routine AnimateGameOverInstant(ConsequencePtr consequence) override;
    // Decorates the finished board; the draws are the engine's, so each showing differs.
    void PopulateProps(const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState);

    std::shared_ptr<const ZEV::Rules::MainPropsSO> mainPropsSO;
    platform::Ref<ZEVGraphicBoardManager> boardManager;
    platform::Ref<ZEVGraphicScoreManager> scoreManager;
    IMatchController* bridge = nullptr;  // not owned; the controller outlives the panel
    // Where the prop draws come from; tests fix them.
    EndPropsPlan::Draw draw;

private:
    void SetMarks(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state);
    void FinishedLook(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state);
    void GoalCardsOut();
};
