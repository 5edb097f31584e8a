#pragma once

#include <cstdint>
#include <vector>

#include "engine/ConsequenceList.h"
#include "platform/Component.h"
#include "platform/Routine.h"
#include "rules/Readonly.h"

class IMatchController;
class ZEVGraphicBoardManager;
class ZEVGraphicDiceManager;

// The match display as the controller and the input side drive it: the gameplay scene's display derives
// from it, and the controller's tests put a recording display in its place.
class IMatchDisplay : public platform::Component {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
    using ConsequencePtr = ZEV::CauseManagement::ConsequencePtr;

    // Sets up every view of the match screen from the match as it starts.
    virtual void Init(IMatchController& bridge, Snapshot snapshot) = 0;
    // Redraws the tray, the score bar and the score popup from the consequence's snapshot.
    virtual void UpdateGraphic(ConsequencePtr cons) = 0;
    // Plays the consequence; the routine ends when its animation is over.
    virtual platform::Routine ApplyConsequence(ConsequencePtr cons) = 0;

    // Set by Init.
    virtual bool IsLandscape() const = 0;
    // The tray in use (the landscape one in landscape) and the board view; none before Init.
    virtual ZEVGraphicDiceManager* CurrentDiceManager() const = 0;
    virtual ZEVGraphicBoardManager* BoardManager() const = 0;

    // What the input side shows through the display: the listed inner cells highlighted (an empty list
    // switches every highlight off; inverted, the unlisted ones), whether that meaning is swapped, the
    // feedback of a refused action (a routine), and the score bar's other view.
    virtual void SetPlacementHighlights(
        const ZEV::PublicAndInterfaces::IReadonlyMatchState& matchState,
        const std::vector<const ZEV::PublicAndInterfaces::IReadonlyCell*>& cells) = 0;
    virtual bool Inverted() const = 0;
    virtual void SetInverted(bool inverted) = 0;
    virtual platform::Routine ApplyInvalidConsequence(ConsequencePtr cons) = 0;
    virtual void SwitchScoreView(int32_t turnIndex) = 0;
};
