/*
 * Runs the score attack lobby: stored best scores for a player who is logged out, leaderboards for
 * one who is logged in, and rows of games to resume. Start sets the layout and the period, then
 * Init builds one of the two page sets through the shared BuildPageSet; a login later calls Init
 * again to go online. Page and switch changes update currentExpansion and, online, load again. A
 * load runs from FetchLeaderboard through GetPlayerInfo and FetchLeaderboard_CR to RefreshGraphic,
 * and its callbacks hold the lobby by a Ref that they check first.
 */
#include "lobbies/ScoreAttackLobby.h"

#include "app/AppLog.h"
#include "app/DeviceInfo.h"
#include "app/LocalizationManager.h"
#include "app/ZEVGraphicHelper.h"
#include "app/menu/MenuLogic.h"
#include "app/popups/PopupSetup.h"
#include "app/startup/InitHelper.h"
#include "backend/OnlineManager.h"
#include "lobbies/LeaderBoard.h"
#include "lobbies/OfflineLeaderboard.h"
#include "lobbies/ScoreAttackPlan.h"
#include "lobbies/ScoreAttackResumeSlot.h"
#include "platform/Debug.h"
#include "platform/PlayerPrefs.h"
#include "platform/Resources.h"
#include "platform/services/RemoteConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Layout.h"
#include "rules/EnumNames.h"
#include "social/LoginPopup.h"

using platform::GameObject;
using platform::Object;
using StudioBrisvane::Utils::DeviceInfo;
using Verdax::LeaderboardManager;
using ZEV::Rules::Expansion;

namespace {

void Show(const platform::Ref<GameObject>& node, bool shown) {
    if (GameObject* g = node.Get()) g->SetActive(shown);
}

template <class T>
void ShowNode(const platform::Ref<T>& part, bool shown) {
    if (T* p = part.Get()) p->gameObject().SetActive(shown);
}

// Init can run again after a login, so the old listeners are removed first; otherwise one click
// would run several actions.
void Rebind(const platform::Ref<platform::Button>& button, const Object& owner,
            std::function<void()> action) {
    if (platform::Button* b = button.Get()) {
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(owner, std::move(action));
    }
}

void CloseTopPopup() {
    if (MenuLogic* menu = MenuLogic::Instance()) menu->ClosePopup();
}

// Returns null after logging when the template is missing, so callers check the node before using
// it.
GameObject* Make(const std::string& path, GameObject* parent) {
    const GameObject* prefab = platform::Resources::Load<GameObject>(path);
    if (!prefab) {
        AppLog::Error("ScoreAttackLobby: no template '" + path + "'");
        return nullptr;
    }
    return Object::Instantiate(*prefab, parent);
}

// The page goes into the scroll view's content as one snapping page.
void AddPage(platform::ScrollSnap* scroll, GameObject& page) {
    // Without a scroll view the page stays under the parent it was made with. A page with no
    // LayoutElement is moved into the content but not added as a snapping element.
    if (!scroll) return;
    if (GameObject* content = scroll->content.Get()) page.SetParent(content);
    if (auto* element = page.GetComponent<platform::LayoutElement>()) scroll->AddElement(*element);
}

}  // namespace

ScoreAttackLobby* ScoreAttackLobby::Find() {
    return Object::FindObjectOfType<ScoreAttackLobby>(true);
}

// isLandscape has to be known before Init, which picks the page layout by it, and currentType and
// currentExpansion before the first leaderboard query.
void ScoreAttackLobby::Start() {
    isLandscape = DeviceInfo::ScreenRatioCategory() == DeviceInfo::RatioCategory::landscape;
    if (platform::RemoteConfig::GetInt("LatestVersion", 0) > InitHelper::builtVersion) OpenOldVersionPopup();
    Rebind(infoButton, *this, [] {
        MenuLogic* menu = MenuLogic::Instance();
        if (!menu) return;
        PopupSetup setup;
        setup.title = "POPUP_INFO_TITLE";
        setup.description = "POPUP_INFO_SCOREATTACK";
        setup.cancel = "POPUP_BTN_OK";
        menu->OpenPopup(platform::Resources::Load<GameObject>(kGenericPopup), setup, CloseTopPopup,
                        CloseTopPopup, true, true);
    });
    currentType = Verdax::LeaderboardType::Daily;
    currentExpansion = Expansion::None;
    if (!friends_) friends_ = std::make_unique<GenericFriendsServices>();
    friendLogic = friends_.get();
    Init(OnlineManager::HasAuthenticatedPlayer());
    OnlineManager::StartCheckingRequests();
    FetchGames();
}

// Runs from Start and again, with online set, from the callback given to the login popup. Of the
// two leaderboard scrolls one is shown and the other hidden.
void ScoreAttackLobby::Init(bool online) {
    Rebind(newGameButton, *this, [] {
        if (MenuLogic* menu = MenuLogic::Instance()) menu->GoTo(kCreatePage);
    });
    ShowNode(switchLeaderboard, online);
    ShowNode(myButton, online);
    ShowNode(onlineLeaderboardsScroll, online);
    ShowNode(offlineLeaderboardsScroll, !online);
    platform::Ref<ScoreAttackLobby> self(this);
    if (online) {
        GoOnlineLobby();
        // FetchLeaderboard sets leaderboardLogic, so it doubles as the mark that the pages are
        // built; a later Init(true) keeps them.
        if (!leaderboardLogic) {
            BuildLeaderboardPages();
            FetchLeaderboard();
        }
        if (switchLeaderboardLabel)
            switchLeaderboardLabel->SetText(
                LocalizationManager::LocalizedString(ScoreAttackPlan::PeriodLabelKey(currentType)));
        Rebind(switchLeaderboard, *this, [self] {
            if (self) self->NextLeaderboard();
        });
        OnlineManager::NewsPopup();
    } else {
        auto loggedIn = [self] {
            if (self) self->Init(true);
        };
        const std::string user = RememberedLogin::Email();
        std::string password;
        try {
            password = RememberedLogin::Password();
        } catch (const RememberedLogin::CipherError&) {
            // An unreadable remembered login is no login: forget it and stay logged out.
            RememberedLogin::Clear();
            // Emptied so that the check below doesn't open the popup by itself.
            password.clear();
        }
        // Used twice: at once when an e-mail and a password are remembered, and on each click of
        // onlineButton. If the template lacks a LoginPopup, loginPopup ends up null and nothing
        // further happens.
        auto openLogin = [self, loggedIn] {
            ScoreAttackLobby* lobby = self.Get();
            if (!lobby || !lobby->loginPopupSlot) return;
            GameObject* node = Make(LoginPopup::kTemplate, lobby->loginPopupSlot.Get());
            lobby->loginPopup = node ? node->GetComponent<LoginPopup>() : nullptr;
            if (!lobby->loginPopup) return;
            lobby->loginPopup->Init(false);
            lobby->loginPopup->Show(loggedIn);
        };
        if (!user.empty() && !password.empty()) openLogin();
        Rebind(onlineButton, *this, openLogin);
        BuildBestScorePages();
    }
    Rebind(tutorialButton, *this, [self] {
        if (self) self->ShowTutorialPopup();
    });
}

void ScoreAttackLobby::GoOnlineLobby() {
    CustomGamesLobby::GoOnlineLobby();
    // Both page sets start on page 0, so the shared selection is reset after the base class has
    // gone online.
    currentExpansion = Expansion::None;
    cachedExpansionIndex = 0;
    if (myAvatar)
        myAvatar->sprite =
            ZEVGraphicHelper::GetPlayerAvatar(DataManager::GamePlayerPrefs::LastAvatarOnline(), false);
}

// ---------------------------------------------------------------- pages

void ScoreAttackLobby::StartPages() {
    // The switches and the name list are shared by the offline and online sets, so each build
    // clears what the other left.
    for (const auto& parent : togglesParents) {
        GameObject* holder = parent.Get();
        if (!holder) continue;
        // Runs from the last child down, because destroying one at once would shift the indices
        // after it.
        for (int i = holder->childCount() - 1; i >= 0; --i) Object::DestroyImmediate(holder->GetChild(i));
    }
    expansionToggles.clear();
    expansionNames.clear();
    // ShowExpansionName looks names up by page index, so the table's order has to follow the page
    // order.
    for (const auto& [value, name] : ZEV::Rules::EnumTable<Expansion>::entries)
        expansionNames.emplace_back(name);
}

void ScoreAttackLobby::Recolour(Expansion e) {
    if (dynamicColorsHelper) dynamicColorsHelper->InitColors(e, false);
}

void ScoreAttackLobby::ShowExpansionName(int index) {
    if (expansionName && index >= 0 && index < static_cast<int>(expansionNames.size()))
        expansionName->SetText(
            LocalizationManager::LocalizedString(ScoreAttackPlan::ExpansionNameKey(expansionNames[index])));
}

void ScoreAttackLobby::UpdateExpansionInfo(int newIndex) {
    for (const auto& mark : expansionCounter) Show(mark, false);
    if (newIndex >= 0 && newIndex < static_cast<int>(expansionCounter.size()))
        Show(expansionCounter[newIndex], true);
    ShowExpansionName(newIndex);
}

// A switch without a holder of its own goes under the lobby itself: with two entries in
// togglesParents, index 2 falls back to it, as does an unset entry. Returns null when the template
// or its ExpansionToggle is missing.
ExpansionToggle* ScoreAttackLobby::AddSwitch(int index) {
    GameObject* parent =
        index < static_cast<int>(togglesParents.size()) ? togglesParents[index].Get() : &gameObject();
    GameObject* node = Make(togglePrefab, parent ? parent : &gameObject());
    ExpansionToggle* toggle = node ? node->GetComponent<ExpansionToggle>() : nullptr;
    if (!toggle) return nullptr;
    toggle->Init(static_cast<Expansion>(index));
    if (toggle->toggle && toggleGroup) {
        toggle->toggle->SetGroup(toggleGroup.Get());
        // Switch 0 alone starts on, matching page 0. The change event isn't raised, so
        // BuildPageSet calls Toggle on the first switch itself.
        toggle->toggle->SetIsOnWithoutNotify(index == 0);
    }
    expansionToggles.emplace_back(toggle);
    return toggle;
}

void ScoreAttackLobby::ShowBest(OfflineLeaderboard& page, int expansion) const {
    if (!page.score) return;
    // Landscape reuses a single page, so its initial text sits in slot 0 for each expansion;
    // portrait keeps one per page. Expansion 2 reads slot 0 in landscape and slot 2 in portrait.
    const size_t slot = isLandscape ? 0 : static_cast<size_t>(expansion);
    const std::string initial =
        slot < bestInitialTexts_.size() ? bestInitialTexts_[slot] : page.score->text();
    const int32_t stored = platform::SecurePlayerPrefs::GetInt(
        ScoreAttackPlan::BestScoreKey(static_cast<Expansion>(expansion)), ScoreAttackPlan::kNoBest);
    page.score->SetText(ScoreAttackPlan::BestScoreText(stored, initial));
}

// Landscape builds one page and a switch for each expansion; portrait builds a page for each and
// follows the scroll. The member pointers say which handler, offline or online, reacts. makePage
// refers to its caller's locals, so it is called here and must not be kept in a listener.
void ScoreAttackLobby::BuildPageSet(platform::ScrollSnap* scroll, const std::function<void(int)>& makePage,
                                    void (ScoreAttackLobby::*switchTo)(int),
                                    void (ScoreAttackLobby::*pageChanged)()) {
    platform::Ref<ScoreAttackLobby> self(this);
    if (isLandscape) {
        makePage(0);
        for (int i = 0; i < ScoreAttackPlan::kExpansions; ++i) {
            ExpansionToggle* toggle = AddSwitch(i);
            if (!toggle || !toggle->toggle) continue;
            platform::Ref<ExpansionToggle> toggleRef(toggle);
            toggle->toggle->onValueChanged.AddListener(*this, [self, toggleRef, i, switchTo](bool v) {
                ScoreAttackLobby* lobby = self.Get();
                if (!lobby) return;
                if (toggleRef) toggleRef->Toggle(v);
                if (i != static_cast<int>(lobby->currentExpansion)) (lobby->*switchTo)(i);
            });
        }
        if (!expansionToggles.empty() && expansionToggles[0]) expansionToggles[0]->Toggle(true);
    } else {
        cachedExpansionIndex = 0;
        // Marks beyond kExpansions are hidden through their parents, as UpdateExpansionInfo
        // switches only the marks themselves.
        for (size_t k = 0; k < expansionCounter.size(); ++k)
            if (expansionCounter[k] && expansionCounter[k]->parent())
                expansionCounter[k]->parent()->SetActive(static_cast<int>(k) < ScoreAttackPlan::kExpansions);
        for (int i = 0; i < ScoreAttackPlan::kExpansions; ++i) makePage(i);
        if (scroll) {
            // A rebuild would otherwise leave this lobby listening twice.
            scroll->onSnapFinished.RemoveListeners(*this);
            scroll->onSnapFinished.AddListener(*this, [self, pageChanged] {
                if (ScoreAttackLobby* lobby = self.Get()) (lobby->*pageChanged)();
            });
        }
        // Called directly, because the page-changed handlers return early while the index equals
        // cachedExpansionIndex, here 0.
        UpdateExpansionInfo(0);
    }
    if (scroll) scroll->SnapToIndex(0);
}

void ScoreAttackLobby::BuildBestScorePages() {
    StartPages();
    for (const auto& page : offlineLeaderboards)
        if (page) Object::DestroyImmediate(&page->gameObject());
    offlineLeaderboards.clear();
    bestInitialTexts_.clear();
    currentExpansion = Expansion::None;
    platform::ScrollSnap* scroll = offlineLeaderboardsScroll.Get();
    auto makePage = [&](int expansion) {
        GameObject* node = Make(offlinePrefab, scroll ? scroll->content.Get() : &gameObject());
        auto* page = node ? node->GetComponent<OfflineLeaderboard>() : nullptr;
        if (!page) return;
        page->Init(static_cast<Expansion>(expansion));
        offlineLeaderboards.emplace_back(page);
        AddPage(scroll, *node);
        // The label's own text has to be saved before ShowBest overwrites it, or a score already
        // shown would later pass for the initial text.
        bestInitialTexts_.push_back(page->score ? page->score->text() : std::string());
        ShowBest(*page, expansion);
    };
    BuildPageSet(scroll, makePage, &ScoreAttackLobby::SwitchBestScores,
                 &ScoreAttackLobby::OfflinePageChanged);
    Recolour(currentExpansion);
}

// Landscape only: page 0 is set up anew for the chosen expansion. With no page the selection stays
// unchanged.
void ScoreAttackLobby::SwitchBestScores(int index) {
    OfflineLeaderboard* page = offlineLeaderboards.empty() ? nullptr : offlineLeaderboards[0].Get();
    if (!page) return;
    page->Init(static_cast<Expansion>(index));
    currentExpansion = static_cast<Expansion>(index);
    ShowExpansionName(index);
    Recolour(currentExpansion);
    ShowBest(*page, index);
}

void ScoreAttackLobby::OfflinePageChanged() {
    const int index = offlineLeaderboardsScroll ? offlineLeaderboardsScroll->CurrentIndex() : 0;
    if (index == cachedExpansionIndex) return;
    currentExpansion = ScoreAttackPlan::ExpansionAt(index);
    Recolour(currentExpansion);
    UpdateExpansionInfo(index);
    cachedExpansionIndex = index;
}

// Builds the pages without loading data; Init calls FetchLeaderboard afterwards.
void ScoreAttackLobby::BuildLeaderboardPages() {
    StartPages();
    for (const auto& page : onlineLeaderboards)
        if (page) Object::DestroyImmediate(&page->gameObject());
    onlineLeaderboards.clear();
    platform::ScrollSnap* scroll = onlineLeaderboardsScroll.Get();
    auto makePage = [&](int expansion) {
        GameObject* node = Make(leaderboardPrefab, scroll ? scroll->content.Get() : &gameObject());
        auto* page = node ? node->GetComponent<LeaderBoard>() : nullptr;
        if (!page) return;
        page->Init(*this, static_cast<Expansion>(expansion));
        onlineLeaderboards.emplace_back(page);
        AddPage(scroll, *node);
    };
    BuildPageSet(scroll, makePage, &ScoreAttackLobby::SwitchLeaderboard,
                 &ScoreAttackLobby::OnlinePageChanged);
    if (!onlineLeaderboards.empty() && onlineLeaderboards[0] && onlineLeaderboards[0]->canvasGroup)
        onlineLeaderboards[0]->canvasGroup->alpha = 1;
    Recolour(currentExpansion);
}

// currentExpansion must change before FetchLeaderboard, which reads it for the query. Unlike
// OnlinePageChanged, this sets up page 0 again in place.
void ScoreAttackLobby::SwitchLeaderboard(int index) {
    if (onlineLeaderboards.empty()) return;
    if (LeaderBoard* page = onlineLeaderboards[0].Get()) page->Init(*this, static_cast<Expansion>(index));
    currentExpansion = static_cast<Expansion>(index);
    ShowExpansionName(index);
    Recolour(currentExpansion);
    FetchLeaderboard();
}

void ScoreAttackLobby::OnlinePageChanged() {
    const int index = onlineLeaderboardsScroll ? onlineLeaderboardsScroll->CurrentIndex() : 0;
    if (index == cachedExpansionIndex) return;
    // PutAside gives a state for each page, then the page now shown is made interactable again.
    const auto states = ScoreAttackPlan::PutAside(static_cast<int>(onlineLeaderboards.size()));
    for (size_t k = 0; k < onlineLeaderboards.size(); ++k)
        if (LeaderBoard* page = onlineLeaderboards[k].Get())
            page->SetInteractable(states[k].interactable, states[k].noData);
    if (index >= 0 && index < static_cast<int>(onlineLeaderboards.size()))
        if (LeaderBoard* page = onlineLeaderboards[index].Get()) page->SetInteractable(true, false);
    currentExpansion = ScoreAttackPlan::ExpansionAt(index);
    Recolour(currentExpansion);
    UpdateExpansionInfo(index);
    cachedExpansionIndex = index;
    FetchLeaderboard();
}

// ---------------------------------------------------------------- leaderboard loads

LeaderBoard* ScoreAttackLobby::ShownPage() const {
    if (onlineLeaderboards.empty()) return nullptr;
    if (isLandscape) return onlineLeaderboards[0].Get();
    const int index = onlineLeaderboardsScroll ? onlineLeaderboardsScroll->CurrentIndex() : 0;
    // The scroll index can lie outside the list, so callers must handle null.
    if (index < 0 || index >= static_cast<int>(onlineLeaderboards.size())) return nullptr;
    return onlineLeaderboards[index].Get();
}

// Does nothing without a player ID, and leaderboardLogic then keeps its value. Otherwise a new
// manager replaces the old one, and the query's callback carries on in GetPlayerInfo.
void ScoreAttackLobby::FetchLeaderboard() {
    if (OnlineManager::AuthenticatedPlayFabID().value_or("").empty()) return;
    leaderboardLogic = std::make_shared<LeaderboardManager>();
    leaderboardLogic->Setup(currentType, currentExpansion);
    platform::Ref<ScoreAttackLobby> self(this);
    leaderboardLogic->QueryPage(currentType, currentExpansion, [self](const LeaderboardManager::Entries&) {
        if (self) self->GetPlayerInfo();
    });
    StartCoroutine(leaderboardLogic->FetchData({}));
}

// Serves as a gate: the profile itself is ignored, and only an answer without an error lets
// FetchLeaderboard_CR start.
void ScoreAttackLobby::GetPlayerInfo() {
    const std::string id = OnlineManager::AuthenticatedPlayFabID().value_or("");
    platform::Ref<ScoreAttackLobby> self(this);
    // Each request has its own number. If request 4 starts while 3 is pending, the answer to 3
    // finds infoAttempt_ at 4 and is dropped.
    const int attempt = ++infoAttempt_;
    infoAnswered_ = false;
    OnlineManager::GetPlayerInfo(id, [self, attempt](PelkorResult error, const PlayerInfo&) {
        ScoreAttackLobby* lobby = self.Get();
        if (!lobby || attempt != lobby->infoAttempt_) return;
        // Set for a throttled answer too, so the watch doesn't report a timeout during the wait;
        // the retry starts its own attempt and watch.
        lobby->infoAnswered_ = true;
        if (error && error->type == PelkorError::GS_THROTTLE) {
            lobby->StartCoroutine(OnlineManager::WaitForResend([self] {
                if (self) self->GetPlayerInfo();
            }));
            return;
        }
        if (error) {
            lobby->LoadFailed(error->type);
            return;
        }
        lobby->StartCoroutine(lobby->FetchLeaderboard_CR());
    });
    StartCoroutine(PlayerInfoWatch(attempt));
}

// Ends a request that gets no answer in time. The wait uses real time, so a changed time scale
// doesn't stretch it. A newer attempt or an answer makes it return without effect.
platform::Routine ScoreAttackLobby::PlayerInfoWatch(int attempt) {
    co_await platform::WaitForSecondsRealtime(kPlayerInfoTimeoutSeconds);
    if (attempt != infoAttempt_ || infoAnswered_) co_return;
    ++infoAttempt_;  // an answer after this is too late
    LoadFailed(PelkorError::GENERIC);
}

void ScoreAttackLobby::LoadFailed(PelkorError error) {
    // The load ends here: no page stays on its loading mark and the period switch works again.
    if (LeaderBoard* page = ShownPage()) page->ShowLoading(false);
    if (switchLeaderboard) switchLeaderboard->SetInteractable(true);
    if (MenuLogic* menu = MenuLogic::Instance()) menu->OpenNetworkingErrorPopup(error, CloseTopPopup);
}

platform::Routine ScoreAttackLobby::FetchLeaderboard_CR() {
    if (LeaderBoard* page = ShownPage()) page->ShowLoading(true);
    friendListIds({});
    // The local pointer keeps this manager alive during the await, even when NextLeaderboard
    // replaces leaderboardLogic.
    std::shared_ptr<LeaderboardManager> logic = leaderboardLogic;
    if (!logic) co_return;
    platform::Ref<ScoreAttackLobby> self(this);
    auto refresh = [self] {
        if (self) self->RefreshGraphic();
    };
    platform::Coroutine loading = StartCoroutine(logic->FetchData(refresh));
    co_await loading;
}

void ScoreAttackLobby::RefreshGraphic() {
    if (LeaderBoard* page = ShownPage()) page->RefreshGraphic();
    // Undoes the lock that NextLeaderboard puts on the switch.
    if (switchLeaderboard) switchLeaderboard->SetInteractable(true);
}

// The switch stays locked until RefreshGraphic or LoadFailed, so a second click can't start
// another period change in between.
void ScoreAttackLobby::NextLeaderboard() {
    if (switchLeaderboard) switchLeaderboard->SetInteractable(false);
    // Advanced before Setup, the query and the label, which all read it.
    currentType = ScoreAttackPlan::NextPeriod(currentType);
    leaderboardLogic = std::make_shared<LeaderboardManager>();
    leaderboardLogic->Setup(currentType, currentExpansion);
    platform::Ref<ScoreAttackLobby> self(this);
    leaderboardLogic->QueryPage(currentType, currentExpansion, [self](const LeaderboardManager::Entries&) {
        if (!self) return;
        self->GetPlayerInfo();
        self->FetchLeaderboard();
    });
    if (switchLeaderboardLabel)
        switchLeaderboardLabel->SetText(
            LocalizationManager::LocalizedString(ScoreAttackPlan::PeriodLabelKey(currentType)));
}

// ---------------------------------------------------------------- resume rows

void ScoreAttackLobby::FetchGames() {
    const std::vector<DataManager::GameInstance> games =
        DataManager::Instance().GetGameList(MatchType::ScoreAttack);
    for (const auto& game : games) {
        GameObject* node = Make(kResumeRow, resumeSlotParent ? resumeSlotParent.Get() : &gameObject());
        // The same template serves each row, so one that fails to load would fail for the rest as
        // well.
        if (!node) break;
        instantiatedSlotsList.emplace_back(node);
        if (auto* slot = node->GetComponent<ScoreAttackResumeSlot>())
            slot->Init(game, CustomGameSlot::SlotType::Lobby, nullptr, false);
    }
    Show(resumeSlotParent, !games.empty());
}

// FetchGames only appends, so the old rows and their list entries have to go first or the games
// would show twice.
void ScoreAttackLobby::Refresh() {
    for (const auto& row : instantiatedSlotsList)
        if (GameObject* node = row.Get()) Object::DestroyImmediate(node);
    instantiatedSlotsList.clear();
    FetchGames();
}
