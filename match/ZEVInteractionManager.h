#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ConsequenceList.h"
#include "engine/ZEVSimulator.h"
#include "match/DraggableConfirmButton.h"
#include "match/IMatchControls.h"
#include "match/SelectionPlan.h"
#include "match/TutorialControlsPlan.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rules/CauseEnums.h"
#include "rules/CellIndex.h"
#include "rules/Readonly.h"
#include "view/board/ScrollZoom.h"

class IMatchDisplay;
class ZEVBridge;
class ZEVGraphicDieBox;
class ZEVGraphicDiceManager;

// The input side of the match screen: it owns every control (board cells, tray boxes, the factory button,
// the three confirm sliders, the score bar's buttons, the start button and the veil), blocks them all while
// an action is shown and enables exactly what a snapshot's possible causes allow. A tap becomes causes that
// are dry-run on the match's simulator first and handed to the controller only when all of them hold. The
// tray fills its box arrays.
class ZEVInteractionManager : public platform::Component, public IMatchControls {
public:
    using Snapshot = ZEV::PublicAndInterfaces::Snapshot;
    using MatchState = ZEV::PublicAndInterfaces::IReadonlyMatchState;
    using CellIndex = ZEV::PublicAndInterfaces::CellIndex;
    using ButtonRef = platform::Ref<platform::Button>;
    using SliderRef = platform::Ref<DraggableConfirmButton>;
    using NodeRef = platform::Ref<platform::GameObject>;
    using TextRef = platform::Ref<platform::Text>;

    // Scene references.
    ButtonRef closeButton, openButton;  // close and open the expansion dice tray
    NodeRef mainVelinaGo;               // covers the screen while input is blocked
    ButtonRef passTurnButton2;          // confirms a half-confirmed pass
    SliderRef passTurnButton;
    ButtonRef resetTurnButton2;
    SliderRef resetTurnButton;
    ButtonRef preTurnButton2;
    SliderRef preTurnButton;  // the desert's pre-turn choice: discard a special face or take the malus
    std::vector<ButtonRef> switchUIButton;  // the score bar's base and detailed view
    std::vector<ButtonRef> goalButtons, scoreButtons;
    ButtonRef closeScorePopupButton;
    ButtonRef startGameButton;
    platform::Ref<ScrollZoom> pinchZoom;
    platform::Ref<ZEVBridge> bridge;
    TextRef confirmText;  // the pass and reset sliders' label and arrow
    NodeRef confirmArrow;
    TextRef preTurnText;
    NodeRef preTurnArrow;
    TextRef hintText;

    template <class V>
    void VisitFields(V& v) {
        v("closeButton", closeButton);
        v("openButton", openButton);
        v("mainVelinaGo", mainVelinaGo);
        v("passTurnButton2", passTurnButton2);
        v("passTurnButton", passTurnButton);
        v("resetTurnButton2", resetTurnButton2);
        v("resetTurnButton", resetTurnButton);
        v("preTurnButton2", preTurnButton2);
        v("preTurnButton", preTurnButton);
        v("switchUIButton", switchUIButton);
        v("goalButtons", goalButtons);
        v("scoreButtons", scoreButtons);
        v("closeScorePopupButton", closeScorePopupButton);
        v("startGameButton", startGameButton);
        v("pinchZoom", pinchZoom);
        v("bridge", bridge);
        v("confirmText", confirmText);
        v("confirmArrow", confirmArrow);
        v("preTurnText", preTurnText);
        v("preTurnArrow", preTurnArrow);
        v("hintText", hintText);
    }

    // Set by Initialize.
    std::vector<std::vector<ButtonRef>> boardButtons;  // [row][column], the board view's cell buttons
    ButtonRef factoryDiceButton;
    IMatchDisplay* graphic = nullptr;  // not owned; the display lives as long as the match screen
    bool isLandscape = false;
    int32_t localId = 0;  // the player id every cause carries

    // The selection: (-1,-1) nothing, (-2,i) route die, (-3,i) special face, (-4,i) expansion die, (-5,i)
    // the source of a factory copy, (x,y) the unconfirmed tile on that cell.
    CellIndex lastClicked{-1, -1};
    int32_t currentlySelectedFactoryDuplicated = 0;  // the route die a factory copy takes its face from
    ButtonRef lastButtonSelected, lastUndoButtonSelected;
    bool preConfirmed = false, preTurnConfirmed = false, resetTurnPreConfirmed = false;
    // The current tutorial step's filters; the tutorial sets it. In tutorial mode without it nothing is
    // enabled.
    std::function<std::optional<TutorialStepFilters>()> tutorialStep;
    // Tells the tutorial which control was tapped (its progress key); the tutorial sets it.
    std::function<void(const std::string&)> tutorialProgress;

    void Initialize(IMatchDisplay& display);
    void BlockAllInteractions();
    // Rebinds every control from the snapshot: the hint, the sliders, the aridity preview, the tray boxes and
    // the board cells, the factory tray and counter, the dice that may be drawn.
    void UpdateInteractions(const Snapshot& snapshot) override;
    void UpdateFactoryInteractions(const Snapshot& snapshot);
    void ManagePossibleCausesInteractions(const Snapshot& snapshot, bool isNavigationAvailable) override;
    void EnableInteractions(const Snapshot& snapshot);
    void ManagePossibleCausesInteractionsTutorial(const TutorialStepFilters& step,
                                                  bool isNavigationAvailable);
    void UpdateFactory(const Snapshot& snapshot) override;
    platform::Button* CloseButton() const override { return closeButton.Get(); }
    platform::Button* OpenButton() const override { return openButton.Get(); }
    void HideResetTurnButton() override;
    void SwitchTopUI();
    void QuitGameplay();

    // Taps.
    void SetBoardInteractions(CellIndex index);  // 1-based
    void SetChangeLastClicked(int32_t type, int32_t index, const Snapshot& snapshot);
    void Deselect();
    void ResetLastInteractionGraphic(bool removeCanvas);
    static void SetCanvasOnCurrentInteractions(const ButtonRef& button, int32_t sortingOrder);
    void SetFactoryUndo(const Snapshot& snapshot, CellIndex cellIndex, int32_t index);
    void RemoveFactoryUndo(const Snapshot& snapshot);
    void ToggleFactoryMode(const Snapshot& snapshot);

    // Highlights: the empty cells where the die is refused.
    void SetBaseHighlights(int32_t i, const MatchState& snapshot);
    void SetSpecialHighlights(int32_t i, const MatchState& snapshot, bool usingUniversity);
    void SetForestHighlights(int32_t i, const MatchState& snapshot);
    void SetDesertHighlights(int32_t i, const MatchState& snapshot);
    void SetFactoryHighlights(int32_t i, const MatchState& snapshot);
    void SetBaseHighlightsWithRemove(int32_t i, const MatchState& snapshot);
    void SetSpecialHighlightsWithRemove(int32_t i, const MatchState& snapshot, bool usingUniversity);
    void SetForestHighlightsWithRemove(int32_t i, const MatchState& snapshot);
    void SetDesertHighlightsWithRemove(int32_t i, const MatchState& snapshot);
    void SetFactoryHighlightsWithRemove(int32_t i, const MatchState& snapshot);
    void InvertHighlights();
    // The outlines of the turn's tiles fade as the pass slider travels.
    void OnPreConfirmDrag(float value);

    // Confirmations.
    void SetConfirmStatus(bool isPreConfirmed, bool lastTurn);
    void SetConfirmStatusResetTurn(bool isPreConfirmed, bool lastTurn);
    void SetConfirmStatusPreTurn(bool discardActive, bool isPreConfirmed);
    void PassTurnConfirmed();
    void ResetTurnConfirmed();
    void PreTurnConfirmed();

private:
    const MatchState* Live() const;
    Snapshot LiveSnapshot() const;
    ZEVSimulator* Simulator() const;
    ZEVGraphicDiceManager* Tray() const;
    SelectionPlan::Context Context() const;
    void SetExpansionTrayClosed(bool closed);

    // Dry-runs the batch; when every consequence holds, the same causes go to the controller in order.
    bool TrySend(const SelectionPlan::CauseBatch& batch,
                 ZEV::CauseManagement::ConsequenceList* refused = nullptr);
    void PlayInvalid(const ZEV::CauseManagement::ConsequenceList& consequences);
    void ShowHighlight(const SelectionPlan::Highlight& highlight, const MatchState& snapshot);
    void HighlightsOff();
    void CancelConfirmations(bool withPreTurn);
    void Place(CellIndex cell);
    void Move(CellIndex from, CellIndex to);
    void SelectTile(CellIndex cell);
    ZEVGraphicDieBox* BoardBox(CellIndex cell) const;
    platform::Button* BoardBoxButton(CellIndex cell) const;
    static ZEVGraphicDieBox* BoxOf(const ButtonRef& button);
    static ButtonRef At(const std::vector<ButtonRef>& buttons, int32_t index);

    void BindSliders(const Snapshot& snapshot);
    void ShowSliders(const MatchState& snapshot);
    void ShowAridityPreview(const MatchState& snapshot);
    void BindTray(const Snapshot& snapshot);
    void BindBoard(const MatchState& snapshot);
    void LeaveFactoryMode();
    void CloseExpansionTrayAfterPass();
    // A confirmation's cause, dry-run like every other.
    void ConfirmAndSend(const SelectionPlan::CauseBatch& batch);
    // The slider fills after a half confirmation; the routine runs here, so a confirmation stops it.
    void StartHalfConfirmation(DraggableConfirmButton& slider, const ButtonRef& plain);
    void StopHalfConfirmation(DraggableConfirmButton& slider);
    // The second step of the pass or reset slider: the view resets, the cause goes out, the slider closes.
    void SendSliderCause(DraggableConfirmButton& slider, const SliderRef& shown,
                         ZEV::CauseManagement::CauseId cause, bool& halfConfirmed);
    void StartFallback(DraggableConfirmButton& slider);

    platform::Coroutine halfConfirmCO_;
    DraggableConfirmButton* halfConfirmSlider_ = nullptr;
};
