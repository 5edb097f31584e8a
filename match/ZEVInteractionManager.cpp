/*
 * Turns the state of a match into what the screen's controls show, do and accept. Initialize comes
 * first: it stores the display, finds the local player, collects the board buttons, sizes the dice
 * lists and blocks input. For a new snapshot, UpdateInteractions rebinds the handlers and
 * refreshes the tray, while ManagePossibleCausesInteractions separately decides which controls
 * accept input, from the normal plan or the tutorial step. The plans work out plain values and the
 * code here copies them onto the widgets. The live state is reached through the bridge and the
 * tray through the display; either may be absent, so they are looked up again at each use.
 */
#include "match/ZEVInteractionManager.h"

#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "engine/ZEVRules.h"
#include "match/ConfirmPlan.h"
#include "match/ControlsPlan.h"
#include "match/IMatchDisplay.h"
#include "match/ZEVBridge.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/SceneManager.h"
#include "platform/anim/Animator.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using ZEV::Rules::Expansion;

namespace {

using ButtonRef = ZEVInteractionManager::ButtonRef;

// The null checks sit in these helpers, because the dice lists start out filled with empty refs
// and optional buttons may not be set.
void Interactable(const ButtonRef& button, bool on) {
    if (button) button->SetInteractable(on);
}

template <class List>
void Interactable(const List& buttons, bool on) {
    for (const auto& button : buttons) Interactable(button, on);
}

void Interactable(const ZEVInteractionManager::SliderRef& slider, bool on) {
    if (slider) slider->SetInteractable(on);
}

void Show(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(const ButtonRef& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// Other expansions have no drawer, so their open button stays hidden in Initialize and
// SetExpansionTrayClosed returns early.
bool HasExpansionTray(Expansion e) {
    return e == Expansion::Wood || e == Expansion::Desert;
}

// An index past the end is ignored, so a plan may hold more entries than the screen has buttons.
template <class List>
void InteractableAt(const List& buttons, size_t i, bool on) {
    if (i < buttons.size()) Interactable(buttons[i], on);
}

}  // namespace

// Null until both the bridge and its rulebook exist. The pointer leads into the rulebook itself,
// so it must not outlive it; the click handlers fetch it anew instead of keeping it.
const ZEVInteractionManager::MatchState* ZEVInteractionManager::Live() const {
    return bridge && bridge->rulebook ? &bridge->rulebook->matchState : nullptr;
}

ZEVInteractionManager::Snapshot ZEVInteractionManager::LiveSnapshot() const {
    return bridge && bridge->rulebook ? bridge->rulebook->CreateSnapshot() : nullptr;
}

ZEVSimulator* ZEVInteractionManager::Simulator() const {
    // The match's own: dry runs follow this match's rulebook.
    return bridge && bridge->rulebook ? bridge->rulebook->Simulator() : nullptr;
}

// Asked of the display at each call rather than stored, so a change of the display's current tray
// is picked up.
ZEVGraphicDiceManager* ZEVInteractionManager::Tray() const {
    return graphic ? graphic->CurrentDiceManager() : nullptr;
}

SelectionPlan::Context ZEVInteractionManager::Context() const {
    return {localId, currentlySelectedFactoryDuplicated};
}

// The two buttons are opposites: a closed drawer shows the open button and an open drawer the
// close button. If the tray, its animator, the live match or a fitting expansion is missing, both
// buttons stay as they are.
void ZEVInteractionManager::SetExpansionTrayClosed(bool closed) {
    ZEVGraphicDiceManager* tray = Tray();
    const MatchState* live = Live();
    if (!tray || !tray->expansionAnimator || !live ||
        !HasExpansionTray(live->MatchStateConfig().availableExpansion))
        return;
    tray->expansionAnimator->SetBool("Closed", closed);
    Show(closeButton, !closed);
    Show(openButton, closed);
}

void ZEVInteractionManager::Initialize(IMatchDisplay& display) {
    const DataManager& data = DataManager::Instance();
    if (closeButton) {
        // Clearing first keeps a repeated Initialize from stacking a second listener.
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener(*this, [this] { SetExpansionTrayClosed(true); });
    }
    if (openButton) {
        openButton->onClick.RemoveAllListeners();
        openButton->onClick.AddListener(*this, [this] { SetExpansionTrayClosed(false); });
    }
    // The landscape flag comes from the display before the drawer's button is decided on.
    graphic = &display;
    isLandscape = display.IsLandscape();
    Show(closeButton, false);
    const bool expansionTray =
        data.CurrentGame && HasExpansionTray(data.CurrentGame->config.availableExpansion);
    // The drawer's open button is offered outside landscape, and then just for a game whose
    // expansion has a drawer.
    Show(openButton, !isLandscape && expansionTray);

    // Offline the local player is index 0. Online the list is searched from its end and the last
    // human wins: with humans at 0 and 2 the result is 2. With no human in the list it stays 0.
    localId = 0;
    if (data.CurrentGame && data.CurrentGame->isOnline) {
        const auto& players = data.CurrentGame->playerInstanceList;
        for (size_t i = players.size(); i-- > 0;)
            if (players[i].playerType == PlayerType::Human) {
                localId = static_cast<int32_t>(i);
                break;
            }
    }

    // The old rows are dropped even if the display has no board; the lists are then empty and the
    // loops over them do nothing.
    boardButtons.clear();
    if (ZEVGraphicBoardManager* board = display.BoardManager())
        for (const auto& row : board->buttonMatrix) boardButtons.emplace_back(row.begin(), row.end());
    // Comes after the board buttons are collected, since it can block just the buttons already in
    // the lists.
    BlockAllInteractions();

    for (const auto& button : switchUIButton)
        if (button) {
            // Removes this one listener and not all of them, so others on the same button survive
            // while a repeated Initialize still adds no duplicate.
            button->onClick.RemoveListener(this, &ZEVInteractionManager::SwitchTopUI);
            button->onClick.AddListener(this, &ZEVInteractionManager::SwitchTopUI);
        }
    // The stored preference picks which of the first two switch buttons is visible; the other one
    // is hidden.
    const int32_t shown = ConfirmPlan::ShownSwitch(platform::PlayerPrefs::GetInt("PROVIEW"));
    for (size_t i = 0; i < 2 && i < switchUIButton.size(); ++i)
        Show(switchUIButton[i], static_cast<int32_t>(i) == shown);

    const size_t expansionDice = data.CurrentGame ? data.CurrentGame->config.expansionDiceNames.size() : 0;
    // The lists get their full length with empty refs, so they can be indexed before a button is
    // put in. The expansion lists follow the game's dice names and are empty without a game.
    normalDiceButton.assign(ControlsPlan::kRouteDice, {});
    specialDiceButton.assign(ControlsPlan::kSpecialFaces, {});
    expansionDiceButton.assign(expansionDice, {});
    undoExpansionDiceButton.assign(expansionDice, {});
    undoNormalDiceButton.assign(ControlsPlan::kRouteDice, {});
    undoSpecialDiceButton.assign(ControlsPlan::kSpecialFaces, {});
    factoryDiceButtons.assign(ControlsPlan::kRouteDice, {});

    // A completed pass or reset hides its own slider; each slider shows its plain button once half confirmed.
    if (passTurnButton)
        passTurnButton->toDeactivate = platform::Ref<platform::GameObject>(&passTurnButton->gameObject());
    if (resetTurnButton)
        resetTurnButton->toDeactivate = platform::Ref<platform::GameObject>(&resetTurnButton->gameObject());
    // The link is made only when both parts exist, so a slider without a plain button keeps the
    // myButton it had.
    const auto pair = [](const SliderRef& slider, const ButtonRef& button) {
        if (slider && button) slider->myButton = platform::Ref<platform::GameObject>(&button->gameObject());
    };
    pair(passTurnButton, passTurnButton2);
    pair(resetTurnButton, resetTurnButton2);
    pair(preTurnButton, preTurnButton2);

    // Cleared first, so a display without a tray or factory box leaves no button from before;
    // UpdateFactoryInteractions then returns at once.
    factoryDiceButton = {};
    if (ZEVGraphicDiceManager* tray = display.CurrentDiceManager())
        if (tray->factoryButtonBox) factoryDiceButton = tray->factoryButtonBox->button();
}

// Stops input but leaves the handlers bound, so EnableInteractions or the tutorial variant can
// open the controls again without rebinding. It also shows mainVelinaGo and locks zooming, which
// EnableInteractions reverses.
void ZEVInteractionManager::BlockAllInteractions() {
    // An inspected board takes no input at all, not even the start.
    const DataManager& data = DataManager::Instance();
    const bool inspect = data.CurrentGame && data.CurrentGame->type == MatchType::Inspect;
    // The one control that can stay open here: outside the tutorial and inspection the player must
    // still be able to start the match.
    Interactable(startGameButton, !data.isTutorialMode && !inspect);
    for (const auto& row : boardButtons) Interactable(row, false);
    for (const auto* list :
         {&normalDiceButton, &undoNormalDiceButton, &factoryDiceButtons, &specialDiceButton,
          &undoSpecialDiceButton, &expansionDiceButton, &undoExpansionDiceButton})
        Interactable(*list, false);
    Interactable(undoFactoryDiceButton, false);
    Interactable(factoryDiceButton, false);
    Interactable(goalButtons, false);
    Interactable(scoreButtons, false);
    Interactable(closeScorePopupButton, false);
    Interactable(passTurnButton, false);
    Interactable(passTurnButton2, false);
    Interactable(resetTurnButton, false);
    Interactable(resetTurnButton2, false);
    Interactable(preTurnButton, false);
    Interactable(preTurnButton2, false);
    Show(mainVelinaGo, true);
    if (pinchZoom) pinchZoom->canMoveAndZoom = false;
}

// Sets handlers, texts and looks for one snapshot. Whether most buttons accept a tap is decided
// elsewhere, by ManagePossibleCausesInteractions. A null snapshot leaves the screen as it was.
void ZEVInteractionManager::UpdateInteractions(const Snapshot& snapshot) {
    if (!snapshot) return;
    const MatchState& s = *snapshot;

    const ConfirmPlan::Hint hint = ConfirmPlan::ForHint(s, lastClicked);
    if (hintText) {
        // The text is set even when the hint is hidden, so it is already right once the node is
        // shown.
        hintText->SetText(LocalizationManager::LocalizedString(hint.key));
        hintText->gameObject().SetActive(hint.shown);
    }
    BindSliders(snapshot);
    ShowSliders(s);
    ShowAridityPreview(s);
    BindTray(snapshot);
    BindBoard(s);

    ZEVGraphicDiceManager* tray = Tray();
    if (tray) {
        const ControlsPlan::FactoryTray factory = ControlsPlan::Factory(s);
        if (factory.on)
            tray->TurnOnFactory();
        else
            tray->TurnOffFactory();
        if (ZEVGraphicDieBox* box = tray->factoryButtonBox.Get(); box && box->factoryCounter) {
            // The parent node is switched, so whatever sits beside the counter under that node
            // appears and disappears with it.
            platform::GameObject* counter = box->factoryCounter->gameObject().parent();
            if (counter) counter->SetActive(factory.counterShown);
            // The cast makes one comparison enough: a negative index such as -1 becomes a huge
            // number and fails the size test, leaving the sprite unchanged.
            const auto sprite = static_cast<size_t>(factory.counterSprite);
            if (factory.counterShown && sprite < tray->factoryCounterAsSprites.size())
                box->factoryCounter->sprite = tray->factoryCounterAsSprites[sprite];
        }

        // Both loops end at the shorter of tray and plan, so a tray with fewer boxes than the plan
        // has dice is fine.
        const ControlsPlan::DiceLook look = ControlsPlan::Look(s);
        for (size_t i = 0; i < tray->baseDiceGos.size() && i < look.routeDisabled.size(); ++i)
            if (ZEVGraphicDieBox* box = tray->baseDiceGos[i].Get())
                box->SetBool("Disabled", look.routeDisabled[i]);
        for (size_t i = 0; i < tray->expansionDiceGos.size() && i < look.expansionDisabled.size(); ++i)
            if (ZEVGraphicDieBox* box = tray->expansionDiceGos[i].Get())
                box->SetBool("Disabled", look.expansionDisabled[i]);
    }
    UpdateFactoryInteractions(snapshot);
}

// The handler holds the snapshot it was bound with, so it has to be replaced with each update;
// otherwise the toggle would work on an older state.
void ZEVInteractionManager::UpdateFactoryInteractions(const Snapshot& snapshot) {
    if (!factoryDiceButton) return;
    factoryDiceButton->onClick.RemoveAllListeners();
    factoryDiceButton->onClick.AddListener(*this, [this, snapshot] { ToggleFactoryMode(snapshot); });
}

// Chooses between the normal plan and the tutorial's filter. In tutorial mode without a step it
// logs and returns, so the controls keep the state they had.
void ZEVInteractionManager::ManagePossibleCausesInteractions(const Snapshot& snapshot,
                                                             bool isNavigationAvailable) {
    if (!DataManager::Instance().isTutorialMode) {
        EnableInteractions(snapshot);
        return;
    }
    // An unset step provider counts as no step, the same as a provider that returns nothing.
    const std::optional<TutorialStepFilters> step = tutorialStep ? tutorialStep() : std::nullopt;
    if (!step) {
        platform::Debug::LogWarning(
            "#INTERACTIONS# tutorial mode without a tutorial step: nothing is enabled");
        return;
    }
    ManagePossibleCausesInteractionsTutorial(*step, isNavigationAvailable);
}

// Opens the controls for normal play from the plan. A null snapshot changes nothing, so controls
// that were blocked stay blocked.
void ZEVInteractionManager::EnableInteractions(const Snapshot& snapshot) {
    if (!snapshot) return;
    const ControlsPlan::Enabled e = ControlsPlan::ForNormalPlay(*snapshot);
    Interactable(startGameButton, true);
    if (pinchZoom) pinchZoom->canMoveAndZoom = true;
    Show(mainVelinaGo, false);

    for (const auto& row : boardButtons) Interactable(row, e.board);
    for (size_t i = 0; i < e.routeDice.size(); ++i) {
        // A route die and its undo share one flag, unlike the expansion dice below, which have
        // separate ones.
        InteractableAt(normalDiceButton, i, e.routeDice[i]);
        InteractableAt(undoNormalDiceButton, i, e.routeDice[i]);
    }
    Interactable(factoryDiceButtons, e.factoryCopies);
    Interactable(undoFactoryDiceButton, e.factoryCopies);
    for (size_t i = 0; i < e.specialFaces.size(); ++i) {
        InteractableAt(specialDiceButton, i, e.specialFaces[i]);
        if (i < undoSpecialDiceButton.size()) {
            // The undo of a special face is open while its face button is shown, even if that
            // button itself takes no tap, or when the plan allows it without the face. Visibility
            // is read from the screen and not from the snapshot, so the tray has to show this
            // state before the call.
            const bool faceShown = i < specialDiceButton.size() && specialDiceButton[i] &&
                                   specialDiceButton[i]->gameObject().activeSelf();
            Interactable(undoSpecialDiceButton[i], faceShown || e.specialUndoWithoutFace[i]);
        }
    }
    for (size_t i = 0; i < e.expansionDice.size(); ++i) {
        InteractableAt(expansionDiceButton, i, e.expansionDice[i]);
        InteractableAt(undoExpansionDiceButton, i, e.expansionUndo[i]);
    }
    Interactable(factoryDiceButton, e.factoryButton);
    Interactable(goalButtons, e.turnControls);
    Interactable(scoreButtons, e.turnControls);
    Interactable(closeScorePopupButton, e.turnControls);
    Interactable(passTurnButton, e.turnControls);
    Interactable(passTurnButton2, e.turnControls);
    Interactable(resetTurnButton, e.turnControls);
    Interactable(resetTurnButton2, e.turnControls);
    // The pre-turn slider has its own flag, because its choice is not tied to the other turn
    // controls.
    Interactable(preTurnButton, e.preTurn);
    Interactable(preTurnButton2, e.preTurn);
}

// The tutorial counterpart of EnableInteractions; the navigation argument is ignored. The number
// of expansion buttons is passed along because a step's filters alone do not carry it.
void ZEVInteractionManager::ManagePossibleCausesInteractionsTutorial(const TutorialStepFilters& step, bool) {
    const TutorialControlsPlan::Enabled e = TutorialControlsPlan::ForStep(step, expansionDiceButton.size());
    Interactable(startGameButton, e.startGame);
    // Zooming is unlocked by the step that allows the start. Other steps leave it alone, so it
    // stays unlocked until BlockAllInteractions.
    if (e.startGame) {
        if (pinchZoom) pinchZoom->canMoveAndZoom = true;
        Show(mainVelinaGo, false);
    }
    // Limited by both the buttons and the plan; a cell outside the plan keeps its earlier state.
    for (size_t r = 0; r < boardButtons.size() && r < e.board.size(); ++r)
        for (size_t c = 0; c < boardButtons[r].size() && c < e.board[r].size(); ++c)
            Interactable(boardButtons[r][c], e.board[r][c]);
    // One index runs through three lists of the plan, so routeUndo and factoryCopies must be at
    // least as long as routeDice.
    for (size_t i = 0; i < e.routeDice.size(); ++i) {
        InteractableAt(normalDiceButton, i, e.routeDice[i]);
        InteractableAt(undoNormalDiceButton, i, e.routeUndo[i]);
        InteractableAt(factoryDiceButtons, i, e.factoryCopies[i]);
    }
    Interactable(undoFactoryDiceButton, e.factoryUndo);
    for (size_t i = 0; i < e.specialFaces.size(); ++i) {
        InteractableAt(specialDiceButton, i, e.specialFaces[i]);
        InteractableAt(undoSpecialDiceButton, i, e.specialUndo[i]);
    }
    for (size_t i = 0; i < e.expansionDice.size(); ++i) {
        InteractableAt(expansionDiceButton, i, e.expansionDice[i]);
        InteractableAt(undoExpansionDiceButton, i, e.expansionUndo[i]);
    }
    Interactable(factoryDiceButton, e.factoryButton);
    Interactable(goalButtons, e.goalsAndScores);
    Interactable(scoreButtons, e.goalsAndScores);
    Interactable(closeScorePopupButton, e.closeScorePopup);
    Interactable(passTurnButton, e.pass);
    Interactable(passTurnButton2, e.pass);
    // No tutorial step can open the reset or the pre-turn choice: both are switched off here
    // whatever the filters say.
    for (const auto& slider : {resetTurnButton, preTurnButton}) Interactable(slider, false);
    for (const auto& button : {resetTurnButton2, preTurnButton2}) Interactable(button, false);
}

void ZEVInteractionManager::UpdateFactory(const Snapshot& snapshot) {
    if (ZEVGraphicDiceManager* tray = Tray()) tray->UpdateFactory(snapshot, isFactoryModeActive);
}

// The graphic is reset before the object is hidden, so the slider does not come back half drawn.
void ZEVInteractionManager::HideResetTurnButton() {
    if (!resetTurnButton) return;
    resetTurnButton->ResetGraphic();
    resetTurnButton->gameObject().SetActive(false);
}

// Does nothing without a live match or a display, since the view is switched for the current turn.
void ZEVInteractionManager::SwitchTopUI() {
    if (const MatchState* live = Live(); live && graphic) graphic->SwitchScoreView(live->TurnIndex());
}

// Clears the tutorial state as well, so the next match does not start in tutorial mode.
void ZEVInteractionManager::QuitGameplay() {
    AudioManager::StopMainMusic();
    DataManager& data = DataManager::Instance();
    data.isTutorialMode = false;
    data.tutorialStep = 0;  // MAIN
    // The load is asynchronous, so this screen can still run for a while after CurrentGame is
    // released below. Code that runs in that time has to test it for null, as BlockAllInteractions
    // does.
    platform::SceneManager::LoadSceneAsync(1);
    data.CurrentGame.reset();
}
