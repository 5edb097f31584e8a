#pragma once

#include <vector>

#include "engine/ConsequenceList.h"
#include "match/MatchSequencePlan.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "view/dice/ZEVGraphicDiceManager.h"
#include "view/dice/ZEVGraphicDie3D.h"

class IMatchControls;

// The banner that opens every turn: "turn n", the turn's dice rolled as small dice that land on their faces
// and fly into the tray, which then takes them over and hands the controls back. At the end of the match it
// shows the game-over banner instead. Its routines walk the plans of MatchPlan.
class ZEVGraphicTurnTransition : public platform::Component {
public:
    using Nodes = std::vector<platform::Ref<platform::GameObject>>;
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;

    std::vector<platform::Ref<platform::ParticleSystem>> expansionConsolidatePS;
    platform::Ref<platform::GameObject> trainSlot;
    platform::Ref<platform::GameObject> bridgeSlot;
    platform::AnimationCurve positionCurve;
    platform::AnimationCurve rotationCurve;
    platform::Ref<platform::Animator> mainAnimator;
    platform::Ref<platform::Animator> diceRollAnimator;
    platform::Ref<platform::Animator> boardSlotAnimator;
    platform::Ref<platform::Text> turnText;
    Nodes baseDicesSlotParents, expansionDicesSlotParents;  // recorded by the first new turn
    Nodes baseDicesSlots, expansionDicesSlots;
    Nodes baseDicesParents, expansionDicesParents;
    platform::Ref<platform::GameObject> expansionDicesGos;
    std::vector<platform::Ref<ZEVGraphicDie3D>> baseInstantiatedDices, expansionInstantiatedDices;
    std::vector<platform::Vector2> startingBaseAnchoredPositions, startingExpansionAnchoredPositions;
    std::vector<platform::Vector3> startingBaseRotations, startingExpansionRotations;
    Nodes baseUiSlots, expansionUiSlots;
    bool initDone = false;
    platform::Ref<ZEVGraphicDiceManager> dices;
    IMatchControls* interactions = nullptr;  // not owned; lives as long as the match screen
    platform::Ref<platform::GameObject> lastRoundLogo;
    platform::Ref<platform::GameObject> bgSlot;

    template <class V>
    void VisitFields(V& v) {
        v("expansionConsolidatePS", expansionConsolidatePS);
        v("trainSlot", trainSlot);
        v("bridgeSlot", bridgeSlot);
        v("positionCurve", positionCurve);
        v("rotationCurve", rotationCurve);
        v("mainAnimator", mainAnimator);
        v("diceRollAnimator", diceRollAnimator);
        v("turnText", turnText);
        v("baseDicesSlots", baseDicesSlots);
        v("expansionDicesSlots", expansionDicesSlots);
        v("baseDicesParents", baseDicesParents);
        v("expansionDicesParents", expansionDicesParents);
        v("expansionDicesGos", expansionDicesGos);
        v("lastRoundLogo", lastRoundLogo);
        v("bgSlot", bgSlot);
    }

    // Keeps the board slot's animator and the controls; the artwork of the current game's expansion goes
    // into the banner. The tray comes with each new turn.
    void Init(platform::Ref<platform::Animator> boardSlot, IMatchControls* controls,
              ZEVGraphicDiceManager* tray);

    // The banner of a new turn; isLandscape is not used. The caller waits for it.
    platform::Routine SetNewTurn(ConsequencePtr cons, Nodes baseUi, Nodes expansionUi,
                                 ZEVGraphicDiceManager* tray, bool isLandscape, bool isReload,
                                 bool onlyExpansion);
    platform::Routine LastTurn(bool isInspect);
    // Slots and dice back in the banner, the banner hidden.
    void ResetPositions();
    // A ResetPositions is due.
    bool resetPending() const { return resetPending_; }

    static platform::Vector3 SetDirection(int faceIndex) { return MatchPlan::SetDirection(faceIndex); }

private:
    platform::Routine Run(const MatchPlan::Step& step, ConsequencePtr cons, bool onlyExpansion);
    platform::Routine Roll(float seconds, bool onlyExpansion);
    platform::Routine Flight(float seconds, bool onlyExpansion);
    void RecordLayout();
    void PrepareDice(const ZEV::PublicAndInterfaces::IReadonlyMatchState& snapshot, bool expansion);
    void HandOverButtons(bool closed);
    void Rebind(const ConsequencePtr& cons);
    bool ExpansionPartShown() const;

    bool resetPending_ = false;
};
