/*
 * Drives the details popups of local and online games. The local one fills itself in Start from
 * the data manager's current game; the online one is filled by Refresh from onlineGame and writes
 * the record it builds back as the current game, which ResumeGame then needs. Deleting starts with
 * a question popup whose confirm calls the virtual Delete. For an online game that sends a
 * request, and DeleteAnswered resends it or closes the popups and passes the result to the
 * matching callback.
 */
#include "lobbies/GameDetails.h"

#include <algorithm>

#include "app/AsynchGame.h"
#include "app/AudioManager.h"
#include "app/DataManager.h"
#include "app/LocalizationManager.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/LoadingScreenManager.h"
#include "app/startup/ZEVScenes.h"
#include "backend/OnlineManager.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/OfflineGameSlot.h"
#include "lobbies/OfflineLobby.h"
#include "lobbies/OlderLobbyPlan.h"
#include "lobbies/OnlineLobby.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"

using platform::GameObject;

namespace {

// Without a menu no page counts as active, so callers skip their lobby work.
bool PageActive(const char* page) {
    MenuLogic* menu = MenuLogic::Instance();
    return menu && std::ranges::find(menu->activePages, page) != menu->activePages.end();
}

// With localized false the key itself is shown, which lets a plan supply literal text.
void SetText(const platform::Ref<platform::Text>& label, const std::string& key, bool localized = true) {
    if (label) label->SetText(localized ? LocalizationManager::LocalizedString(key) : key);
}

void ResetTutorial() {
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
}

}  // namespace

// --- both -----------------------------------------------------------------------------------------------

void GameDetailsBase::Rebind(platform::Button* button, std::function<void()> handler) {
    // All earlier listeners go first, so filling a popup twice does not make one tap act twice. An
    // empty handler leaves the button with no action; the online Refresh uses that to silence the
    // play button until its plan binds it.
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (handler) button->onClick.AddListener(*this, std::move(handler));
}

void GameDetailsBase::DeleteGame() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_DELETEGAME_TITLE";
    setup.description = "POPUP_DELETEGAME_CONTENT";
    setup.confirm = "POPUP_DELETEGAME_BTN";
    setup.cancel = "POPUP_BTN_CANCEL";
    // The question's confirm may come after this popup is gone, so it holds a Ref and checks it
    // instead of capturing this.
    platform::Ref<GameDetailsBase> self(this);
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
        [self] {
            if (self) self->Delete();
        },
        [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        },
        true, false, false);
}

void GameDetailsBase::Close() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

// --- a local game ---------------------------------------------------------------------------------------

void GameDetails::Init() {
    gameObject().SetActive(true);
}

void GameDetails::Start() {
    ResetTutorial();
    DataManager& data = DataManager::Instance();
    // A row from an earlier fill is destroyed before a new one is made, so slotParent does not
    // collect rows.
    if (gameSlot) platform::Object::Destroy(&gameSlot->gameObject());
    gameSlot = {};
    Rebind(playButton.Get(), [this] { ResumeGame(); });
    Rebind(deleteButton.Get(), [this] { DeleteGame(); });
    Rebind(closeButton.Get(), [this] { Close(); });
    Rebind(velinaButton.Get(), [this] { Close(); });
    SetText(titleLabel, "GAMEDETAILS_LOCAL_TITLE");
    SetText(description, "GAMEDETAILS_RUNNING_DESCR");
    SetText(playButtonLabel, "GAMEDETAIL_BTN_PLAY");
    const GameObject* rowTemplate = platform::Resources::Load<GameObject>(kRowTemplate);
    // With no template, parent or current game the popup keeps its texts and buttons but shows no
    // row.
    if (!rowTemplate || !slotParent || !data.CurrentGame) return;
    GameObject* row = platform::Object::Instantiate(*rowTemplate, slotParent.Get());
    gameSlot = row->GetComponent<OfflineGameSlot>();
    if (!gameSlot) return;
    const bool read = gameSlot->Init(*data.CurrentGame, [] {});
    // The row only displays the game here; the popup's own buttons act on it.
    if (gameSlot->myButton) gameSlot->myButton->SetInteractable(false);
    // A game whose file went since it was listed cannot be resumed.
    if (!read && playButton) playButton->SetInteractable(false);
}

void GameDetails::ResumeGame() {
    DataManager::Instance().saveList.clear();
    AudioManager::StopMainMusic();
    platform::SceneManager::LoadSceneAsync(Scenes::Index(ZEVScenes::Gameplay));
}

void GameDetails::Delete() {
    MenuLogic* menu = MenuLogic::Instance();
    if (menu) menu->ClosePopup();  // the question
    // Order matters from here: the save path is read from the current game before that is reset,
    // and the lobbies refresh after the deletion so that they do not list the game again.
    DataManager& data = DataManager::Instance();
    if (data.CurrentGame) data.DeleteGame(data.CurrentGame->savePath, false);
    if (PageActive("CustomGames"))
        if (CustomGamesLobby* lobby = CustomGamesLobby::Find()) lobby->Refresh();
    if (OfflineLobby* offline = OfflineLobby::Find()) offline->Refresh();
    data.CurrentGame.reset();
    // The question was closed at the top, so this second call is for the details popup itself.
    if (menu) menu->ClosePopup();
}

// --- an online game -------------------------------------------------------------------------------------

void GameDetailsOnline::Init() {}

// Expects onlineGame to be set; without it the method stops once the buttons are rebound. It can
// run again on an open popup, replacing the row and the bindings.
void GameDetailsOnline::Refresh(bool needToWithdrawn) {
    ResetTutorial();
    if (gameSlot) platform::Object::Destroy(&gameSlot->gameObject());
    gameSlot = {};
    Rebind(playButton.Get(), nullptr);
    Rebind(deleteButton.Get(), [this] { DeleteGame(); });
    Rebind(closeButton.Get(), [this] { Close(); });
    Rebind(velinaButton.Get(), [this] { Close(); });
    if (!onlineGame) return;

    DataManager& data = DataManager::Instance();
    // The timer is carried over from the previous current game, so it must be read before that is
    // overwritten at the end; with no current game it is value 0.
    const TimerValues timer = data.CurrentGame ? data.CurrentGame->timer : static_cast<TimerValues>(0);
    DataManager::GameInstance record = OnlineGameRecord(*onlineGame, timer);

    const auto plan = OlderLobbyPlan::DetailsFor(onlineGame->State, needToWithdrawn);
    SetText(titleLabel, plan.title, plan.localized);
    SetText(description, plan.description, plan.localized);
    if (plan.labels) {
        SetText(playButtonLabel, "GAMEDETAIL_BTN_PLAY");
        SetText(deleteButtonLabel, "POPUP_WITHDRAW_BTN");
    }
    // Play was left without a listener above, so it acts only when the plan binds it.
    if (plan.playBound && playButton) {
        playButton->onClick.AddListener(*this, [this] { ResumeGame(2); });
        playButton->SetInteractable(true);
    }
    if (deleteButton)
        if (GameObject* holder = deleteButton->gameObject().parent()) holder->SetActive(plan.deleteHolder);
    // Hides the button's grandparent, and so the whole play area, not just the button.
    if (!plan.playArea && playButton)
        if (GameObject* holder = playButton->gameObject().parent())
            if (GameObject* area = holder->parent()) area->SetActive(false);

    const GameObject* rowTemplate = platform::Resources::Load<GameObject>(plan.rowTemplate);
    if (rowTemplate && slotParent) {
        GameObject* row = platform::Object::Instantiate(*rowTemplate, slotParent.Get());
        gameSlot = row->GetComponent<OnlineGameSlot>();
        if (gameSlot) {
            gameSlot->Init(
                record, [] {}, onlineGame);
            if (gameSlot->myButton) gameSlot->myButton->SetInteractable(false);
        }
    }
    // ResumeGame returns early without a current game, so this assignment is what makes resuming
    // possible.
    data.CurrentGame = record;
}

void GameDetailsOnline::ResumeGame(int scene) {
    DataManager& data = DataManager::Instance();
    if (!data.CurrentGame) return;
    data.CurrentGame->isOnline = true;
    data.CurrentOnlineGame = onlineGame;
    data.saveList.clear();
    AudioManager::StopMainMusic();
    // When the loading screen exists it is shown for the game's expansion and no scene is loaded
    // here; otherwise the scene is loaded directly by its index.
    if (scene == Scenes::Index(ZEVScenes::Loading)) {
        if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) {
            loading->Show(data.CurrentGame->config.availableExpansion);
            return;
        }
    }
    platform::SceneManager::LoadSceneAsync(scene);
}

void GameDetailsOnline::Delete() {
    // The question stays up while the request runs; the answer closes it with this popup.
    if (deleteButton) deleteButton->SetInteractable(false);
    SendDelete();
}

void GameDetailsOnline::SendDelete() {
    if (!onlineGame) return;
    platform::Ref<GameDetailsOnline> self(this);
    // The kind of request is fixed when it is sent and travels with the answer, so the matching
    // callback runs even if the game's state changes meanwhile.
    const bool declines = OlderLobbyPlan::DeleteDeclines(onlineGame->State);
    auto answer = [self, declines](PelkorResult a) {
        if (self) self->DeleteAnswered(a, declines);
    };
    if (declines) {
        platform::Debug::Log("Declined Invite");
        OnlineManager::DeclineInvite(onlineGame->Id, answer);
    } else {
        platform::Debug::Log("Withdraw Challenge");
        OnlineManager::WithdrawChallenge(onlineGame->Id, answer);
    }
}

void GameDetailsOnline::DeleteAnswered(PelkorResult a, bool declined) {
    // An empty result means success and becomes nullopt; otherwise only the error's type is needed
    // to classify the answer.
    const std::optional<PelkorError> kind = a ? std::optional<PelkorError>(a->type) : std::nullopt;
    if (OlderLobbyPlan::ClassifyDelete(kind) == OlderLobbyPlan::DeleteAnswer::Resend) {
        // Busy: the same request again after the back-off, with the question still up.
        platform::Ref<GameDetailsOnline> self(this);
        // The resend goes through SendDelete, so the game's state is read afresh and may choose
        // the other request. The Ref is checked because the popup may close during the wait.
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (self) self->SendDelete();
        }));
        return;
    }
    // The question first, then this popup; an error popup opened after them stays.
    if (MenuLogic* menu = MenuLogic::Instance()) {
        // A current popup other than this one is taken for the question. The second test closes
        // this popup only if it is then the current one.
        if (menu->currentPopupInstance() && menu->currentPopupInstance() != &gameObject()) menu->ClosePopup();
        if (menu->currentPopupInstance() == &gameObject()) menu->ClosePopup();
    }
    if (declined)
        DeclineInviteCallback(a);
    else
        WithdrawChallengeCallback(a);
    // Runs after a failure too, since the callbacks return here once they have opened the error
    // popup.
    if (OnlineLobby* lobby = OnlineLobby::Find()) lobby->SwitchTabOrRefresh(false);
}

void GameDetailsOnline::WithdrawChallengeCallback(PelkorResult a) {
    if (a) {
        // The game stays on this device while the backend still counts the player in.
        if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(a->type);
        return;
    }
    // Only a successful withdrawal removes the copy on this device, found by the online game's id.
    if (onlineGame) DataManager::Instance().DeleteGame(onlineGame->Id, true);
    if (PageActive(OnlineLobby::kPage))
        if (OnlineLobby* lobby = OnlineLobby::Find()) lobby->ClearGraphic();
}

// Unlike a withdrawal, a decline deletes no game from the data manager; success only clears the
// lobby's graphics while its page is active.
void GameDetailsOnline::DeclineInviteCallback(PelkorResult a) {
    if (a) {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(a->type);
        return;
    }
    if (PageActive(OnlineLobby::kPage))
        if (OnlineLobby* lobby = OnlineLobby::Find()) lobby->ClearGraphic();
}
