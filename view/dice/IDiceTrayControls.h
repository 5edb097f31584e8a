#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "rules/Readonly.h"

// The interaction side as the dice tray sees it: the button fields the tray fills with the buttons of the
// boxes it creates (arrays indexed by die), the factory flag, and the two refreshes the tray asks for. The
// match flow's interaction manager implements it.
class IDiceTrayControls {
public:
    using Buttons = std::vector<platform::Ref<platform::Button>>;

    virtual ~IDiceTrayControls() = default;

    Buttons normalDiceButton;
    Buttons undoNormalDiceButton;
    Buttons specialDiceButton;
    Buttons undoSpecialDiceButton;
    Buttons expansionDiceButton;
    Buttons undoExpansionDiceButton;
    Buttons factoryDiceButtons;
    platform::Ref<platform::Button> undoFactoryDiceButton;
    bool isFactoryModeActive = false;

    // Passes the snapshot and isFactoryModeActive on to the tray's UpdateFactory.
    virtual void UpdateFactory(const ZEV::PublicAndInterfaces::Snapshot& snapshot) = 0;
    // Rebinds every match control from the snapshot's possible causes.
    virtual void UpdateInteractions(const ZEV::PublicAndInterfaces::Snapshot& snapshot) = 0;
};
