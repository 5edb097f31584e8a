#pragma once

#include <cstdint>
#include <vector>

#include "match/MatchViews.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "view/board/ZEVGraphicBoardManager.h"

// The score display over the board in its base and detailed views: turn counter and markers, goal cards
// and their values, the turn's score and, in the detailed view, one row per category. It also draws the
// exit-network arrows and letters on the board. Every decision comes from ScoreHudPlan.
class ScoreHud : public ZEVGraphicScoreManager {
public:
    using Node = platform::Ref<platform::GameObject>;
    using Nodes = std::vector<Node>;
    using Texts = std::vector<platform::Ref<platform::Text>>;
    using Animators = std::vector<platform::Ref<platform::Animator>>;

    Animators goalAnimatorProview;
    Nodes turnCheckMarks;
    Animators challengeGos;
    Nodes challengeCurrentGos, challengeChecks;
    Texts currentTexts;
    platform::Ref<platform::Text> previousTurnScoreText, currentTurnDiffScoreText, currentTurnErrorsText;
    Nodes goalSuperParent, goalParents;
    Nodes goalScoresParent;
    Texts goalScoresText;
    std::vector<platform::Ref<platform::Image>> goalScoresBg;
    Nodes goalParentsProview;
    // The detailed view's category rows, exit to expansion then errors: start of turn, and gain.
    Texts scoreTextsProview, scoreTextsProviewDiff;
    Texts goalsScoreTextProview, goalsScoreTextProviewDiff;
    platform::Ref<platform::Text> previousTurnScoreTextProview, currentTurnDiffScoreTextProview,
        currentTurnErrorsTextProview;
    platform::Ref<platform::Text> currentTurnText, landscapeCurrentTurnText;
    Nodes goalScoresParentProview;
    Texts goalScoresTextProview;
    // Per category (ScoreHudPlan order): the negative, zero and positive marks; the base view's own set.
    std::vector<Nodes> multiplierMarks, multiplierMarksSimple;
    platform::Ref<platform::CanvasGroup> villageParent, expansionParent;

    template <class V>
    void VisitFields(V& v) {
        ZEVGraphicScoreManager::VisitFields(v);
        v("goalAnimatorProview", goalAnimatorProview);
        v("turnCheckMarks", turnCheckMarks);
        v("challengeGos", challengeGos);
        v("challengeCurrentGos", challengeCurrentGos);
        v("challengeChecks", challengeChecks);
        v("currentTexts", currentTexts);
        v("previousTurnScoreText", previousTurnScoreText);
        v("currentTurnDiffScoreText", currentTurnDiffScoreText);
        v("currentTurnErrorsText", currentTurnErrorsText);
        v("goalSuperParent", goalSuperParent);
        v("goalParents", goalParents);
        v("goalScoresParent", goalScoresParent);
        v("goalScoresText", goalScoresText);
        v("goalScoresBg", goalScoresBg);
        v("goalParentsProview", goalParentsProview);
        v("scoreTextsProview", scoreTextsProview);
        v("scoreTextsProviewDiff", scoreTextsProviewDiff);
        v("goalsScoreTextProview", goalsScoreTextProview);
        v("goalsScoreTextProviewDiff", goalsScoreTextProviewDiff);
        v("previousTurnScoreTextProview", previousTurnScoreTextProview);
        v("currentTurnDiffScoreTextProview", currentTurnDiffScoreTextProview);
        v("currentTurnErrorsTextProview", currentTurnErrorsTextProview);
        v("currentTurnText", currentTurnText);
        v("landscapeCurrentTurnText", landscapeCurrentTurnText);
        v("goalScoresParentProview", goalScoresParentProview);
        v("goalScoresTextProview", goalScoresTextProview);
        v("multiplierMarks", multiplierMarks);
        v("multiplierMarksSimple", multiplierMarksSimple);
        v("villageParent", villageParent);
        v("expansionParent", expansionParent);
    }

    void Init(const Snapshot& snapshot, bool isLandscape, ZEVGraphicBoardManager* board) override;
    void UpdateGraphicWithSnapshot(const Snapshot& snapshot, bool isEndGame) override;
    bool EndTurnGoalScoreAnimation(const ZEV::CauseManagement::ConsequencePtr& consequence,
                                   bool isGameOver) override;
    void SwitchMode(int32_t currentTurn) override;
    // Hides the goal badges after their two seconds.
    platform::Routine ResetEndTurnScore();

    platform::Ref<ZEVGraphicBoardManager> boardGraphic;

private:
    void ShowMode(int mode);
    void DrawExitMarks(const ZEV::PublicAndInterfaces::IReadonlyMatchState& state);
};

// A goal card's template under the parent: the card of its kind, else the placeholder. None when neither
// exists.
platform::GameObject* PlaceGoalCard(const std::string& path, platform::GameObject* parent);
