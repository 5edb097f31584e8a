#pragma once

#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "rules/Readonly.h"
#include "view/dice/IDiceTrayControls.h"

// The input controller as the match display sees it: besides what the dice tray asks of it, the enabling
// of the controls from the snapshot's possible causes, the two buttons of the expansion dice drawer and the
// reset-turn slider. The interaction manager implements it.
class IMatchControls : public IDiceTrayControls {
public:
    // The buttons that close and open the expansion dice drawer; none when the screen has none.
    virtual platform::Button* CloseButton() const = 0;
    virtual platform::Button* OpenButton() const = 0;
    // Enables exactly the controls the snapshot's possible causes allow.
    virtual void ManagePossibleCausesInteractions(const ZEV::PublicAndInterfaces::Snapshot& snapshot,
                                                  bool isNavigationAvailable) = 0;
    // The reset-turn slider back at its start, then hidden.
    virtual void HideResetTurnButton() = 0;
};
