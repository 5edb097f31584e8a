/*
 * Runs the game creation page around one record, newGameInstance, which the carousel, goal, board
 * and friend handlers edit and then copy to DataManager's CurrentGame. Start builds the default
 * record and binds the buttons; when the carousel settles, UpdateExpansionInfo resets dice, board
 * and goals to suit the entry. A local game goes through ShowPopupIfUnfinishedGame and
 * ReplaceOrStart to StartGame. An online game goes from CreateNewOnlineGame to CreateGameCallback
 * and StartOnlineChallenge, with CreationWatch unlocking the page if no answer comes.
 */
#include "lobbies/CreateGame.h"

#include "app/AppLog.h"
#include "app/AudioManager.h"
#include "app/ColorComponents.h"
#include "app/DedicatedMetadata.h"
#include "app/LocalizationManager.h"
#include "app/ZEVAchievementManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/expansion/ExpansionButton.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/PopupSetup.h"
#include "app/startup/LoadingScreenManager.h"
#include "backend/OnlineManager.h"
#include "lobbies/BoardPresetPopup.h"
#include "lobbies/CustomGameDetails.h"
#include "lobbies/GoalsPopup.h"
#include "lobbies/ModifiersInfoPopup.h"
#include "lobbies/SetupWidgets.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/ui/Layout.h"
#include "rules/EnumNames.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using platform::Object;
using ZEV::Rules::BoardPreset;
using ZEV::Rules::Expansion;
using ZEV::Rules::GoalType;

namespace {

void Show(platform::GameObject* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Switches the node above the part, so whatever shares that parent appears or disappears with it.
// A missing part or parent is ignored.
template <class T>
void ShowParent(const platform::Ref<T>& part, bool shown) {
    if (!part) return;
    if (GameObject* parent = part->gameObject().parent()) parent->SetActive(shown);
}

// Every listener is removed first, including those of other owners, so binding again leaves
// exactly one handler on the button.
template <class T>
void Rebind(const platform::Ref<platform::Button>& button, T& owner, std::function<void()> handler) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(owner, std::move(handler));
}

std::string Upper(std::string text) {
    // The cast to unsigned char is needed because toupper is undefined for negative char values
    // other than EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

bool IsExpansion(Expansion e) {
    return e == Expansion::Wood || e == Expansion::Desert;
}

}  // namespace

CreateGame* CreateGame::Find() {
    return Object::FindObjectOfType<CreateGame>();
}

void CreateGame::Start() {
    InviteTarget::SetCurrent(this);
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    data.saveList.clear();
    Show(settingsParent.Get(), true);
    if (friendsList) {
        friendsList->createCustomGame = this;
        friendsList->gameObject().SetActive(false);
    }

    // The record must exist before the goals are drawn, because GetRandomGoals reads its
    // availableExpansion.
    newGameInstance = CreateGameCore::DefaultRecord(CreateGameCore::SeedNow(),
                                                    DataManager::GamePlayerPrefs::GetPlayerName(0),
                                                    DataManager::GamePlayerPrefs::LastAvatarP0());
    invitesIds.clear();
    AddGoalsToGame(GetRandomGoals());
    // AddGoalsToGame updates CurrentGame only if there is one already, so the first copy is made
    // here.
    data.CurrentGame = newGameInstance;

    Rebind(playButton, *this, [this] { ShowPopupIfUnfinishedGame(); });
    Rebind(createGameButton, *this, [this] { CreateNewOnlineGame(); });
    Rebind(inviteButton, *this, [this] { OpenInvitePopup(); });
    Rebind(goalsButton, *this, [this] {
        if (goalsPopup) goalsPopup->Init(this);
    });
    Rebind(boardPresetButton, *this, [this] {
        if (boardPresetPopup) boardPresetPopup->Init(this);
    });
    Rebind(backButton, *this, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kBackPage);
    });
    Rebind(tutorialButton, *this, [this] { ShowTutorialPopup(); });

    // This fills expansionNames, and the loop below uses its size to decide which counter marks
    // have an entry. If the list is empty, the parents of all marks are hidden.
    InstantiateExpansionsButtons();
    for (size_t i = 0; i < expansionCounter.size(); ++i) {
        if (!expansionCounter[i]) continue;
        Show(expansionCounter[i]->parent(), i < expansionNames.size() && !expansionNames.empty());
    }
    ApplyButtonRows(static_cast<int>(newGameInstance.config.availableExpansion));
    ShowPlayer();
}

void CreateGame::ShowPlayer() {
    if (!OnlineManager::HasAuthenticatedPlayer()) {
        Show(username.Get(), false);
        return;
    }
    if (lobbyAvatar)
        lobbyAvatar->sprite = ZEVGraphicHelper::GetPlayerAvatar(
            DataManager::GamePlayerPrefs::LastAvatarOnline(), OnlineManager::AuthenticatedAsGuest());
    if (usernameText) usernameText->SetText(OnlineManager::AuthenticatedDisplayedName().value_or(""));
    Show(username.Get(), true);
}

// An entry's position in the carousel doubles as its Expansion value and as its index into
// expansionNames, so the order of the enum table and of the carousel must agree.
void CreateGame::InstantiateExpansionsButtons() {
    if (!buildCarousel || !expansionScrollSnap) return;
    expansionsButtons.clear();
    expansionNames.clear();
    for (const auto& [value, name] : ZEV::Rules::EnumTable<Expansion>::entries)
        expansionNames.emplace_back(name);
    const GameObject* prefab = platform::Resources::Load<GameObject>(expansionButtonPrefab);
    if (!prefab) {
        AppLog::Error("CreateGame: no carousel entry '" + expansionButtonPrefab + "'");
        return;
    }
    GameObject* content = expansionScrollSnap->content.Get();
    for (int a = 0; a < CreateGameCore::kExpansionEntries; ++a) {
        GameObject* entry =
            Object::Instantiate(*prefab, content ? content : &expansionScrollSnap->gameObject());
        auto* button = entry->GetComponentInChildren<platform::Button>(true);
        // The button is added even if the template has none, so that indexes in expansionsButtons
        // still match the carousel entries.
        expansionsButtons.emplace_back(button);
        if (auto* thumb = entry->GetComponentInChildren<ExpansionButton>(true))
            thumb->Init(expansionNames[a]);
        if (auto* element = entry->GetComponent<platform::LayoutElement>())
            expansionScrollSnap->AddElement(*element);
        if (a == static_cast<int>(newGameInstance.config.availableExpansion))
            expansionScrollSnap->SnapToIndex(a);
        if (button) button->onClick.AddListener(*this, [this, a] { ChooseEntry(a); });
    }
    expansionScrollSnap->onSnapFinished.RemoveListeners(*this);
    expansionScrollSnap->onSnapFinished.AddListener(*this, [this] { CarouselSettled(); });
    UpdateExpansionInfo(0);
}

// A click applies the expansion, colours and CurrentGame at once and then starts the snap. The
// name, dice, board and goals are set later by CarouselSettled, when the snap has finished.
void CreateGame::ChooseEntry(int entry) {
    CreateGameCore::ApplyExpansion(newGameInstance, entry);
    if (dynamicColorsHelper) dynamicColorsHelper->InitColors(static_cast<Expansion>(entry), false);
    if (expansionScrollSnap) expansionScrollSnap->SnapToIndex(entry);
    ShowParent(createGameButton, newGameInstance.isOnline);
    if (entry == 1) platform::PlayerPrefs::SetInt(NewNotificationGraphic::kSawClassic, 1);
    if (footerCanvasGroup) footerCanvasGroup->blocksRaycasts = true;
    DataManager::Instance().CurrentGame = newGameInstance;
}

void CreateGame::CarouselSettled() {
    const int i = expansionScrollSnap ? expansionScrollSnap->CurrentIndex() : 0;
    // A swipe reaches this point without ChooseEntry, so the expansion is applied here too. It
    // must precede UpdateExpansionInfo, which draws goals for the record's expansion.
    CreateGameCore::ApplyExpansion(newGameInstance, i);
    ShowParent(createGameButton, newGameInstance.isOnline);
    // A negative index takes the colours of entry 0, while UpdateExpansionInfo gets the index
    // unchanged and leaves all counter marks off.
    if (dynamicColorsHelper) dynamicColorsHelper->InitColors(static_cast<Expansion>(std::max(i, 0)), false);
    UpdateExpansionInfo(i);
    if (i == 1) platform::PlayerPrefs::SetInt(NewNotificationGraphic::kSawClassic, 1);
    if (footerCanvasGroup) footerCanvasGroup->blocksRaycasts = true;
}

// Brings the page and the record in line with one carousel entry. Any custom board or goals picked
// before are replaced, because board and goals are set afresh here. An index outside the lists
// changes neither the name nor lights a mark.
void CreateGame::UpdateExpansionInfo(int newIndex) {
    for (const auto& mark : expansionCounter) Show(mark.Get(), false);
    if (newIndex >= 0 && newIndex < static_cast<int>(expansionCounter.size()))
        Show(expansionCounter[newIndex].Get(), true);
    // An entry named "Wood" is looked up as "EXPANSION_NAME_WOOD".
    if (expansionName && newIndex >= 0 && newIndex < static_cast<int>(expansionNames.size()))
        expansionName->SetText(
            LocalizationManager::LocalizedString("EXPANSION_NAME_" + Upper(expansionNames[newIndex])));
    Show(expansionInfoParent.Get(), newIndex > 1);
    // Entry 1 is the exception: it gets the Classic dice, the Classic board, three None goals and
    // the goalsNotAvailable note in place of the goals button. Every other index gets the None
    // dice, the Challenge board and drawn goals.
    const bool routes = newIndex != 1;
    ChangeRoutes(routes);
    SetBoardType(newIndex == 1 ? BoardPreset::Classic : BoardPreset::Challenge, nullptr, false);
    ActivateGoals(routes);
    if (settingsParent) {
        if (goalsButton) goalsButton->gameObject().SetActive(routes);
        Show(goalsNotAvailable.Get(), newIndex == 1);
    }
    ApplyButtonRows(newIndex);
    DataManager::Instance().CurrentGame = newGameInstance;
}

void CreateGame::ApplyButtonRows(int expansionIndex) {
    if (expansionInfoButton) {
        // The handler captures the index by value, so it has to be bound again for each entry;
        // otherwise the popup would describe the entry shown earlier.
        expansionInfoButton->onClick.RemoveAllListeners();
        expansionInfoButton->onClick.AddListener(*this, [this, expansionIndex] {
            MenuLogic* menu = MenuLogic::Instance();
            const auto* popupTemplate = platform::Resources::Load<GameObject>(ModifiersInfoPopup::kTemplate);
            if (!menu || !popupTemplate) return;
            if (auto* popup = menu->OpenTypedPopup<ModifiersInfoPopup>(*popupTemplate, true))
                popup->Init(this, static_cast<Expansion>(expansionIndex), true);
        });
    }
    // Only the row that fits the record is switched on here. Hiding the other one is left to the
    // callers and to AddFriendsToGame.
    if (newGameInstance.isOnline) {
        ShowParent(createGameButton, true);
    } else {
        ShowParent(playButton, true);
    }
}

// Only the dice names are taken from the entry's defaults; the rest of the config stays as it is.
// With true they come from the None entry, whichever expansion is selected.
void CreateGame::ChangeRoutes(bool value) {
    const ZEV::Rules::Expansion entry = value ? Expansion::None : Expansion::Classic;
    newGameInstance.config.baseDiceNames = CreateGameCore::ForEntry(static_cast<int>(entry)).baseDiceNames;
}

void CreateGame::ActivateGoals(bool active) {
    if (active) {
        AddGoalsToGame(GetRandomGoals());
    } else {
        // Three None values are passed instead of an empty list, so that the thumbnail loop in
        // AddGoalsToGame also overwrites the pictures of the earlier goals.
        AddGoalsToGame({GoalType::None, GoalType::None, GoalType::None});
    }
}

std::vector<GoalType> CreateGame::GetRandomGoals() const {
    return CreateGameCore::GetRandomGoals(newGameInstance.config.availableExpansion,
                                          CreateGameCore::ClockDraw());
}

void CreateGame::RandomizeGoals() {
    AddGoalsToGame(GetRandomGoals());
}

// Stores the goals and redraws as many thumbnails as both lists have: three goals with two
// thumbnails draw two.
void CreateGame::AddGoalsToGame(std::vector<GoalType> goals) {
    newGameInstance.config.availableGoals = std::move(goals);
    const auto& chosen = newGameInstance.config.availableGoals;
    for (size_t i = 0; i < chosen.size() && i < goalsThumbs.size(); ++i) {
        platform::Image* thumb = goalsThumbs[i].Get();
        if (!thumb) continue;
        auto* colors = thumb->gameObject().parent()
                           ? thumb->gameObject().parent()->GetComponent<DynamicImageColorComponent>()
                           : nullptr;
        // The colours go back to None first, so a tint left by an earlier expansion does not stay.
        // After that only the third thumbnail, i = 2, is tinted, and only for Wood or Desert.
        if (colors) colors->Init(Expansion::None, false);
        thumb->sprite = CreateGameCore::GoalThumbnail(chosen[i]);
        thumb->SetEnabled(true);
        thumb->gameObject().SetActive(true);
        if (i == 2 && IsExpansion(newGameInstance.config.availableExpansion) && colors)
            colors->Init(newGameInstance.config.availableExpansion, false);
    }
    if (DataManager::Instance().CurrentGame) DataManager::Instance().CurrentGame = newGameInstance;
}

// Applies a board to the record, then brings the popup's selection and the label in line with it.
// It is called both by the popup and by UpdateExpansionInfo, so either side can start the change.
void CreateGame::SetBoardType(BoardPreset boardPreset, const ZEV::Rules::BoardPresetSO* presetSO,
                              bool noMountains) {
    // The preset popup's selection calls back here; a selection made from here must not come back.
    if (settingBoard_) return;
    settingBoard_ = true;
    // A custom preset without a number is refused before the record is touched, so the previous
    // board stays in force. The guard flag must be released on this path too, or every later call
    // would return at the top.
    if (boardPreset == BoardPreset::Custom && presetSO && !CreateGameCore::PresetNumberText(presetSO->name)) {
        AppLog::Error("CreateGame: the board preset '" + presetSO->name + "' has no number after '_'");
        settingBoard_ = false;
        return;
    }
    const auto label = CreateGameCore::ApplyBoard(newGameInstance, boardPreset, presetSO, noMountains);
    // A Custom choice is not mirrored, since SelectBoard has moved the mark before calling here.
    // The popup must be initialized because its slots, Challenge at 0 and Classic at 1, exist only
    // after Build.
    if (boardPreset != BoardPreset::Custom && boardPresetPopup && boardPresetPopup->initialized) {
        const size_t slot = boardPreset == BoardPreset::Classic ? 1 : 0;
        if (slot < boardPresetPopup->instantiatedBoardSlots.size())
            boardPresetPopup->SelectBoard(boardPresetPopup->instantiatedBoardSlots[slot].Get(), true);
    }
    if (boardPresetPopup) boardPresetPopup->scrollPosition = 1.0f;
    if (boardType && label) boardType->SetText(*label);
    settingBoard_ = false;
    DataManager::Instance().CurrentGame = newGameInstance;
}

void CreateGame::AddFriendsToGame(const std::vector<GenericFriendsServices::Friend>& friends) {
    CreateGameCore::ApplyFriends(newGameInstance, OnlineManager::AuthenticatedDisplayedName().value_or(""),
                                 DataManager::GamePlayerPrefs::LastAvatarP0(), friends);
    for (const auto& friend_ : friends) platform::Debug::Log("Invited " + friend_.displayName);
    // The list is replaced and not extended, so the last call alone decides who is invited when
    // CreateNewOnlineGame collects the ids.
    invitesIds = friends;
    if (invitedCounter) invitedCounter->SetText(std::to_string(friends.size()));
    if (playButton) playButton->gameObject().SetActive(!newGameInstance.isOnline);
    ShowParent(playButton, false);
    ShowParent(createGameButton, true);
    DataManager::Instance().CurrentGame = newGameInstance;
}

// Blocks the page while a game is being started or created. The failure paths of online creation
// must call it with false, or the player could not try again; the back and tutorial buttons are
// not in the list.
void CreateGame::Lock(bool locked) {
    for (const auto* button :
         {&createGameButton, &playButton, &inviteButton, &goalsButton, &boardPresetButton})
        if (*button) (*button)->SetInteractable(!locked);
    if (creationCanvas) {
        creationCanvas->interactable = !locked;
        creationCanvas->blocksRaycasts = !locked;
    }
}

void CreateGame::ShowPopupIfUnfinishedGame() {
    const std::vector<DataManager::GameInstance> games =
        DataManager::Instance().GetGameList(MatchType::CustomGame);
    ReplaceOrStart(CreateGameCore::Newest(games));
}

// Without a saved game, or if the popup cannot be opened, the new game starts at once. Otherwise
// nothing happens until the player answers the popup.
void CreateGame::ReplaceOrStart(const DataManager::GameInstance* saved) {
    CustomGameDetails* popup =
        saved ? CustomGameDetails::OpenCustomGameDetailsPopup(CustomGameDetails::kReplaceTemplate) : nullptr;
    if (!popup) {
        StartGame();
        return;
    }
    // The path is copied because the callback runs later, when the caller's list of games no
    // longer exists.
    const std::string path = saved->savePath;
    platform::Ref<CreateGame> self(this);
    popup->Init(
        *saved,
        [self, path] {
            if (!self) return;
            // The old save is removed before StartGame writes the new one. The open popup is then
            // only hidden, through its alpha if it has a CanvasGroup and otherwise by deactivating
            // it.
            DataManager::Instance().DeleteGame(path, false);
            if (MenuLogic* m = MenuLogic::Instance()) {
                if (GameObject* open = m->currentPopupInstance()) {
                    if (auto* group = open->GetComponent<platform::CanvasGroup>())
                        group->alpha = 0;
                    else
                        open->SetActive(false);
                }
            }
            self->StartGame();
        },
        [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        });
}

void CreateGame::StartGame() {
    Lock(true);
    DataManager& data = DataManager::Instance();
    // The record is copied once more so that the save and the loading screen use the latest edits.
    // Saving comes before the loading screen is shown and is skipped in tutorial mode.
    data.CurrentGame = newGameInstance;
    if (!data.isTutorialMode) data.Save(-1, true, data.CurrentGame->isOnline);
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
}

void CreateGame::ShowTutorialPopup() {
    MenuLogic* menu = MenuLogic::Instance();
    if (!menu) return;
    PopupSetup setup;
    setup.title = "POPUP_TUTORIAL_TITLE";
    setup.description = "POPUP_TUTORIAL_CONTENT";
    setup.confirm = "POPUP_BTN_CONFIRM";
    setup.cancel = "POPUP_BTN_CANCEL";
    menu->OpenPopup(
        platform::Resources::Load<GameObject>(MenuLogic::kGenericPopup), setup,
        [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->StartTutorial();
        },
        [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        },
        true, false, false);
}

// Refreshes the player display first, then enters OpenInvitePopup again, which goes past the login
// branch once a player is authenticated.
void CreateGame::LoginCallback() {
    ShowPlayer();
    OpenInvitePopup();
}

void CreateGame::OpenInvitePopup() {
    // Invitations need a player: the login comes first and the invite popup follows it.
    if (!OnlineManager::HasAuthenticatedPlayer()) {
        MenuLogic* menu = MenuLogic::Instance();
        const GameObject* loginTemplate = platform::Resources::Load<GameObject>(LoginPopup::kTemplate);
        LoginPopup* login =
            menu && loginTemplate ? menu->OpenTypedPopup<LoginPopup>(*loginTemplate, true) : nullptr;
        if (!login) {
            AppLog::Error("CreateGame: the login popup cannot be opened");
            return;
        }
        login->Init(false);
        platform::Ref<CreateGame> self(this);
        login->Show([self] {
            if (self) self->LoginCallback();
        });
        return;
    }
    // A friends list wired to the page takes precedence; the separate invite popup is opened only
    // without one.
    if (friendsList) {
        friendsList->gameObject().SetActive(true);
        return;
    }
    if (!InvitePopup::OpenForSetup()) AppLog::Error("CreateGame: the invite popup cannot be opened");
}

void CreateGame::CreateNewOnlineGame() {
    Lock(true);
    // The flag is set before the copy and before ConfigAsString, so CurrentGame and the metadata
    // both describe an online game.
    newGameInstance.isOnline = true;
    DataManager& data = DataManager::Instance();
    data.CurrentGame = newGameInstance;
    DedicatedMetadata meta;
    meta.NamedStringProperties(std::map<std::string, std::string>{
        {DedicatedMetadata::kConfigKey, data.ConfigAsString(newGameInstance)}});
    std::vector<std::string> invitees;
    for (const auto& friend_ : invitesIds) invitees.push_back(friend_.id);
    // Each request gets its own number, and an answer with an older number is dropped. If attempt
    // 1 times out, CreationWatch raises the counter to 2, so a late answer carrying 1 is ignored
    // and the next request becomes 3.
    const int attempt = ++creationAttempt_;
    creationAnswered_ = false;
    platform::Ref<CreateGame> self(this);
    OnlineManager::CreateGame(
        CreateGameCore::OnlineGameConfig(newGameInstance, static_cast<int>(invitees.size())), invitees, &meta,
        [self, attempt](OnlineManager::Game game, PelkorResult error) {
            if (!self || attempt != self->creationAttempt_) return;
            self->creationAnswered_ = true;
            self->CreateGameCallback(std::move(game), error);
        });
    StartCoroutine(CreationWatch(attempt));
}

// Gives up on a request that stays unanswered for kCreationTimeoutSeconds. It ends quietly if an
// answer came or a newer attempt has begun, so a watch left over from an earlier request does not
// unlock the page during the next one.
platform::Routine CreateGame::CreationWatch(int attempt) {
    co_await platform::WaitForSecondsRealtime(kCreationTimeoutSeconds);
    if (attempt != creationAttempt_ || creationAnswered_) co_return;
    // No answer: the backend reported its failure elsewhere or not at all; give the page back.
    ++creationAttempt_;
    Lock(false);
    if (MenuLogic* menu = MenuLogic::Instance())
        menu->OpenNetworkingErrorPopup(PelkorError::GENERIC, [] {
            if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
        });
}

void CreateGame::CreateGameCallback(std::shared_ptr<AsynchGame> r, PelkorResult p) {
    // When throttled, the page stays locked and no error is shown; after the wait the whole
    // request is sent again with a new attempt number and a new watch.
    if (p && p->type == PelkorError::GS_THROTTLE) {
        platform::Ref<CreateGame> self(this);
        StartCoroutine(OnlineManager::WaitForResend([self] {
            if (self) self->CreateNewOnlineGame();
        }));
        return;
    }
    // A missing game without an error counts as a failure as well and is reported as GENERIC. The
    // page is unlocked before the popup opens.
    if (p || !r) {
        Lock(false);
        const PelkorError type = p ? p->type : PelkorError::GENERIC;
        if (MenuLogic* menu = MenuLogic::Instance())
            menu->OpenNetworkingErrorPopup(type, [] {
                if (MenuLogic* m = MenuLogic::Instance()) m->ClosePopup();
            });
        return;
    }
    // Progress is counted only here, past both failure branches, so throttled or failed requests
    // add nothing.
    if (auto* achievements = ZEVAchievementManager::Instance())
        achievements->AchieveProgress(AchievementNames::CHALLENGE_SPAMMER, 1);
    DataManager& data = DataManager::Instance();
    data.tutorialStep = 0;
    data.isTutorialMode = false;
    // The game's online id takes the place of a save path in CurrentGame; newGameInstance does not
    // receive it.
    if (data.CurrentGame) data.CurrentGame->savePath = r->Id;
    StartOnlineChallenge();
}

// Unlike StartGame, this makes no local save. It needs CurrentGame to be set, which
// CreateNewOnlineGame does before sending the request.
void CreateGame::StartOnlineChallenge() {
    AppLog::Error("Start online Game");
    DataManager& data = DataManager::Instance();
    data.saveList.clear();
    AudioManager::StopMainMusic();
    LoadingScreenManager::Instance()->Show(data.CurrentGame->config.availableExpansion);
}
