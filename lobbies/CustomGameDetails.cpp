#include "lobbies/CustomGameDetails.h"

#include <algorithm>
#include <cctype>

#include "app/AppLog.h"
#include "app/AudioManager.h"
#include "app/ColorComponents.h"
#include "app/LocalizationManager.h"
#include "app/LocalizedText.h"
#include "app/menu/MenuLogic.h"
#include "app/startup/LoadingScreenManager.h"
#include "backend/OnlineManager.h"
#include "backend/PlayFabManager.h"
#include "lobbies/CustomGameSlot.h"
#include "lobbies/CustomGamesLobby.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "platform/Debug.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "social/FriendGraphicSlot.h"

using platform::GameObject;
using platform::Object;

namespace {

void SetKey(const platform::Ref<platform::Text>& label, const std::string& key) {
    if (!label) return;
    if (auto* localized = dynamic_cast<LocalizedLabel*>(label.Get())) {
        localized->UpdateLocalizationKey(key);
        localized->UpdateLocalizedValue();
    } else {
        label->SetText(LocalizationManager::LocalizedString(key));
    }
}

// A plain text that no language change may replace.
void SetPlain(const platform::Ref<platform::Text>& label, const std::string& text) {
    if (!label) return;
    if (auto* localized = dynamic_cast<LocalizedLabel*>(label.Get())) localized->localizationKey.clear();
    label->SetText(text);
}

void Bind(const platform::Ref<platform::Button>& button, std::function<void()> action) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    if (action) button->onClick.AddListener(std::move(action));
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

bool PageActive(const MenuLogic& menu, const char* page) {
    return std::find(menu.activePages.begin(), menu.activePages.end(), page) != menu.activePages.end();
}

// The lobby on one of the menus' pages; none when that page is not open.
CustomGamesLobby* LobbyOnPage(const char* page) {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu || !PageActive(*menu, page)) return nullptr;
    GameObject* node = menu->Element(page);
    return node ? node->GetComponentInChildren<CustomGamesLobby>(true) : nullptr;
}

}  // namespace

CustomGameDetails* CustomGameDetails::OpenCustomGameDetailsPopup(const char* templatePath) {
    MenuLogic* menu = MenuLogic::Instance();
    const auto* popupTemplate = platform::Resources::Load<GameObject>(templatePath);
    if (!menu || !popupTemplate) {
        AppLog::Error(std::string("CustomGameDetails: cannot open ") + templatePath);
        return nullptr;
    }
    return menu->OpenTypedPopup<CustomGameDetails>(*popupTemplate, true);
}

void CustomGameDetails::OnEnable() {
    // A toggle for the development editor only; this build never runs inside it.
    if (debugLoadToggle) debugLoadToggle->SetActive(false);
}

void CustomGameDetails::ResetTutorial() {
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
}

void CustomGameDetails::DestroyRows() {
    if (gameSlot) Object::DestroyImmediate(&gameSlot->gameObject());
    gameSlot.Reset();
    if (leaderboardContent) {
        while (leaderboardContent->childCount() > 0)
            Object::DestroyImmediate(leaderboardContent->GetChild(leaderboardContent->childCount() - 1));
    }
}

void CustomGameDetails::Init(DataManager::GameInstance game, std::shared_ptr<AsynchGame> _onlineGame,
                             GameDetailsMode mode) {
    gameObject().SetActive(true);
    onlineGame = std::move(_onlineGame);
    gameMode = mode;
    DataManager::Instance().CurrentOnlineGame = onlineGame;
    ResetTutorial();
    DestroyRows();

    Bind(playButton, [this] { ResumeGame(); });
    Bind(deleteButton, [this] { DeleteGame(); });
    Bind(closeButton, [this] { Close(); });
    Bind(velinaButton, [this] { Close(); });

    const bool online = onlineGame != nullptr;
    if (expansionLabel) {
        SetKey(expansionLabel,
               "EXPANSION_NAME_" + Upper(ZEV::Rules::EnumName(game.config.availableExpansion)));
        expansionLabel->gameObject().SetActive(online);
    }

    const GameDetailsPlan::Texts texts = GameDetailsPlan::ForGame(online, mode, game.type);
    SetKey(titleLabel, texts.title);
    SetKey(description, texts.description);
    if (texts.playLabel) SetKey(playButtonLabel, *texts.playLabel);
    if (playButton) playButton->gameObject().SetActive(texts.showPlay);
    if (texts.playAccepts) Bind(playButton, [this] { AcceptInvite(); });
    if (texts.recolour && dynamicColors) {
        MenuLogic* menu = MenuLogic::Instance();
        dynamicColors->InitColors(menu ? menu->currentMenuExpansion : game.config.availableExpansion, false);
    }

    const std::optional<std::string> rowTemplate = GameDetailsPlan::RowTemplate(game, online, mode);
    if (!rowTemplate) {
        FillParticipants(game);
        return;
    }
    if (leaderboard) leaderboard->SetActive(false);
    if (slotParent) slotParent->SetActive(true);
    const auto* row = platform::Resources::Load<GameObject>(*rowTemplate);
    auto* slot =
        row ? Object::Instantiate(*row, slotParent.Get())->GetComponent<ScoreAttackResumeSlot>() : nullptr;
    if (!slot) {
        AppLog::Error("CustomGameDetails: no game row in " + *rowTemplate);
        return;
    }
    gameSlot = platform::Ref<CustomGameSlot>(slot);
    if (slot->myButton) slot->myButton->SetInteractable(false);
    slot->Init(game, CustomGameSlot::SlotType::GameDetails, nullptr, false);
}

void CustomGameDetails::FillParticipants(const DataManager::GameInstance& game) {
    if (leaderboard) leaderboard->SetActive(true);
    if (slotParent) slotParent->SetActive(false);
    const auto* rowTemplate = platform::Resources::Load<GameObject>(kParticipantRow);
    if (!rowTemplate || !leaderboardContent || !onlineGame->gameData) {
        AppLog::Error("CustomGameDetails: cannot list the participants");
        return;
    }
    const CustomGamesLobby* lobby = CustomGamesLobby::Find();
    const ZEV::Rules::Expansion expansion = game.config.availableExpansion;
    std::vector<FriendGraphicSlot*> rows;
    const auto& seats = onlineGame->gameData->OrderedPlayers;
    for (size_t i = 0; i < seats.size(); ++i) {
        GameObject* node = Object::Instantiate(*rowTemplate, leaderboardContent.Get());
        auto* row = node->GetComponent<FriendGraphicSlot>();
        if (!row) {
            Object::DestroyImmediate(node);
            continue;
        }
        std::optional<std::string> snapshot;
        if (i < onlineGame->Snapshots.size()) snapshot = onlineGame->Snapshots[i];
        row->Init(seats[i], snapshot, false, lobby ? &lobby->friendListIds() : nullptr, expansion);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const FriendGraphicSlot* a, const FriendGraphicSlot* b) {
        return a->CompareTo(b) > 0;
    });
    for (size_t k = 0; k < rows.size(); ++k) {
        rows[k]->gameObject().SetSiblingIndex(static_cast<int>(k));
        if (rows[k]->rankText) rows[k]->rankText->SetText("#" + std::to_string(k + 1));
    }
    if (dynamicColors) dynamicColors->InitColors(expansion, false);
}

void CustomGameDetails::Init(DataManager::GameInstance game, Action confirmCallback, Action cancelCallback) {
    DestroyRows();
    if (leaderboard) leaderboard->SetActive(false);
    if (slotParent) slotParent->SetActive(true);
    if (const auto* row = platform::Resources::Load<GameObject>(kSoloRow)) {
        if (auto* slot = Object::Instantiate(*row, slotParent.Get())->GetComponent<ScoreAttackResumeSlot>()) {
            gameSlot = platform::Ref<CustomGameSlot>(slot);
            if (slot->myButton) slot->myButton->SetInteractable(false);
            slot->Init(game, CustomGameSlot::SlotType::GameDetails, nullptr, false);
        }
    }
    if (!gameSlot) AppLog::Error(std::string("CustomGameDetails: no game row in ") + kSoloRow);

    Bind(playButton, confirmCallback);
    Bind(deleteButton, cancelCallback);
    Bind(closeButton, cancelCallback);
    Bind(velinaButton, cancelCallback);

    if (game.config.gameType == ZEV::Rules::GameType::Custom) {
        SetKey(titleLabel, "POPUP_REPLACE_SOLO_TITLE");
        SetKey(description, "POPUP_REPLACE_SOLO_DESCR");
    } else if (game.config.gameType == ZEV::Rules::GameType::ScoreAttack) {
        SetKey(titleLabel, "POPUP_REPLACE_SCOREATTACK_TITLE");
        SetKey(description, "POPUP_REPLACE_SCOREATTACK_DESCR");
    }
    gameObject().SetActive(true);
}

void CustomGameDetails::Refresh(bool) {
    ResetTutorial();
    if (gameSlot) Object::DestroyImmediate(&gameSlot->gameObject());
    gameSlot.Reset();

    Bind(playButton, [this] { ResumeGame(); });
    Bind(deleteButton, [this] { DeleteGame(); });
    Bind(closeButton, [this] { Close(); });
    Bind(velinaButton, [this] { Close(); });
    SetPlain(titleLabel, "TITLE");
    SetPlain(description, "DESCRIPTION");
    if (!onlineGame) {
        AppLog::Error("CustomGameDetails: Refresh without an online game");
        return;
    }

    DataManager& data = DataManager::Instance();
    DataManager::GameInstance record;
    if (onlineGame->gameData) {
        record.onlineCauses = onlineGame->gameData->Snapshot;
        record.onlineConfig =
            onlineGame->gameData->CustomMeta.NamedString(DedicatedMetadata::kConfigKey).value_or("");
    }
    record.isOnline = true;
    record.savePath = onlineGame->Id;
    data.StringToConfig(record.onlineConfig, record);
    if (data.CurrentGame) record.timer = data.CurrentGame->timer;
    record.playerInstanceList.clear();
    record.isRanked = true;

    const GameDetailsPlan::RefreshTexts texts = GameDetailsPlan::ForState(onlineGame->State);
    if (texts.localised) {
        SetKey(titleLabel, texts.title);
        SetKey(description, texts.description);
    }
    SetKey(playButtonLabel, "GAMEDETAIL_BTN_PLAY");
    SetKey(deleteButtonLabel, "POPUP_WITHDRAW_BTN");
    if (playButton) playButton->SetInteractable(true);
    if (deleteButton && deleteButton->gameObject().parent())
        deleteButton->gameObject().parent()->SetActive(texts.showDelete);

    if (const auto* row = platform::Resources::Load<GameObject>(kOnlineRow)) {
        if (auto* slot = Object::Instantiate(*row, slotParent.Get())->GetComponent<CustomGameSlot>()) {
            gameSlot = platform::Ref<CustomGameSlot>(slot);
            slot->Init(record, CustomGameSlot::SlotType::GameDetails, onlineGame, false);
            if (slot->myButton) slot->myButton->SetInteractable(false);
        }
    }
    if (!gameSlot) AppLog::Error(std::string("CustomGameDetails: no game row in ") + kOnlineRow);
    data.CurrentGame = record;
}

void CustomGameDetails::Lock(bool locked) {
    if (canvasGroup) canvasGroup->interactable = !locked;
}

void CustomGameDetails::AcceptInvite() {
    if (!onlineGame) return;
    Lock(true);
    WatchAnswer();
    platform::Ref<CustomGameDetails> self(this);
    // The answer is not looked at: the game is entered in every case.
    const int attempt = attempt_;
    OnlineManager::AcceptInvite(onlineGame->Id, [self, attempt](OnlineManager::Game, PelkorResult) {
        if (self && attempt == self->attempt_) self->ResumeGame();
    });
}

void CustomGameDetails::ResumeGame() {
    Lock(true);
    platform::Debug::LogError("Resuming...");
    DataManager& data = DataManager::Instance();
    if (!data.CurrentGame) {
        AppLog::Error("CustomGameDetails: no current game to resume");
        Lock(false);
        return;
    }
    // A local game needs nothing from the backend.
    if (!data.CurrentGame->isOnline) {
        StartGame();
        return;
    }
    Verdax::PlayFabManager* store = Verdax::PlayFabManager::Current();
    if (!store || !OnlineManager::AuthenticatedPlayerId()) {
        ResumeFailed(PelkorError::NOTAUTHENTICATED);
        return;
    }
    WatchAnswer();
    platform::Ref<CustomGameDetails> self(this);
    const int attempt = attempt_;
    store->ListActiveChallenges([self, attempt](std::vector<std::shared_ptr<AsynchGame>>) {
        // A list that comes after the error was shown starts nothing.
        if (self && attempt == self->attempt_) self->StartGame();
    });
}

void CustomGameDetails::WatchAnswer() {
    ++attempt_;
    if (watch_) StopCoroutine(watch_);
    watch_ = StartCoroutine(AnswerWatch());
}

platform::Routine CustomGameDetails::AnswerWatch() {
    co_await platform::WaitForSeconds(kAnswerTimeoutSeconds);
    watch_ = {};
    ResumeFailed(PelkorError::TIMEOUT);
}

void CustomGameDetails::ResumeFailed(PelkorError error) {
    if (watch_) StopCoroutine(watch_);
    watch_ = {};
    ++attempt_;
    Lock(false);
    if (MenuLogic* menu = MenuLogic::Instance()) {
        platform::Ref<MenuLogic> shell(menu);
        menu->OpenNetworkingErrorPopup(error, [shell] {
            if (shell) shell->ClosePopup();
        });
    }
}

void CustomGameDetails::StartGame() {
    if (watch_) StopCoroutine(watch_);
    watch_ = {};
    DataManager& data = DataManager::Instance();
    if (!data.CurrentGame) {
        AppLog::Error("CustomGameDetails: the current game went before the resume");
        Lock(false);
        return;
    }
    data.saveList.clear();
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
}

void CustomGameDetails::DeleteGame() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_DELETEGAME_TITLE";
    setup.description = "POPUP_DELETEGAME_CONTENT";
    setup.confirm = "POPUP_DELETEGAME_BTN";
    setup.cancel = "POPUP_BTN_CANCEL";
    platform::Ref<CustomGameDetails> self(this);
    platform::Ref<MenuLogic> shell(menu);
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(kDeletePopup), setup,
        [self] {
            if (!self) return;
            if (self->onlineGame)
                self->DeleteOnline();
            else
                self->DeleteOffline();
        },
        [shell] {
            if (shell) shell->ClosePopup();
        },
        true, false, false);
}

void CustomGameDetails::DeleteOffline() {
    MenuLogic* menu = MenuLogic::Instance();
    if (menu) menu->ClosePopup();
    DataManager& data = DataManager::Instance();
    if (data.CurrentGame) data.DeleteGame(data.CurrentGame->savePath, false);
    CustomGamesLobby* lobby = LobbyOnPage("CustomGames");
    if (!lobby) lobby = LobbyOnPage("ScoreAttack");
    if (lobby) lobby->Refresh();
    data.CurrentGame.reset();
    if (menu) menu->ClosePopup();
}

void CustomGameDetails::DeleteOnline() {
    if (!onlineGame) return;
    Lock(true);
    platform::Ref<CustomGameDetails> self(this);
    const std::string id = onlineGame->Id;
    if (gameMode == GameDetailsMode::INVITED) {
        platform::Debug::LogError("Declined Invite");
        OnlineManager::DeclineInvite(id, [self](PelkorResult a) {
            if (!self) return;
            self->Lock(false);
            if (!self->DeclineInviteCallback(a)) return;
            self->CloseBoth(true);
        });
    } else {
        platform::Debug::LogError("Withdraw Challange");
        OnlineManager::WithdrawChallenge(id, [self, id](PelkorResult a) {
            if (!self) return;
            self->Lock(false);
            if (!self->WithdrawChallengeCallback(a)) return;
            // A refused withdrawal keeps the game on the backend, so its local copy stays too.
            if (!a) DataManager::Instance().DeleteGame(id, true);
            self->CloseBoth(false);
        });
    }
}

bool CustomGameDetails::WithdrawChallengeCallback(PelkorResult a) {
    return Answered(a);
}

bool CustomGameDetails::DeclineInviteCallback(PelkorResult a) {
    return Answered(a);
}

bool CustomGameDetails::Answered(const PelkorResult& a) {
    if (!a) {
        if (CustomGamesLobby* lobby = LobbyOnPage("CustomGames")) lobby->ClearGraphic();
        return true;
    }
    if (a->type == PelkorError::GS_THROTTLE) {
        // Sent again after the back-off; the popups stay, blocked, until the answer.
        Lock(true);
        platform::Ref<CustomGameDetails> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (self) self->DeleteOnline();
        }));
        return false;
    }
    pendingError_ = a->type;
    return true;
}

void CustomGameDetails::CloseBoth(bool refreshLobby) {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    const std::optional<PelkorError> error = pendingError_;
    pendingError_.reset();
    if (refreshLobby) {
        if (CustomGamesLobby* lobby = CustomGamesLobby::Find()) lobby->Refresh();
    }
    // The confirmation, then these details; an error shows once both are gone.
    menu->ClosePopup();
    Close();
    if (error) {
        platform::Ref<MenuLogic> shell(menu);
        menu->OpenNetworkingErrorPopup(*error, [shell] {
            if (shell) shell->ClosePopup();
        });
    }
}

void CustomGameDetails::Close() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

void CustomGameDetails::OnDebugToggleClick(bool value) {
    DataManager& data = DataManager::Instance();
    if (data.CurrentGame) data.CurrentGame->isDebug = value;
}
