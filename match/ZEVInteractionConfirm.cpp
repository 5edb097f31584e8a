// The three confirm sliders of the match screen (pass, reset and the desert's pre-turn choice): their
// bindings and visibility from each snapshot, their labels, the two-step confirmations that send the cause,
// and the rebinding of the tray boxes and board cells.
#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "engine/ZEVRules.h"
#include "engine/scoring/UnlinkedCells.h"
#include "match/ConfirmPlan.h"
#include "match/IMatchDisplay.h"
#include "match/ZEVBridge.h"
#include "match/ZEVInteractionManager.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using ZEV::CauseManagement::CauseId;
using ZEV::CauseManagement::GeneralCause;
using ZEV::Rules::Expansion;
using ZEV::Rules::FaceType;

namespace {

// The cancel handlers of the pass and reset sliders ask this before they bring the other slider
// back, so a cause the snapshot does not list keeps its slider hidden.
bool Possible(const ZEV::PublicAndInterfaces::IReadonlyMatchState& s, CauseId id) {
    const auto& possible = s.GetPossibleCauses();
    return std::find(possible.begin(), possible.end(), id) != possible.end();
}

// A missing slider is skipped, so callers need no check of their own.
void ShowSlider(const ZEVInteractionManager::SliderRef& slider, bool shown) {
    if (slider) slider->gameObject().SetActive(shown);
}

}  // namespace

void ZEVInteractionManager::SetConfirmStatus(bool isPreConfirmed, bool lastTurn) {
    if (confirmText)
        confirmText->SetText(
            LocalizationManager::LocalizedString(ConfirmPlan::ConfirmTextKey(isPreConfirmed, lastTurn)));
    if (confirmArrow) confirmArrow->SetActive(!isPreConfirmed);
}

// The second argument is ignored: the label has no variant for this slider, so just the arrow,
// which the pass slider uses too, is switched.
void ZEVInteractionManager::SetConfirmStatusResetTurn(bool isPreConfirmed, bool) {
    if (confirmArrow) confirmArrow->SetActive(!isPreConfirmed);
}

void ZEVInteractionManager::SetConfirmStatusPreTurn(bool discardActive, bool isPreConfirmed) {
    if (preTurnText)
        preTurnText->SetText(
            LocalizationManager::LocalizedString(ConfirmPlan::PreTurnTextKey(discardActive, isPreConfirmed)));
    if (preTurnArrow) preTurnArrow->SetActive(!preTurnConfirmed);
}

// Acts for the slider that owns the running half confirmation and returns for another one, so
// cancelling one slider cannot end the animation of its neighbour.
void ZEVInteractionManager::StopHalfConfirmation(DraggableConfirmButton& slider) {
    if (halfConfirmSlider_ != &slider) return;
    StopCoroutine(halfConfirmCO_);
    halfConfirmCO_ = {};
    halfConfirmSlider_ = nullptr;
}

// The slide back is a coroutine on the slider's own object and needs that object active. A hidden
// slider is put straight into its rest look instead.
void ZEVInteractionManager::StartFallback(DraggableConfirmButton& slider) {
    StopHalfConfirmation(slider);
    if (slider.gameObject().activeInHierarchy())
        slider.StartCoroutine(slider.FallbackCO());
    else
        slider.ResetGraphic();
}

// The owner is recorded together with the routine, because StopHalfConfirmation compares against
// it. The routine runs on this manager and not on the slider, so slider.StopAllCoroutines() does
// not reach it and StopHalfConfirmation has to be called as well.
void ZEVInteractionManager::StartHalfConfirmation(DraggableConfirmButton& slider, const ButtonRef& plain) {
    halfConfirmSlider_ = &slider;
    halfConfirmCO_ =
        StartCoroutine(slider.CompleteCO(0.33f, false,
                                         plain ? platform::Ref<platform::GameObject>(&plain->gameObject())
                                               : platform::Ref<platform::GameObject>()));
}

// The handlers capture the last-turn flag, the tutorial flag and the snapshot by value. They
// therefore answer for the state they were bound with, and have to be bound again when a new
// snapshot arrives.
void ZEVInteractionManager::BindSliders(const Snapshot& snapshot) {
    const bool last = ConfirmPlan::LastTurn(*snapshot);
    const bool tutorial = DataManager::Instance().isTutorialMode;
    // Old listeners go first. If two copies of a confirm handler were left on one event, a single
    // click would run it twice: the first run would half confirm and the second would send the
    // cause.
    const auto rebind = [this](auto& event, auto handler) {
        event.RemoveAllListeners();
        event.AddListener(*this, std::move(handler));
    };
    // Factory mode is left on the first click as well as on the second, before the confirmation
    // looks at the state.
    const auto confirmedByClick = [this](void (ZEVInteractionManager::*confirm)()) {
        return [this, confirm] {
            LeaveFactoryMode();
            (this->*confirm)();
        };
    };
    if (DraggableConfirmButton* pass = passTurnButton.Get()) {
        rebind(pass->onClick, confirmedByClick(&ZEVInteractionManager::PassTurnConfirmed));
        // The factory undo works on a snapshot taken when the slider completes, not on the one
        // captured at binding.
        rebind(pass->onComplete, [this, last] {
            RemoveFactoryUndo(LiveSnapshot());
            SetConfirmStatus(true, last);
        });
        // Dragging hid the reset slider, so a cancel brings it back, but not in the tutorial and
        // not when the bound snapshot has no reset to offer.
        rebind(pass->onCancel, [this, last, tutorial, snapshot] {
            SetConfirmStatus(false, last);
            ShowSlider(resetTurnButton, !tutorial && Possible(*snapshot, CauseId::ResetTurn));
        });
        rebind(pass->onDrag, [this](float) {
            if (passTurnButton) OnPreConfirmDrag(passTurnButton->value());
            ShowSlider(resetTurnButton, false);
        });
        rebind(pass->onBeginDrag, [this] { Deselect(); });
    }
    // The plain button runs the same confirmation and shares its flag, so the first click may land
    // on the slider and the second on the button.
    if (passTurnButton2)
        rebind(passTurnButton2->onClick, confirmedByClick(&ZEVInteractionManager::PassTurnConfirmed));

    if (DraggableConfirmButton* reset = resetTurnButton.Get()) {
        rebind(reset->onClick, confirmedByClick(&ZEVInteractionManager::ResetTurnConfirmed));
        rebind(reset->onComplete, [this, last] {
            RemoveFactoryUndo(LiveSnapshot());
            SetConfirmStatusResetTurn(true, last);
        });
        rebind(reset->onCancel, [this, last, snapshot] {
            SetConfirmStatusResetTurn(false, last);
            ShowSlider(passTurnButton, Possible(*snapshot, CauseId::PassTurn));
        });
        rebind(reset->onDrag, [this](float) {
            // A tiny movement does not count as a drag here: at a value of 0.005 the pass slider
            // stays, at 0.02 it is hidden.
            if (resetTurnButton && resetTurnButton->value() > 0.01f) ShowSlider(passTurnButton, false);
        });
        rebind(reset->onBeginDrag, [this] { Deselect(); });
    }
    if (resetTurnButton2)
        rebind(resetTurnButton2->onClick, confirmedByClick(&ZEVInteractionManager::ResetTurnConfirmed));

    if (DraggableConfirmButton* pre = preTurnButton.Get()) {
        rebind(pre->onClick, [this] { PreTurnConfirmed(); });
        // The selection is read when the event fires, so the label follows the latest choice: a
        // special die, row -3, gives the discard text.
        rebind(pre->onComplete, [this] { SetConfirmStatusPreTurn(lastClicked.x == -3, true); });
        rebind(pre->onCancel, [this] { SetConfirmStatusPreTurn(lastClicked.x == -3, false); });
        // The empty handlers still matter, because rebinding them clears whatever listened before.
        rebind(pre->onDrag, [](float) {});
        rebind(pre->onBeginDrag, [] {});
    }
    if (preTurnButton2) rebind(preTurnButton2->onClick, [this] { PreTurnConfirmed(); });
}

// The graphics are reset before visibility is applied, so a slider that appears is already in its
// rest look. The animating flag of the pass slider goes into the plan, which cannot see the
// widget.
void ZEVInteractionManager::ShowSliders(const MatchState& snapshot) {
    const bool passAnimating = passTurnButton && passTurnButton->animating;
    const ConfirmPlan::Sliders v =
        ConfirmPlan::Visibility(snapshot, DataManager::Instance().isTutorialMode, passAnimating, lastClicked);
    if (v.resetPass && passTurnButton) passTurnButton->ResetGraphic();
    if (v.resetReset && resetTurnButton) resetTurnButton->ResetGraphic();
    if (v.resetPreTurn && preTurnButton) preTurnButton->ResetGraphic();
    ShowSlider(passTurnButton, v.passShown);
    ShowSlider(resetTurnButton, v.resetShown);
    ShowSlider(preTurnButton, v.preTurnShown);
}

// Whether a choice is pending comes from the snapshot, but the preview is computed from the live
// board. With a board and a live match, a selection outside the expansion row -4 clears the
// preview; without them nothing is touched.
void ZEVInteractionManager::ShowAridityPreview(const MatchState& snapshot) {
    ZEVGraphicBoardManager* board = graphic ? graphic->BoardManager() : nullptr;
    const MatchState* live = Live();
    if (!board || !live) return;
    if (lastClicked.x == -4 && ConfirmPlan::ChoicePending(snapshot))
        board->PreviewAridity(ZEV::CauseManagement::BoardScoring::GetAcceptAridityPreview(
            live->Board(), live->MatchStateConfig().availableExpansion));
    else
        board->ClearAridityPreview();
}

// Gives the tray boxes their taps. The row code names the kind of die: -2 route, -3 special, -4
// expansion, -5 factory copy. The third special box, i = 2, calls SetChangeLastClicked(-3, 2,
// snapshot) and reports SPECIALDICES_2 in the tutorial.
void ZEVInteractionManager::BindTray(const Snapshot& snapshot) {
    // The callback is tested here because the listeners below call it later without a check.
    const bool tutorial = DataManager::Instance().isTutorialMode && tutorialProgress;
    const auto bind = [&](const ButtonRef& button, const std::string& key, std::function<void()> tap) {
        if (!button) return;
        button->onClick.RemoveAllListeners();
        if (tutorial) button->onClick.AddListener(*this, [this, key] { tutorialProgress(key); });
        button->onClick.AddListener(*this, std::move(tap));
    };
    const auto each = [](const std::vector<ButtonRef>& buttons, auto&& f) {
        for (size_t i = 0; i < buttons.size(); ++i) f(buttons[i], static_cast<int32_t>(i));
    };
    // Factory mode is read at the moment of the tap, so the same route box can select a die or a
    // copy without being bound again.
    each(normalDiceButton, [&](const ButtonRef& b, int32_t i) {
        bind(b, "NORMALDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(isFactoryModeActive ? -5 : -2, i, snapshot); });
    });
    each(factoryDiceButtons, [&](const ButtonRef& b, int32_t i) {
        bind(b, "FACTORYDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(-5, i, snapshot); });
    });
    // The tutorial key holds the copied die known at binding, while the tap asks the tray again.
    // Without a tray both use -1.
    const int32_t copied = Tray() ? Tray()->onlyOneActivate : -1;
    bind(undoFactoryDiceButton, "FACTORYDICES_" + std::to_string(copied),
         [this, snapshot] { SetChangeLastClicked(-5, Tray() ? Tray()->onlyOneActivate : -1, snapshot); });
    each(specialDiceButton, [&](const ButtonRef& b, int32_t i) {
        bind(b, "SPECIALDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(-3, i, snapshot); });
    });
    each(expansionDiceButton, [&](const ButtonRef& b, int32_t i) {
        bind(b, "EXPANSIONDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(-4, i, snapshot); });
    });
    // While factory mode is on the route undo boxes carry 11, no die of the tray.
    each(undoNormalDiceButton, [&](const ButtonRef& b, int32_t i) {
        // The index is fixed at binding, so a change of factory mode shows here after the next
        // BindTray.
        const int32_t k = isFactoryModeActive ? 11 : i;
        bind(b, "UNDONORMALDICES_" + std::to_string(k), [this, k, snapshot] {
            // The undo of the copied die goes to the factory row. With onlyOneActivate at 2, box 2
            // sends (-5, 2) and box 1 sends (-2, 1).
            const bool copy = Tray() && k == Tray()->onlyOneActivate;
            SetChangeLastClicked(copy ? -5 : -2, k, snapshot);
        });
    });
    each(undoSpecialDiceButton, [&](const ButtonRef& b, int32_t i) {
        bind(b, "UNDOSPECIALDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(-3, i, snapshot); });
    });
    each(undoExpansionDiceButton, [&](const ButtonRef& b, int32_t i) {
        bind(b, "UNDOEXPANSIONDICES_" + std::to_string(i),
             [this, i, snapshot] { SetChangeLastClicked(-4, i, snapshot); });
    });
}

void ZEVInteractionManager::BindBoard(const MatchState& snapshot) {
    const bool tutorial = DataManager::Instance().isTutorialMode && tutorialProgress;
    for (size_t r = 0; r < boardButtons.size(); ++r)
        for (size_t c = 0; c < boardButtons[r].size(); ++c) {
            platform::Button* button = boardButtons[r][c].Get();
            if (!button) continue;
            button->onClick.RemoveAllListeners();
            // Board cells count from 1 and the button lists from 0: button [0][3] stands for cell
            // (1, 4), while its tutorial key keeps the list indices, BOARD_0_3.
            const CellIndex cell(static_cast<int32_t>(r) + 1, static_cast<int32_t>(c) + 1);
            const ZEV::Rules::Cell* state = snapshot.Board().GetCell(cell);
            // A confirmed, filled cell gets no listener at all. EnableInteractions later switches
            // whole rows on, so the missing listener is what keeps a tap on such a cell without
            // effect.
            if (state && state->IsConfirmed() && state->Type() != FaceType::Empty) {
                button->SetInteractable(false);
                continue;
            }
            button->onClick.AddListener(*this, [this, cell] { SetBoardInteractions(cell); });
            if (tutorial) {
                const std::string key = "BOARD_" + std::to_string(r) + "_" + std::to_string(c);
                button->onClick.AddListener(*this, [this, key] { tutorialProgress(key); });
            }
        }
}

void ZEVInteractionManager::CloseExpansionTrayAfterPass() {
    SetExpansionTrayClosed(true);
}

// Second step shared by pass and reset. halfConfirmed refers to the manager's own flag for that
// slider, so clearing it here makes the next click a first click again.
void ZEVInteractionManager::SendSliderCause(DraggableConfirmButton& slider, const SliderRef& shown,
                                            CauseId cause, bool& halfConfirmed) {
    if (pinchZoom) {
        pinchZoom->resetZoomCO = pinchZoom->StartCoroutine(pinchZoom->ResetZoom());
        pinchZoom->resetPositionCO = pinchZoom->StartCoroutine(pinchZoom->ResetPosition());
    }
    AudioManager::PlayParallel("UIConfirm");
    // The selection is dropped before the send, so code that runs during the send finds none.
    lastClicked = SelectionPlan::kNoSelection;
    ConfirmAndSend({std::make_shared<GeneralCause>(localId, cause, std::vector<int32_t>{0})});
    halfConfirmed = slider.preConfirmed = false;
    // Both stops are needed: the half confirmation runs on the manager, the other animations on
    // the slider.
    StopHalfConfirmation(slider);
    slider.StopAllCoroutines();
    ResetLastInteractionGraphic(true);
    HighlightsOff();
    // Cleared again after the graphic resets, so no selection is left whatever those calls did.
    lastClicked = SelectionPlan::kNoSelection;
    ShowSlider(shown, false);
    slider.ResetGraphic();
}

// The first click half confirms: it hides the reset slider, sets the flag on manager and slider,
// highlights and returns. The second click finds the flag set and sends the cause. Without a
// slider or a live match neither step happens.
void ZEVInteractionManager::PassTurnConfirmed() {
    DraggableConfirmButton* slider = passTurnButton.Get();
    const MatchState* live = Live();
    if (!slider || !live) return;
    if (!preConfirmed) {
        ShowSlider(resetTurnButton, false);
        preConfirmed = slider->preConfirmed = true;
        SetBaseHighlights(-2, *live->Copy());
        StartHalfConfirmation(*slider, passTurnButton2);
        AudioManager::PlayOneShootAudio("UISelect");
        return;
    }
    SendSliderCause(*slider, passTurnButton, CauseId::PassTurn, preConfirmed);
    CloseExpansionTrayAfterPass();
}

// Same two steps as the pass, with its own flag and without highlights or a change to the
// expansion tray.
void ZEVInteractionManager::ResetTurnConfirmed() {
    DraggableConfirmButton* slider = resetTurnButton.Get();
    if (!slider || !Live()) return;
    if (!resetTurnPreConfirmed) {
        ShowSlider(passTurnButton, false);
        resetTurnPreConfirmed = slider->preConfirmed = true;
        StartHalfConfirmation(*slider, resetTurnButton2);
        AudioManager::PlayOneShootAudio("UISelect");
        return;
    }
    SendSliderCause(*slider, resetTurnButton, CauseId::ResetTurn, resetTurnPreConfirmed);
}

void ZEVInteractionManager::PreTurnConfirmed() {
    DraggableConfirmButton* slider = preTurnButton.Get();
    const MatchState* live = Live();
    if (!slider || !live) return;
    if (!preTurnConfirmed) {
        preTurnConfirmed = slider->preConfirmed = true;
        SetBaseHighlights(-2, *live->Copy());
        StartHalfConfirmation(*slider, preTurnButton2);
        AudioManager::PlayOneShootAudio("UISelect");
        return;
    }
    AudioManager::PlayParallel("UIConfirm");
    // The cause is built from the selected die, so this has to come before lastClicked is cleared.
    // That is why the pre-turn choice does not go through SendSliderCause, which clears the
    // selection first.
    ConfirmAndSend(ConfirmPlan::PreTurnCause(lastClicked, localId));
    lastClicked = SelectionPlan::kNoSelection;
    preTurnConfirmed = slider->preConfirmed = false;
    StopHalfConfirmation(*slider);
    slider->StopAllCoroutines();
    ResetLastInteractionGraphic(true);
    HighlightsOff();
    ShowSlider(preTurnButton, false);
    slider->ResetGraphic();
}

// An empty batch is dropped without a sound. A refused one fills the list with the reasons that
// PlayInvalid then presents.
void ZEVInteractionManager::ConfirmAndSend(const SelectionPlan::CauseBatch& batch) {
    if (batch.empty()) return;
    ZEV::CauseManagement::ConsequenceList refused;
    if (!TrySend(batch, &refused)) PlayInvalid(refused);
}
