#pragma once

#include "app/PelkorError.h"
#include "engine/ConsequenceList.h"
#include "engine/ZEVRules.h"

class IMatchControls;

// The match controller as the match display sees it. The bridge implements it.
class IMatchController {
public:
    virtual ~IMatchController() = default;

    // The live rule book of the running match; none before the match is set up.
    virtual ZEV::Rules::ZEVRules* Rulebook() = 0;
    // The input controller of the match screen.
    virtual IMatchControls* Controls() = 0;
    // Leaves the match for the menu.
    virtual void Quit() = 0;
    // The error popup of the match: the error's name as its text; either button leaves the match.
    virtual void OpenErrorPopup(PelkorError error) = 0;
    // The rules popup of the match, over the match.
    virtual void OpenModifiersInfoPopup(bool isDaily) = 0;

    // The tutorial's text box goes before each consequence is shown, and the tutorial looks at each shown
    // consequence for its next step. Outside the tutorial they are not called.
    virtual void TutorialDestroyBox() = 0;
    virtual void TutorialCheckProgress(const ZEV::CauseManagement::ConsequencePtr& consequence) = 0;
};
