#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "app/GameInstance.h"
#include "app/options/Options.h"
#include "app/startup/LoadingGraphic.h"
#include "engine/ConsequenceList.h"
#include "match/IMatchDisplay.h"
#include "match/MatchSequencePlan.h"
#include "match/MatchViews.h"
#include "match/ZEVGraphicTurnTransition.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "rules/Readonly.h"
#include "view/board/IBoardHost.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDiceManager.h"

class IMatchController;
class ScoreAttackResultsBase;
struct PelkorErrorOccurence;

// The match display: it sets up every view of the match screen when the match starts and turns each
// consequence the controller hands it into one animation, a routine the controller waits for. Every routine
// walks a plan of MatchPlan. The board reports its permanent errors here, for the score breakdown.
class ZEVGraphicManager : public IMatchDisplay, public IBoardHost {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
    using MatchState = ZEV::PublicAndInterfaces::IReadonlyMatchState;
    using Cell = ZEV::PublicAndInterfaces::IReadonlyCell;
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;
    using Nodes = std::vector<platform::Ref<platform::GameObject>>;

    bool isLandscape = false;
    platform::Ref<platform::Image> bgAcquerelloImage;
    platform::Ref<platform::GameObject> popupParent;
    platform::Ref<ZEVGraphicBoardManager> boardManager;
    platform::Ref<ZEVGraphicDiceManager> portraitDiceManager;
    platform::Ref<ZEVGraphicDiceManager> landscapeDiceManager;
    platform::Ref<ZEVGraphicScoreManager> scoreManager;
    platform::Ref<ZEVGraphicScorePopupManager> scorePopupManager;
    platform::Ref<ZEVGraphicTurnTransition> turnTransitionManager;
    platform::Ref<ZEVGraphicGameOverManager> gameOverManager;
    platform::Ref<ZEVGraphicGameOverPopupManager> gameOverPopupManager;
    platform::Ref<ZEVGraphicShareManager> shareManager;
    platform::Ref<ZEVGraphicShareManager> landscapeShareManager;
    platform::Ref<platform::GameObject> dailyLeaderboardParent;
    platform::Ref<ZEVGraphicDiceManager> currentDiceManager;
    platform::Ref<platform::Animator> boardSlotAnimator;
    platform::Ref<LoadingGraphic> loadingGraphic;
    IMatchController* bridge = nullptr;  // not owned; the controller outlives the display
    platform::Ref<Options> options;
    platform::Ref<platform::GameObject> menuButton;
    Nodes bgParents, bgTopParents, bgPopupParents;
    platform::Ref<platform::GameObject> boardParent;
    platform::Ref<platform::GameObject> classicOnlyDeactivate;
    platform::Ref<platform::GameObject> aridityAnimationGo;
    platform::Ref<platform::Animator> aridityAnimationAnimator;
    platform::Ref<platform::GameObject> ariditySpecialArrowsPortrait;
    platform::Ref<platform::GameObject> ariditySpecialArrowsLandscape;
    Nodes aridityArrowsPortrait, aridityArrowsLandscape;
    bool isOnline = false;
    int32_t localId = 0;
    bool initDone = false;
    bool inverted = false;
    bool isActivated = false;
    bool countUpRunning = false;  // the end-of-match count-up plays
    bool countUpEnded = false;    // it has played: an error popup of the match's end waits for this
    platform::Ref<platform::GameObject> scoreAttackResultsGo;  // made from its template at the first need

    template <class V>
    void VisitFields(V& v) {
        v("bgAcquerelloImage", bgAcquerelloImage);
        v("popupParent", popupParent);
        v("portraitDiceManager", portraitDiceManager);
        v("landscapeDiceManager", landscapeDiceManager);
        v("scoreManager", scoreManager);
        v("scorePopupManager", scorePopupManager);
        v("turnTransitionManager", turnTransitionManager);
        v("gameOverManager", gameOverManager);
        v("gameOverPopupManager", gameOverPopupManager);
        v("shareManager", shareManager);
        v("landscapeShareManager", landscapeShareManager);
        v("dailyLeaderboardParent", dailyLeaderboardParent);
        v("boardSlotAnimator", boardSlotAnimator);
        v("loadingGraphic", loadingGraphic);
        v("options", options);
        v("menuButton", menuButton);
        v("bgParents", bgParents);
        v("bgTopParents", bgTopParents);
        v("bgPopupParents", bgPopupParents);
        v("boardParent", boardParent);
        v("classicOnlyDeactivate", classicOnlyDeactivate);
        v("aridityAnimationGo", aridityAnimationGo);
        v("aridityAnimationAnimator", aridityAnimationAnimator);
        v("ariditySpecialArrowsPortrait", ariditySpecialArrowsPortrait);
        v("ariditySpecialArrowsLandscape", ariditySpecialArrowsLandscape);
        v("aridityArrowsPortrait", aridityArrowsPortrait);
        v("aridityArrowsLandscape", aridityArrowsLandscape);
    }

    // Sets up the screen for the match of the snapshot.
    void Init(IMatchController& matchBridge, Snapshot snapshot) override;
    // Plays the consequence's animation and the closing step; the caller starts it here and waits.
    platform::Routine ApplyConsequence(ConsequencePtr cons) override;
    // Tray, score display and breakdown redrawn from the consequence's snapshot.
    void UpdateGraphic(ConsequencePtr cons) override;
    void UpdateScores(const ConsequencePtr& cons);
    bool IsLandscape() const override { return isLandscape; }
    // The tray in use and the board view; none before Init.
    ZEVGraphicDiceManager* CurrentDiceManager() const override { return currentDiceManager.Get(); }
    ZEVGraphicBoardManager* BoardManager() const override { return boardManager.Get(); }
    // The highlight of each of the 49 inner cells from the list; inverted swaps its meaning.
    void SetPlacementHighlights(const MatchState& matchState, const std::vector<const Cell*>& cells) override;
    bool Inverted() const override { return inverted; }
    void SetInverted(bool value) override { inverted = value; }
    // The score bar's base or detailed view.
    void SwitchScoreView(int32_t turnIndex) override;
    // The in-match menu button: the options panel opens, or closes.
    void OpenOptions();
    // Feedback on the boxes named by a refused action; ends in the frame it starts.
    platform::Routine ApplyInvalidConsequence(ConsequencePtr cons) override;

    // What the plans depend on, for this consequence.
    MatchPlan::Settings SettingsFor(const ZEV::CauseManagement::GeneralConsequence& cons) const;

    // The score-attack result screen: set up, the player's profile fetched, then shown
    // (ZEVGraphicGameOver.cpp). e runs when the player leaves it.
    void ScoreAttackResultsInit(GameInstance g, std::function<void()> e, int32_t score);
    void ScoreAttackResultsInitCallback(const PelkorErrorOccurence* p, GameInstance g,
                                        std::function<void()> e, int32_t score);

    // IBoardHost: passed on to the score breakdown.
    void UpdateErrors(MatchState& matchState, int32_t permanentErrorsScore) override;

private:
    // Runs one step of a plan; a step without a wait ends at once.
    platform::Routine Run(MatchPlan::Step step, ConsequencePtr cons, std::function<void()> deleteAndQuit);
    // Walks a plan, each step in the journal.
    platform::Routine Walk(MatchPlan::Plan plan, ConsequencePtr cons, std::function<void()> deleteAndQuit);
    ZEVGraphicDiceManager* Tray() const;
    ZEVGraphicShareManager* Share() const;
    void ClearTurnBoxes(const Snapshot& snapshot);
    void ShowArrows(const Nodes& arrows, const std::vector<bool>& shown);
    std::function<void()> DeleteAndQuit();
    ScoreAttackResultsBase* ScoreAttackResults();
};
