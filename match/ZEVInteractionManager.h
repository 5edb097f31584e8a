#pragma once

#include <cstdint>
#include <vector>

#include "match/IMatchControls.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Button.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"
#include "view/board/ScrollZoom.h"

class IMatchDisplay;
class ZEVBridge;

// The input side of the match screen: it owns every control (board cells, tray boxes, the factory button,
// the score bar's buttons, the start button and the veil), blocks them all while an action is shown and
// enables exactly what a snapshot's possible causes allow. The tray fills its box arrays.
class ZEVInteractionManager : public platform::Component, public IMatchControls {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
    using ButtonRef = platform::Ref<platform::Button>;

    // Scene references.
    ButtonRef closeButton, openButton;                 // close and open the expansion dice tray
    platform::Ref<platform::GameObject> mainVelinaGo;  // covers the screen while input is blocked
    std::vector<ButtonRef> goalButtons, scoreButtons;
    ButtonRef closeScorePopupButton;
    ButtonRef startGameButton;
    platform::Ref<ScrollZoom> pinchZoom;
    platform::Ref<ZEVBridge> bridge;

    template <class V>
    void VisitFields(V& v) {
        v("closeButton", closeButton);
        v("openButton", openButton);
        v("mainVelinaGo", mainVelinaGo);
        v("goalButtons", goalButtons);
        v("scoreButtons", scoreButtons);
        v("closeScorePopupButton", closeScorePopupButton);
        v("startGameButton", startGameButton);
        v("pinchZoom", pinchZoom);
        v("bridge", bridge);
    }

    // Set by Initialize.
    std::vector<std::vector<ButtonRef>> boardButtons;  // [row][column], the board view's cell buttons
    ButtonRef factoryDiceButton;
    IMatchDisplay* graphic = nullptr;  // not owned; the display lives as long as the match screen
    bool isLandscape = false;
    int32_t localId = 0;  // the player id every cause carries
    ZEV::PublicAndInterfaces::CellIndex lastClicked{-1, -1};

    void Initialize(IMatchDisplay& display);
    void BlockAllInteractions();
    // Refreshes the controls' look from the snapshot: the factory tray and counter, the dice that may be
    // drawn.
    void UpdateInteractions(const Snapshot& snapshot) override;
    void ManagePossibleCausesInteractions(const Snapshot& snapshot, bool isNavigationAvailable) override;
    void EnableInteractions(const Snapshot& snapshot);
    void UpdateFactory(const Snapshot& snapshot) override;
    platform::Button* CloseButton() const override { return closeButton.Get(); }
    platform::Button* OpenButton() const override { return openButton.Get(); }
    // The reset slider comes with the turn confirmations; until then the screen has none to hide.
    void HideResetTurnButton() override {}

private:
    void SetExpansionTrayClosed(bool closed);
};
