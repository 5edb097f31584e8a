#include "match/ZEVInteractionManager.h"

#include "app/DataManager.h"
#include "match/ControlsPlan.h"
#include "match/IMatchDisplay.h"
#include "platform/anim/Animator.h"
#include "view/board/ZEVGraphicBoardManager.h"
#include "view/dice/ZEVGraphicDiceManager.h"

using ZEV::Rules::Expansion;

namespace {

using ButtonRef = ZEVInteractionManager::ButtonRef;

void Interactable(const ButtonRef& button, bool on) {
    if (button) button->SetInteractable(on);
}

template <class List>
void Interactable(const List& buttons, bool on) {
    for (const auto& button : buttons) Interactable(button, on);
}

void Show(const platform::Ref<platform::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}

void Show(const ButtonRef& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

bool HasExpansionTray(Expansion e) {
    return e == Expansion::Wood || e == Expansion::Desert;
}

}  // namespace

void ZEVInteractionManager::SetExpansionTrayClosed(bool closed) {
    ZEVGraphicDiceManager* tray = graphic ? graphic->CurrentDiceManager() : nullptr;
    const auto& game = DataManager::Instance().CurrentGame;
    if (!tray || !tray->expansionAnimator || !game || !HasExpansionTray(game->config.availableExpansion))
        return;
    tray->expansionAnimator->SetBool("Closed", closed);
    Show(closeButton, !closed);
    Show(openButton, closed);
}

void ZEVInteractionManager::Initialize(IMatchDisplay& display) {
    const DataManager& data = DataManager::Instance();
    if (closeButton) {
        closeButton->onClick.RemoveAllListeners();
        closeButton->onClick.AddListener(*this, [this] { SetExpansionTrayClosed(true); });
    }
    if (openButton) {
        openButton->onClick.RemoveAllListeners();
        openButton->onClick.AddListener(*this, [this] { SetExpansionTrayClosed(false); });
    }
    Show(closeButton, false);
    const bool expansionTray =
        data.CurrentGame && HasExpansionTray(data.CurrentGame->config.availableExpansion);
    Show(openButton, !isLandscape && expansionTray);

    localId = 0;
    if (data.CurrentGame && data.CurrentGame->isOnline) {
        const auto& players = data.CurrentGame->playerInstanceList;
        for (size_t i = players.size(); i-- > 0;)
            if (players[i].playerType == PlayerType::Human) {
                localId = static_cast<int32_t>(i);
                break;
            }
    }

    graphic = &display;
    isLandscape = display.IsLandscape();
    boardButtons.clear();
    if (ZEVGraphicBoardManager* board = display.BoardManager())
        for (const auto& row : board->buttonMatrix) boardButtons.emplace_back(row.begin(), row.end());
    BlockAllInteractions();

    const size_t expansionDice = data.CurrentGame ? data.CurrentGame->config.expansionDiceNames.size() : 0;
    normalDiceButton.assign(ControlsPlan::kRouteDice, {});
    specialDiceButton.assign(ControlsPlan::kSpecialFaces, {});
    expansionDiceButton.assign(expansionDice, {});
    undoExpansionDiceButton.assign(expansionDice, {});
    undoNormalDiceButton.assign(ControlsPlan::kRouteDice, {});
    undoSpecialDiceButton.assign(ControlsPlan::kSpecialFaces, {});
    factoryDiceButtons.assign(ControlsPlan::kRouteDice, {});

    factoryDiceButton = {};
    if (ZEVGraphicDiceManager* tray = display.CurrentDiceManager())
        if (tray->factoryButtonBox) factoryDiceButton = tray->factoryButtonBox->button();
}

void ZEVInteractionManager::BlockAllInteractions() {
    Interactable(startGameButton, !DataManager::Instance().isTutorialMode);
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
    Show(mainVelinaGo, true);
    if (pinchZoom) pinchZoom->canMoveAndZoom = false;
}

void ZEVInteractionManager::UpdateInteractions(const Snapshot& snapshot) {
    if (!snapshot) return;
    ZEVGraphicDiceManager* tray = graphic ? graphic->CurrentDiceManager() : nullptr;
    if (!tray) return;

    const ControlsPlan::FactoryTray factory = ControlsPlan::Factory(*snapshot);
    if (factory.on)
        tray->TurnOnFactory();
    else
        tray->TurnOffFactory();
    if (ZEVGraphicDieBox* box = tray->factoryButtonBox.Get(); box && box->factoryCounter) {
        platform::GameObject* counter = box->factoryCounter->gameObject().parent();
        if (counter) counter->SetActive(factory.counterShown);
        const auto sprite = static_cast<size_t>(factory.counterSprite);
        if (factory.counterShown && sprite < tray->factoryCounterAsSprites.size())
            box->factoryCounter->sprite = tray->factoryCounterAsSprites[sprite];
    }

    const ControlsPlan::DiceLook look = ControlsPlan::Look(*snapshot);
    for (size_t i = 0; i < tray->baseDiceGos.size() && i < look.routeDisabled.size(); ++i)
        if (ZEVGraphicDieBox* box = tray->baseDiceGos[i].Get())
            box->SetBool("Disabled", look.routeDisabled[i]);
    for (size_t i = 0; i < tray->expansionDiceGos.size() && i < look.expansionDisabled.size(); ++i)
        if (ZEVGraphicDieBox* box = tray->expansionDiceGos[i].Get())
            box->SetBool("Disabled", look.expansionDisabled[i]);
}

void ZEVInteractionManager::ManagePossibleCausesInteractions(const Snapshot& snapshot,
                                                             bool /*isNavigationAvailable*/) {
    // The tutorial enables only what its current step allows; its table comes with the tutorial.
    EnableInteractions(snapshot);
}

void ZEVInteractionManager::EnableInteractions(const Snapshot& snapshot) {
    if (!snapshot) return;
    const ControlsPlan::Enabled e = ControlsPlan::ForNormalPlay(*snapshot);
    Interactable(startGameButton, true);
    if (pinchZoom) pinchZoom->canMoveAndZoom = true;
    Show(mainVelinaGo, false);

    for (const auto& row : boardButtons) Interactable(row, e.board);
    for (size_t i = 0; i < e.routeDice.size(); ++i) {
        if (i < normalDiceButton.size()) Interactable(normalDiceButton[i], e.routeDice[i]);
        if (i < undoNormalDiceButton.size()) Interactable(undoNormalDiceButton[i], e.routeDice[i]);
    }
    Interactable(factoryDiceButtons, e.factoryCopies);
    Interactable(undoFactoryDiceButton, e.factoryCopies);
    for (size_t i = 0; i < e.specialFaces.size(); ++i) {
        if (i < specialDiceButton.size()) Interactable(specialDiceButton[i], e.specialFaces[i]);
        if (i < undoSpecialDiceButton.size()) {
            const bool faceShown = i < specialDiceButton.size() && specialDiceButton[i] &&
                                   specialDiceButton[i]->gameObject().activeSelf();
            Interactable(undoSpecialDiceButton[i], faceShown || e.specialUndoWithoutFace[i]);
        }
    }
    for (size_t i = 0; i < e.expansionDice.size(); ++i) {
        if (i < expansionDiceButton.size()) Interactable(expansionDiceButton[i], e.expansionDice[i]);
        if (i < undoExpansionDiceButton.size()) Interactable(undoExpansionDiceButton[i], e.expansionUndo[i]);
    }
    Interactable(factoryDiceButton, e.factoryButton);
    Interactable(goalButtons, e.turnControls);
    Interactable(scoreButtons, e.turnControls);
    Interactable(closeScorePopupButton, e.turnControls);
}

void ZEVInteractionManager::UpdateFactory(const Snapshot& snapshot) {
    if (ZEVGraphicDiceManager* tray = graphic ? graphic->CurrentDiceManager() : nullptr)
        tray->UpdateFactory(snapshot, isFactoryModeActive);
}
